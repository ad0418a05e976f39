/*
 * Two input paths lead to deltaPos: arrow presses go through step, and the buddy's key presses
 * through the filter that setBuddy installs. Both are ignored while the control is disabled.
 */
#include "platform/dialogs/updown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace platform::dialogs {

UpDown::UpDown(QWidget *parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    // Neither the control nor its arrows take the focus, so a click leaves it in the buddy.
    setFocusPolicy(Qt::NoFocus);
    for (QToolButton *b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    // A step comes with the button going down, and again at each auto-repeat while it is held.
    connect(up_, &QToolButton::pressed, this, [this] { step(-1); });
    connect(down_, &QToolButton::pressed, this, [this] { step(+1); });
}

void UpDown::setBuddy(QWidget *buddy, bool arrowKeys) {
    buddy_ = buddy;
    if (buddy_ && arrowKeys) buddy_->installEventFilter(this);
}

void UpDown::step(int delta) {
    if (!isEnabled()) return;
    // The focus moves before the signal, so a lost-focus handler of the field being left runs
    // ahead of the step.
    if (qobject_cast<QLineEdit *>(buddy_) && !buddy_->hasFocus()) buddy_->setFocus(Qt::MouseFocusReason);
    emit deltaPos(delta);
}

bool UpDown::eventFilter(QObject *watched, QEvent *event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            emit deltaPos(key == Qt::Key_Up ? -1 : +1);
            // Consumes the key so that the buddy does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent *) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace platform::dialogs
