#pragma once
// The framework's file exception as the user sees it: a message box that names the file
// and the cause. The cause of a failed open is found from the file system, the way the
// operating system would have refused the open.
#include <QString>

class QWidget;

namespace platform::dialogs {

enum class FileCause {
    Generic,       // any other failure
    NotFound,      // the file (or a folder on its path) does not exist
    BadPath,       // the folder a new file goes into does not exist
    AccessDenied,  // a folder in place of the file, or no permission
};

enum class FileAccess { Read, Write };

// Why opening `nativePath` for `access` failed.
FileCause fileFailureCause(const QString &nativePath, FileAccess access);
// The message of `cause` naming `path` (the native path the file really has).
QString fileErrorText(FileCause cause, const QString &path);
// Shows the message in the application's message box.
void reportFileError(QWidget *parent, FileCause cause, const QString &path);

}  // namespace platform::dialogs
