/*
 * Builds a fixed-size About window from an AboutInfo and looks up a system-information program in
 * the registry. The constructor creates the controls, then fills in title and version from info_,
 * the window's own copy. cmdOK, Enter, Esc and the close box all end in the same close event,
 * which emits closing() before Qt deletes the window. The optional second button gets a path
 * through GetKeyValue, starts it, and falls back to a message box.
 */
#include "platform/about/frmabout.h"

#include "platform/gbk.h"
#include "platform/msgbox.h"
#include "platform/numbers/general.h"
#include "platform/shell.h"
#include "platform/twips.h"
#include "platform/winpath.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace platform::about {
namespace {

// The registry hands values over in a buffer of this many bytes, the terminating NUL included.
constexpr qsizetype kValueBufferBytes = 1024;

void place(QWidget *w, const QRect &twipsRect) {
    platform::placeTwips(w, twipsRect.x(), twipsRect.y(), twipsRect.width(), twipsRect.height());
}

QString plain(int n) { return platform::numbers::generalFormat(n); }

// Counts the bytes a value takes in the registry buffer. Text is measured in GBK plus one for the
// NUL, so 511 two-byte characters take 1023 and fit, while 512 take 1025 and do not. Text for
// which toGbk gives no result is measured in UTF-8 instead.
qsizetype dataSize(const platform::RegistryValue &value) {
    switch (value.type) {
    case platform::RegString: {
        const auto bytes = platform::toGbk(value.text);
        return (bytes ? bytes->size() : value.text.toUtf8().size()) + 1;
    }
    case platform::RegDword:
        return 4;
    default:
        return value.bytes.size();
    }
}

}  // namespace

frmAbout::frmAbout(const AboutInfo &info, QWidget *parent) : QWidget(parent), info_(info) {
    setObjectName(QStringLiteral("frmAbout"));
    // A fixed dialog border, kept out of the task bar; it still keeps the program running.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, true);
    // The window deletes itself once closed, so it has to be created with new, and a pointer kept
    // to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::setFixedClientTwips(this, info.clientTwips.width(), info.clientTwips.height());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setPixmap(info.picture);
    place(picIcon, info.pictureTwips);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(info.titleFont);
    place(lblTitle, info.titleTwips);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(info.versionFont);
    place(lblVersion, info.versionTwips);

    if (!info.description.isEmpty()) {
        lblDescription = new QLabel(info.description, this);
        lblDescription->setObjectName(QStringLiteral("lblDescription"));
        lblDescription->setWordWrap(true);
        lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(lblDescription, info.descriptionTwips);
    }

    // Etched separator: a grey line over a white one.
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    QPalette etched = line->palette();
    etched.setColor(QPalette::Dark, QColor(128, 128, 128));
    etched.setColor(QPalette::Light, Qt::white);
    line->setPalette(etched);
    place(line, info.lineTwips);

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, info.okTwips);
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // A default-constructed QRect is empty, so a program that leaves sysInfoTwips unset gets no
    // button and cmdSysInfo stays null.
    if (!info.sysInfoTwips.isEmpty()) {
        cmdSysInfo = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
        cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
        place(cmdSysInfo, info.sysInfoTwips);
        connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
    }
    cmdOK->setFocus();
    // Writes into lblTitle and lblVersion, so it has to follow their creation.
    ShowAboutInfo();
}

void frmAbout::ShowAboutInfo() {
    setWindowTitle(QStringLiteral("关于 ") + info_.title);
    lblVersion->setText(QStringLiteral("版本 ") + plain(info_.major) + QLatin1Char('.') + plain(info_.minor) +
                        QLatin1Char('.') + plain(info_.revision));
    lblTitle->setText(info_.title);
}

// Tries two registry entries in turn. The second is read only when the first cannot be; a first
// path that reads but does not start goes straight to the message.
void frmAbout::StartSysInfo() {
    const auto start = [](const QString &windowsPath) {
        return platform::startDetached(platform::nativePath(windowsPath));
    };
    QString path;
    if (GetKeyValue(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        if (start(path)) return;
    } else if (GetKeyValue(platform::RegistryRoot::LocalMachine,
                           QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"), QStringLiteral("MSINFO"),
                           path)) {
        // This entry is taken as a folder: "C:\X" becomes "C:\X\MSINFO32.EXE". Because the name is
        // put together here, the file must exist before a start is tried.
        path += QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo(platform::nativePath(path)).isFile() && start(path)) return;
    }
    platform::messageBox(this, QStringLiteral("此时系统信息不可用"), info_.title);
}

bool frmAbout::GetKeyValue(platform::RegistryRoot root, const QString &keyName, const QString &subKeyRef,
                           QString &keyValue) {
    // Read access only: reading a value needs no right to change the key.
    const auto key = platform::openRegistryKey(root, keyName);
    // A missing key and a missing value both end as nullopt, so one test covers both.
    const auto value = key ? key->value(subKeyRef) : std::nullopt;
    // A value whose data do not fit the buffer cannot be read, whatever its type; a text counts
    // in code-page bytes with its terminating NUL.
    if (!value || dataSize(*value) > kValueBufferBytes) {
        keyValue.clear();
        return false;
    }
    switch (value->type) {
    case platform::RegString:
        keyValue = value->text;
        break;
    case platform::RegDword:
        // Only the digits are upper-cased, and nothing pads them: 255 gives "&hFF" and 0 gives
        // "&h0".
        keyValue = QStringLiteral("&h") + QString::number(value->number, 16).toUpper();
        break;
    default:
        break;
    }
    return true;
}

// The window is a plain QWidget, so it lacks the Enter and Esc handling that QDialog brings.
void frmAbout::keyPressEvent(QKeyEvent *event) {
    // Enter presses the focused button, else the default one; Esc is the cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With the focus on cmdSysInfo, Enter starts the system information instead of closing the
        // window.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) button->click();
        else cmdOK->click();
        return;
    case Qt::Key_Escape:
        cmdOK->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The signal goes out while the window and its controls still exist, so a directly connected slot
// can still use them; WA_DeleteOnClose takes effect only after the close is accepted.
void frmAbout::closeEvent(QCloseEvent *event) {
    emit closing();
    QWidget::closeEvent(event);
}

}  // namespace platform::about
