#pragma once
// Windows paths stay in Windows form wherever they are shown or stored; a file is opened
// at the native path this function gives. Drive X: is the folder named by the environment
// variable ELECSUITE_DRIVE_X, by default <user data dir>/elecsuite/drives/X.
#include <QString>

namespace platform {

QString driveFolder(QChar drive);
// "C:\Kta40\Datcom\Xyglsj.dat" -> <drive C folder>/Kta40/Datcom/Xyglsj.dat. "." and ".."
// are resolved as Windows does, never above the drive's root; a path without a drive is
// taken relative to drive C:'s root.
QString nativePath(const QString &windowsPath);

}  // namespace platform
