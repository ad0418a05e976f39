#pragma once
// The forms runtime's option button: it becomes selected when it receives the focus (mouse,
// Tab, arrow keys, or the window's first focus), and raises click() whenever it becomes
// selected, also when the program selects it.
#include <QRadioButton>

namespace platform::forms {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption = {}, QWidget *parent = nullptr);

signals:
    void click();
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
};

}  // namespace platform::forms
