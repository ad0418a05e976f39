#pragma once
// The About window that cablora and Estatecap share: the program's picture, title and
// version, and, where the program offers it, a button that starts the operating system's
// system-information program found through the registry. The programs differ in the window's
// size, the placement of its controls, its fonts, its description and its buttons; AboutInfo
// carries those differences, and each program places and follows the window itself.
#include "platform/registry.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform::about {

struct AboutInfo {
    QString title;  // the application title
    int major = 1;
    int minor = 0;
    int revision = 0;
    QSize clientTwips;
    QPixmap picture;
    QRect pictureTwips;
    QRect titleTwips;
    QFont titleFont;
    QRect versionTwips;
    QFont versionFont;
    QString description;  // shown in lblDescription; no such label when empty
    QRect descriptionTwips;
    QRect lineTwips;
    QRect okTwips;
    QRect sysInfoTwips;  // cmdSysInfo only when not empty
};

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(const AboutInfo &info, QWidget *parent = nullptr);

    void ShowAboutInfo();
    void StartSysInfo();
    // Reads a value as text: a string as stored, a 4-byte number as "&h" and hexadecimal digits;
    // a value of any other type counts as read and leaves keyValue as it was. False, with
    // keyValue "", when the key or the value is missing.
    static bool GetKeyValue(platform::RegistryRoot root, const QString &keyName, const QString &subKeyRef,
                            QString &keyValue);

signals:
    // The window is closing (cmdOK, Enter, Esc or its close box); it is deleted afterwards.
    void closing();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    AboutInfo info_;
    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo = nullptr;
};

}  // namespace platform::about
