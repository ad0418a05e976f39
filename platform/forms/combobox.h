#pragma once
// The forms runtime's combo box whose text can also be typed: no completion, nothing typed
// goes into the list, and only a choice from the list (mouse or arrow keys) is its click.
// Qt would also report a typed text that matches an entry when the box loses the focus or
// Enter is pressed; those are not choices.
#include <QComboBox>

namespace platform::forms {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool typing_ = false;
};

}  // namespace platform::forms
