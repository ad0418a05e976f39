/*
 * Maps a Windows path to a native one: nativePath() splits off the drive, resolves the remaining
 * parts as text without consulting the disk, and appends them to driveFolder().
 */
#include "platform/winpath.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

QString driveFolder(QChar drive) {
    // Upper case makes c: and C: share one variable and one folder.
    const QChar letter = drive.toUpper();
    const QString variable = QStringLiteral("ELECSUITE_DRIVE_") + letter;
    const QString set = qEnvironmentVariable(variable.toLatin1().constData());
    if (!set.isEmpty()) return QDir::cleanPath(set);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/elecsuite/drives/") + letter;
}

QString nativePath(const QString &windowsPath) {
    QString rest = windowsPath;
    QChar drive = QLatin1Char('C');
    if (rest.size() >= 2 && rest[1] == QLatin1Char(':') && rest[0].isLetter() && rest[0].unicode() < 128) {
        drive = rest[0];
        rest = rest.mid(2);
    }
    QStringList parts;
    for (const QString &part : rest.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            // At the root there is nothing to remove, so C:\a\..\..\b becomes b directly under the
            // drive's folder.
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts << part;
    }
    QString path = driveFolder(drive);
    for (const QString &part : parts) path += QLatin1Char('/') + part;
    return path;
}

}  // namespace platform
