#include "platform/twips.h"

#include <QWidget>
#include <cmath>

namespace platform {

int twips(int t) { return static_cast<int>(std::lround(t / 15.0)); }

QRect twipsRect(int left, int top, int width, int height) {
    // Both edges are rounded, so neighbours laid out edge to edge stay edge to edge.
    const int l = twips(left), t = twips(top);
    return QRect(l, t, twips(left + width) - l, twips(top + height) - t);
}

void placeTwips(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(twipsRect(left, top, width, height));
}

void setFixedClientTwips(QWidget *window, int width, int height) {
    window->setFixedSize(twips(width), twips(height));
}

}  // namespace platform
