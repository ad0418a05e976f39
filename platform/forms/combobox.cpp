/*
 * Passes activated on as clicked, except while typing_ marks a focus loss or an Enter press in
 * progress.
 */
#include "platform/forms/combobox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform::forms {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, [this] {
        if (!typing_) emit clicked();
    });
}

void ComboBox::focusOutEvent(QFocusEvent *event) {
    typing_ = true;
    QComboBox::focusOutEvent(event);
    typing_ = false;
}

void ComboBox::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Arrow keys leave the flag false, so an entry they select still counts as a click.
    typing_ = enter;
    QComboBox::keyPressEvent(event);
    typing_ = false;
}

}  // namespace platform::forms
