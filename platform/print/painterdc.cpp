#include "platform/print/painterdc.h"

#include "platform/muldiv.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace platform::print {

DeviceCaps deviceCapsOf(const QPaintDevice &device) {
    return {device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height()};
}

PainterDC::PainterDC(QPainter &painter, const DeviceCaps &caps, bool printing)
    : painter_(painter), caps_(caps), printing_(printing) {
    // Width 0 is Qt's cosmetic pen: one device pixel wide at any resolution.
    painter_.setPen(QPen(Qt::black, 0));
    painter_.setBrush(Qt::white);
    font_.face = painter_.font();
}

QPoint PainterDC::LPtoDP(int x, int y) const {
    // At 96 dpi with the origin at zero, (100, -50) becomes pixel (96, 48).
    return viewportOrg_ + QPoint(mulDiv(x, caps_.logPixelsX, 100), -mulDiv(y, caps_.logPixelsY, 100));
}

QPoint PainterDC::DPtoLP(int x, int y) const {
    return QPoint(mulDiv(x - viewportOrg_.x(), 100, caps_.logPixelsX), -mulDiv(y - viewportOrg_.y(), 100, caps_.logPixelsY));
}

QRect PainterDC::deviceRect(const LogicalRect &r) const {
    // A QRect made from two corners includes both, so one pixel comes off: 0 to 100 at 96 dpi
    // covers pixels 0 to 95.
    return QRect(LPtoDP(r.left, r.top), LPtoDP(r.right, r.bottom) - QPoint(1, 1)).normalized();
}

void PainterDC::IntersectClipRect(const LogicalRect &rect) {
    const QRect r(LPtoDP(rect.left, rect.top), LPtoDP(rect.right, rect.bottom));
    painter_.setClipRect(r.normalized().adjusted(0, 0, -1, -1), painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

LogicalFont PainterDC::SelectFont(const LogicalFont &font) {
    const LogicalFont previous = font_;
    font_ = font;
    QFont f = font.face;
    // A height of 12 at 600 dpi gives 72 pixels; zero or less keeps the face's own size. The
    // minimum of 1 is there because Qt refuses a pixel size of 0.
    if (font.height > 0) f.setPixelSize(std::max(1, mulDiv(font.height, caps_.logPixelsY, 100)));
    painter_.setFont(f);
    return previous;
}

void PainterDC::TextOut(int x, int y, const QString &text) {
    const QPoint at = LPtoDP(x, y);
    // The one-pixel rectangle only fixes the corner; TextDontClip lets the text run out of it.
    painter_.drawText(QRect(at, QSize(1, 1)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                      text);
}

void PainterDC::Rectangle(int left, int top, int right, int bottom) {
    // The right and bottom edges lie outside, as the context draws a rectangle.
    const QRect r = deviceRect({left, top, right, bottom});
    // QPainter's outline reaches one pixel past the rectangle's width and height, so the size
    // shrinks by one to stay inside r.
    painter_.drawRect(r.adjusted(0, 0, -1, -1));
}

void PainterDC::MoveTo(int x, int y) { current_ = QPoint(x, y); }

void PainterDC::LineTo(int x, int y) {
    // The current point is kept in logical units and mapped only here, so moving the viewport
    // origin after MoveTo moves the line's start too.
    painter_.drawLine(LPtoDP(current_.x(), current_.y()), LPtoDP(x, y));
    current_ = QPoint(x, y);
}

LogicalRect PainterDC::GetClipBox() const {
    // The device in the painter's own coordinates, which a page scaled into a preview does
    // not share with the device.
    const QRectF device(0, 0, painter_.device()->width(), painter_.device()->height());
    QRectF shown = painter_.combinedTransform().inverted().mapRect(device);
    if (painter_.hasClipping()) shown &= painter_.clipBoundingRect();
    if (shown.isEmpty()) return {0, 0, 0, 0};
    const QRect visible = shown.toAlignedRect();
    // One unit more on each side for the rounding of the mapping.
    const QPoint topLeft = DPtoLP(visible.left(), visible.top());
    const QPoint bottomRight = DPtoLP(visible.right() + 1, visible.bottom() + 1);
    return {topLeft.x() - 1, topLeft.y() + 1, bottomRight.x() + 1, bottomRight.y() - 1};
}

void PainterDC::DrawText(const QString &text, const LogicalRect &rect, unsigned format) {
    Qt::Alignment align = (format & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    // Vertical centring counts only together with DT_SINGLELINE; wrapped text starts at the top.
    align |= (format & DT_VCENTER) && (format & DT_SINGLELINE) ? Qt::AlignVCenter : Qt::AlignTop;
    const int flags = int(align) | ((format & DT_SINGLELINE) ? Qt::TextSingleLine : Qt::TextWordWrap);
    painter_.drawText(deviceRect(rect), flags, text);
}

}  // namespace platform::print
