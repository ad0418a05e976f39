#pragma once
// The application style of the forms: the desktop's own style, the same in every pixel, with a
// quicker way to the same frames of group boxes and tab panels.
#include <QPixmap>
#include <QProxyStyle>

namespace platform::forms {

class FormsStyle : public QProxyStyle {
    Q_OBJECT
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

private:
    void drawFrame(PrimitiveElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    const QPixmap &fusionGroupBoxPicture() const;

    mutable QPixmap fusionGroupBoxPicture_;
    mutable bool fusionGroupBoxPictureRead_ = false;
};

}  // namespace platform::forms
