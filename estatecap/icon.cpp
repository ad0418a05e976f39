/*
 * Draws a small house with windows and a lightning bolt in code, at whatever pixel size the caller
 * asks for.
 */
#include "estatecap/icon.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>

namespace estatecap {

QPixmap programPicture(int width, int height) {
    QPixmap pixmap(width, height);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes use a 100 × 100 square, scaled to the shorter side and centred along the longer.
    // At 200 × 100 the scale is 1 and the drawing moves right by 50.
    const double scale = std::min(width, height) / 100.0;
    p.translate((width - 100 * scale) / 2, (height - 100 * scale) / 2);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.setBrush(QColor(230, 220, 190));
    p.drawRect(QRectF(14, 40, 56, 56));
    p.setBrush(QColor(160, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(8, 42), QPointF(42, 12), QPointF(76, 42)}));
    p.setBrush(QColor(120, 170, 220));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) p.drawRect(QRectF(20 + column * 17, 48 + row * 15, 10, 9));
    p.setPen(QPen(QColor(128, 96, 0), 1.5));
    p.setBrush(QColor(255, 210, 0));
    // Drawn last, so that the bolt lies over the wall and roof.
    p.drawPolygon(QPolygonF({QPointF(86, 30), QPointF(74, 62), QPointF(84, 62), QPointF(76, 92), QPointF(96, 54),
                             QPointF(86, 54), QPointF(94, 30)}));
    return pixmap;
}

}  // namespace estatecap
