/*
 * Paints the program's picture at whatever pixel size is asked for; every measure is a fraction of
 * that size, so proportions hold.
 */
#include "cablora/icon.h"

#include <QPainter>
#include <cmath>

namespace cablora {

QPixmap programPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    p.setPen(QPen(QColor(0, 0, 128), size / 18.0));
    p.setBrush(QColor(64, 64, 64));
    p.drawEllipse(centre, size * 0.45, size * 0.45);
    const double r = size * 0.16, d = size * 0.2;
    p.setPen(QPen(QColor(255, 255, 192), size / 36.0));
    p.setBrush(QColor(205, 120, 50));
    for (int i = 0; i < 3; ++i) {
        // The angles are 90, 210 and 330 degrees; y grows downwards, so the negated sine puts the
        // first core at the top.
        const double a = (90 + 120 * i) * M_PI / 180;
        p.drawEllipse(centre + QPointF(d * std::cos(a), -d * std::sin(a)), r, r);
    }
    return pixmap;
}

}  // namespace cablora
