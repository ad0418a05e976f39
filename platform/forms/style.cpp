#include "platform/forms/style.h"

#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <qdrawutil.h>
#include <QStyleOption>
#include <algorithm>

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

// The Fusion style's group-box frame: its picture stretched over the box below the title, as
// Fusion draws it.
constexpr int kFusionGroupBoxTopMargin = 3;
const QMargins kFusionGroupBoxPictureMargins(6, 6, 6, 6);

}  // namespace

void FormsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const {
    if ((element != PE_FrameGroupBox && element != PE_FrameTabWidget) || option->rect.height() <= kBandRows) {
        drawFrame(element, option, painter, widget);
        return;
    }
    const QRect frame = option->rect;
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
        drawFrame(element, option, painter, widget);
    }
    if (clipped)
        painter->setClipRegion(clip);
    else
        painter->setClipping(false);
}

void FormsStyle::drawFrame(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const {
    if (element != PE_FrameGroupBox || fusionGroupBoxPicture().isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion reads its picture through a reader that guesses the format, which loads every
    // image plug-in installed to ask it; here it is read once, as what it is.
    int topMargin = kFusionGroupBoxTopMargin;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        topMargin += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), kFusionGroupBoxPictureMargins,
                      fusionGroupBoxPicture());
}

// Fusion's group-box picture, or none under another style or when it cannot be read.
const QPixmap &FormsStyle::fusionGroupBoxPicture() const {
    if (!fusionGroupBoxPictureRead_) {
        fusionGroupBoxPictureRead_ = true;
        if (baseStyle()->name() == QLatin1String("fusion")) {
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
            reader.setAutoDetectImageFormat(false);
            fusionGroupBoxPicture_ = QPixmap::fromImage(reader.read());
        }
    }
    return fusionGroupBoxPicture_;
}

}  // namespace platform::forms
