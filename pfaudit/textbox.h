#pragma once
// A text box whose lost-focus event comes after the box has finished losing the focus, so
// that a handler may put the focus back and select the text. Only the focus moves that the
// forms runtime reports count: none for a message box or a popup.
#include <QLineEdit>

namespace pfaudit {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

}  // namespace pfaudit
