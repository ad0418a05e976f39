#include "platform/forms/style.h"

#include <QPainter>
#include <QStyleOption>

namespace platform::forms {
namespace {

// Rows of a tall frame drawn at a time. The raster engine hands a drawing of more than 96 rows
// (a group box's frame picture stretched over the box, the side lines of a tab panel) to worker
// threads, which it starts the first time, for less work than starting them takes. Drawn in
// bands of 64 rows it stays on this thread, with the same arithmetic for every pixel.
constexpr int kBandRows = 64;
// Wider than any window: the bands split the frame by rows only, and the first and the last
// reach past it, so that together they leave out nothing the frame draws.
constexpr int kFar = 1 << 20;

}  // namespace

void FormsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
    const QRect frame = option->rect;
    if ((element != PE_FrameGroupBox && element != PE_FrameTabWidget) || frame.height() <= kBandRows) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool clipped = painter->hasClipping();
    const QRegion clip = painter->clipRegion();
    for (int top = frame.top(); top <= frame.bottom(); top += kBandRows) {
        const int from = top == frame.top() ? -kFar : top;
        const int to = top + kBandRows > frame.bottom() ? kFar : top + kBandRows;
        const QRect band(-kFar, from, 2 * kFar, to - from);
        if (clipped)
            painter->setClipRegion(clip.intersected(band));
        else
            painter->setClipRect(band);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    if (clipped)
        painter->setClipRegion(clip);
    else
        painter->setClipping(false);
}

}  // namespace platform::forms
