#pragma once
// Dialog units as the window manager of the dialogs computes them from the dialog's font:
// the horizontal base unit is the average width of "A".."Z" and "a".."z" (the width of the
// 52 letters over 26, plus one, halved), the vertical one the font's height; a horizontal
// dialog unit is a quarter of the first, a vertical one an eighth of the second.
#include <QFont>
#include <QRect>
#include <QSize>

namespace platform::dialogs {

struct BaseUnits {
    int x = 0;
    int y = 0;
};

BaseUnits baseUnitsOf(const QFont &font);
// Each value rounded on its own, as the window manager maps a dialog rectangle.
QRect mapDialogRect(const BaseUnits &units, int x, int y, int cx, int cy);
QSize mapDialogSize(const BaseUnits &units, int cx, int cy);

}  // namespace platform::dialogs
