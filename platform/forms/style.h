#pragma once
// The application style of the forms: the desktop's own style, the same in every pixel, with a
// quicker way to the same group-box frames.
#include <QProxyStyle>

namespace platform::forms {

class FormsStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

}  // namespace platform::forms
