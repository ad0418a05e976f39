#pragma once
// The report file within one press: created empty (or emptied) when the press starts, held
// open while it runs, written at most once and closed on every way out.
#include <QFile>
#include <QString>

namespace gensetsize {

class ReportFile {
public:
    // Creates the file at the native path of windowsPath empty, or empties it, and holds it
    // open. The drive's folder is created when it is missing, as a Windows drive is always
    // there. False when the file cannot be created or emptied.
    bool open(const QString &windowsPath);
    // Writes the bytes and closes the file; false when they could not all be written.
    bool writeAndClose(const QByteArray &bytes);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }

private:
    QFile file_;
};

}  // namespace gensetsize
