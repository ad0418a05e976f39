/*
 * Inspects the file system after a failed open to choose a cause, and turns that cause into a
 * message. The answer reflects the state at the time of the call, not an error code from the open.
 */
#include "platform/dialogs/fileerror.h"

#include "platform/dialogs/appmessage.h"

#include <QFileInfo>

namespace platform::dialogs {

FileCause fileFailureCause(const QString &nativePath, FileAccess access) {
    const QFileInfo file(nativePath);
    // Tested first because a folder also exists and may be readable, which would otherwise yield
    // Generic.
    if (file.isDir()) return FileCause::AccessDenied;
    if (access == FileAccess::Read) {
        if (!file.exists()) return FileCause::NotFound;
        return file.isReadable() ? FileCause::Generic : FileCause::AccessDenied;
    }
    // For writing, a missing file is no error in itself; its folder decides, and an existing file
    // must be writable too.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) return FileCause::BadPath;
    if (!folder.isWritable() || (file.exists() && !file.isWritable())) return FileCause::AccessDenied;
    return FileCause::Generic;
}

QString fileErrorText(FileCause cause, const QString &path) {
    switch (cause) {
    case FileCause::NotFound: return QStringLiteral("没有找到 %1。").arg(path);
    case FileCause::BadPath: return QStringLiteral("%1 包含无效的路径。").arg(path);
    case FileCause::AccessDenied: return QStringLiteral("拒绝访问 %1。").arg(path);
    case FileCause::Generic: break;
    }
    return QStringLiteral("访问 %1 时发生意外的文件错误。").arg(path);
}

void reportFileError(QWidget *parent, FileCause cause, const QString &path) {
    appMessageBox(parent, fileErrorText(cause, path));
}

}  // namespace platform::dialogs
