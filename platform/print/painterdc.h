#pragma once
// The drawing context on a Qt paint device: logical point (x, y) lands on device pixel
// (x * dpiX / 100, -y * dpiY / 100) moved by the viewport origin, each rounded.
#include "platform/print/dc.h"

#include <QPoint>
#include <QRect>

class QPaintDevice;
class QPainter;

namespace platform::print {

// What a page or a window offers in device units.
struct DeviceCaps {
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzRes = 0;  // width of the printable area
    int vertRes = 0;  // height of the printable area
};

DeviceCaps deviceCapsOf(const QPaintDevice &device);

class PainterDC final : public DC {
public:
    PainterDC(QPainter &painter, const DeviceCaps &caps, bool printing);

    const DeviceCaps &GetDeviceCaps() const { return caps_; }
    void SetViewportOrg(int x, int y) { viewportOrg_ = QPoint(x, y); }
    QPoint GetViewportOrg() const { return viewportOrg_; }
    QPoint LPtoDP(int x, int y) const;
    QPoint DPtoLP(int x, int y) const;
    void IntersectClipRect(const LogicalRect &rect);

    bool IsPrinting() const override { return printing_; }
    LogicalFont SelectFont(const LogicalFont &font) override;
    void TextOut(int x, int y, const QString &text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawText(const QString &text, const LogicalRect &rect, unsigned format) override;
    // The device, less what the painter's clip leaves out.
    LogicalRect GetClipBox() const override;

private:
    QRect deviceRect(const LogicalRect &r) const;

    QPainter &painter_;
    DeviceCaps caps_;
    bool printing_;
    QPoint viewportOrg_;
    QPoint current_;
    LogicalFont font_;
};

}  // namespace platform::print
