#include "platform/msgbox.h"

#include "platform/replaceable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace platform {
namespace {

// Real modal boxes with the button texts of the Chinese platform.
class QtMessageBoxService final : public MessageBoxService {
public:
    MsgResult show(QWidget *parent, const MessageRequest &r) override {
        QMessageBox box(parent);
        // A window without a title gets the program's name on the desktop; a zero-width space
        // shows the empty caption.
        box.setWindowTitle(r.caption.isEmpty() ? QString(QChar(0x200B)) : r.caption);
        box.setText(r.text);
        box.setIcon(qtIcon(r.icon));
        std::vector<std::pair<QAbstractButton *, MsgResult>> buttons;
        for (const Choice &c : choicesFor(r.buttons))
            buttons.emplace_back(box.addButton(QString::fromUtf16(c.text), c.role), c.result);
        box.setDefaultButton(static_cast<QPushButton *>(buttons.front().first));
        // Esc answers the cancel button, or the only button of a box that has one.
        if (buttons.size() == 1) box.setEscapeButton(buttons.front().first);
        box.exec();
        for (const auto &[button, result] : buttons)
            if (box.clickedButton() == button) return result;
        return buttons.size() == 1 ? buttons.front().second : MsgResult::Cancel;
    }

private:
    struct Choice {
        const char16_t *text;
        QMessageBox::ButtonRole role;
        MsgResult result;
    };

    // Yes, No and Retry answer their letter, with or without Alt, as the platform's own boxes do.
    static std::vector<Choice> choicesFor(MsgButtons buttons) {
        const Choice ok{u"确定", QMessageBox::AcceptRole, MsgResult::Ok};
        const Choice cancel{u"取消", QMessageBox::RejectRole, MsgResult::Cancel};
        const Choice yes{u"是(&Y)", QMessageBox::YesRole, MsgResult::Yes};
        const Choice no{u"否(&N)", QMessageBox::NoRole, MsgResult::No};
        const Choice retry{u"重试(&R)", QMessageBox::AcceptRole, MsgResult::Retry};
        switch (buttons) {
        case MsgButtons::OkCancel: return {ok, cancel};
        case MsgButtons::YesNo: return {yes, no};
        case MsgButtons::YesNoCancel: return {yes, no, cancel};
        case MsgButtons::RetryCancel: return {retry, cancel};
        case MsgButtons::Ok: break;
        }
        return {ok};
    }

    static QMessageBox::Icon qtIcon(MsgIcon icon) {
        switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }
};

Replaceable<MessageBoxService, QtMessageBoxService> service;

}  // namespace

MessageBoxService *setMessageBoxService(MessageBoxService *s) { return service.replace(s); }

MsgResult messageBox(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon, MsgButtons buttons) {
    // The window that raised the box gets the activation back when it closes: Qt leaves that
    // to the window manager, which gives it to another window (one kept out of the task bar
    // never gets it back), so its Enter and Esc would no longer reach it.
    const QPointer<QWidget> owner = parent ? parent->window() : QApplication::activeWindow();
    const MsgResult result = service.current().show(parent, MessageRequest{text, caption, icon, buttons});
    if (owner && owner->isVisible() && !owner->isActiveWindow()) owner->activateWindow();
    return result;
}

}  // namespace platform
