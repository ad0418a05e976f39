/*
 * Emits clicked when a left press and its release both land on the label.
 */
#include "platform/forms/clicklabel.h"

#include <QMouseEvent>

namespace platform::forms {

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void ClickLabel::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
    // Qt keeps sending mouse events to the pressed widget, so a release outside arrives here too
    // and is ruled out by position.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace platform::forms
