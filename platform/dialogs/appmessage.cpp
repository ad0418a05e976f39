/*
 * Keeps one process-wide title, which setAppTitle() stores and appMessageBox() uses as caption.
 */
#include "platform/dialogs/appmessage.h"

namespace platform::dialogs {
namespace {

QString &title() {
    static QString t;
    return t;
}

}  // namespace

void setAppTitle(const QString &t) { title() = t; }

QString appTitle() { return title(); }

MsgResult appMessageBox(QWidget *parent, const QString &text, MsgButtons buttons, std::optional<MsgIcon> icon) {
    // An icon passed in wins, even None; the button set decides only when there is none.
    const MsgIcon shown = icon ? *icon : (buttons == MsgButtons::RetryCancel ? MsgIcon::None : MsgIcon::Warning);
    return messageBox(parent, text, title(), shown, buttons);
}

}  // namespace platform::dialogs
