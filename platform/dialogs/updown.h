#pragma once
// The up-down control of the dialogs: two arrows beside a buddy field. It keeps no position
// and never writes its buddy; every step is reported as a position change, -1 for the up
// arrow and +1 for the down arrow (the control's default range runs from 100 down to 0),
// and the dialog's handler decides what the step does. A click first moves the focus to an
// edit buddy; with arrow keys on, the up and down keys in the buddy step as well.
#include <QWidget>

class QToolButton;

namespace platform::dialogs {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget *parent = nullptr);

    void setBuddy(QWidget *buddy, bool arrowKeys);
    QWidget *buddy() const { return buddy_; }
    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void deltaPos(int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta);

    QToolButton *up_;
    QToolButton *down_;
    QWidget *buddy_ = nullptr;
};

}  // namespace platform::dialogs
