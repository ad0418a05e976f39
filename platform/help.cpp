/*
 * Resolves a Windows help path to a native file and passes it to openUrl, warning the user when
 * the file is missing or the open fails.
 */
#include "platform/help.h"

#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QFileInfo>
#include <QUrl>

namespace platform {

void openHelp(QWidget *owner, const QString &windowsPath, int) {
    const QString path = nativePath(windowsPath);
    const QString caption = QStringLiteral("帮助");
    // isFile also turns away a folder of that name.
    if (!QFileInfo(path).isFile()) {
        messageBox(owner, QStringLiteral("无法打开帮助文件“%1”。").arg(path), caption, MsgIcon::Warning);
        return;
    }
    if (!openUrl(QUrl::fromLocalFile(path).toString()))
        messageBox(owner, QStringLiteral("没有可以打开帮助文件“%1”的应用程序。").arg(path), caption, MsgIcon::Warning);
}

}  // namespace platform
