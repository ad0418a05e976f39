#pragma once
// A drawing surface in the mapping mode of 0.01-inch logical units with y growing upwards
// (everything below the origin has a negative y), as the printing views draw. Text stays
// upright: only the positions are mapped. A view draws through this interface, so the same
// drawing goes to the screen, the preview and the printer, and tests can record it.
#include <QFont>
#include <QString>

#include <climits>

namespace platform::print {

struct LogicalRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A font as the context holds it: a face and its character height in logical units.
struct LogicalFont {
    QFont face;
    int height = 0;
};

enum TextFormat : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_VCENTER = 0x4,
    DT_SINGLELINE = 0x20,
};

class DC {
public:
    virtual ~DC() = default;

    virtual bool IsPrinting() const = 0;
    // Selects a font and gives back the one it replaces.
    virtual LogicalFont SelectFont(const LogicalFont &font) = 0;
    // Text whose top-left corner is at (x, y).
    virtual void TextOut(int x, int y, const QString &text) = 0;
    // Outline with the black pen, interior filled white.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Text laid out in a rectangle and clipped to it.
    virtual void DrawText(const QString &text, const LogicalRect &rect, unsigned format) = 0;
    // The bounding box of what can show, in logical units: a drawing may leave out what
    // lies wholly outside it. Base: everything.
    virtual LogicalRect GetClipBox() const { return {INT_MIN, INT_MAX, INT_MAX, INT_MIN}; }
};

}  // namespace platform::print
