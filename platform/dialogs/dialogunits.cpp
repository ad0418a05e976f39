#include "platform/dialogs/dialogunits.h"

#include <QFontMetrics>
#include <cstdlib>

namespace platform::dialogs {
namespace {

// a * b / c rounded half away from zero, as the window manager's MulDiv.
int mulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long q = (std::llabs(p) * 2 + c) / (2LL * c);
    return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

BaseUnits baseUnitsOf(const QFont &font) {
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(width / 26 + 1) / 2, fm.height()};
}

QRect mapDialogRect(const BaseUnits &u, int x, int y, int cx, int cy) {
    return QRect(mulDiv(x, u.x, 4), mulDiv(y, u.y, 8), mulDiv(cx, u.x, 4), mulDiv(cy, u.y, 8));
}

QSize mapDialogSize(const BaseUnits &u, int cx, int cy) { return QSize(mulDiv(cx, u.x, 4), mulDiv(cy, u.y, 8)); }

}  // namespace platform::dialogs
