/*
 * Finishes the line edit's own focus handling before lostFocus() tells any listener.
 */
#include "pfaudit/textbox.h"

#include "platform/forms/focus.h"

#include <QFocusEvent>

namespace pfaudit {

void TextBox::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    if (platform::forms::isRuntimeFocusEvent(this, event->reason())) emit lostFocus();
}

}  // namespace pfaudit
