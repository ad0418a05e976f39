/*
 * Wraps one QFile that is pointed at the report again for each press.
 */
#include "gensetsize/reportfile.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFileInfo>

namespace gensetsize {

bool ReportFile::open(const QString &windowsPath) {
    // A QFile must be closed before its name changes.
    file_.close();
    const QString path = platform::nativePath(windowsPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    file_.setFileName(path);
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool ReportFile::writeAndClose(const QByteArray &bytes) {
    // QFile buffers its output, so only flush() shows whether the system took the bytes; it must
    // come before close().
    const bool written = file_.write(bytes) == bytes.size() && file_.flush();
    file_.close();
    return written;
}

}  // namespace gensetsize
