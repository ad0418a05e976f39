/*
 * Derives base units from a font's metrics and scales dialog units to pixels with them.
 */
#include "platform/dialogs/dialogunits.h"

#include "platform/muldiv.h"

#include <QFontMetrics>

namespace platform::dialogs {

BaseUnits baseUnitsOf(const QFont &font) {
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer arithmetic throughout: 364 pixels give 14, then 15 / 2 = 7; 338 give 13, then 14 / 2
    // = 7.
    return {(width / 26 + 1) / 2, fm.height()};
}

QRect mapDialogRect(const BaseUnits &u, int x, int y, int cx, int cy) {
    return QRect(mulDiv(x, u.x, 4), mulDiv(y, u.y, 8), mulDiv(cx, u.x, 4), mulDiv(cy, u.y, 8));
}

QSize mapDialogSize(const BaseUnits &u, int cx, int cy) { return QSize(mulDiv(cx, u.x, 4), mulDiv(cy, u.y, 8)); }

}  // namespace platform::dialogs
