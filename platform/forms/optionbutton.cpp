/*
 * Selects the button when it gains a focus that counts, and reports each change to selected.
 */
#include "platform/forms/optionbutton.h"

#include "platform/forms/focus.h"

#include <QFocusEvent>

namespace platform::forms {

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) emit click();
    });
}

void OptionButton::focusInEvent(QFocusEvent *event) {
    QRadioButton::focusInEvent(event);
    if (!isRuntimeFocusEvent(this, event->reason())) return;
    // setChecked raises click through toggled, so click comes before gotFocus; an already selected
    // button raises gotFocus alone.
    if (!isChecked()) setChecked(true);
    emit gotFocus();
}

}  // namespace platform::forms
