#include "cablora/reading.h"

#include "platform/numbers/leading.h"

#include <QRegularExpression>
#include <cmath>

namespace cablora {

Reading readLeadingNumber(const QString &text) {
    const double v = platform::numbers::leadingDouble(text);
    if (std::isinf(v)) return {0, ReadFault::TooLarge};
    // Blanks, a sign, and the digits and point before any exponent: a digit other than 0
    // among them makes a number other than 0.
    static const QRegularExpression mantissa(QStringLiteral("^[ \\t-\\r]*[+-]?\\d*\\.?\\d*"));
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    if (v == 0 && mantissa.match(text).captured().contains(nonZero)) return {0, ReadFault::TooSmall};
    return {v, ReadFault::None};
}

}  // namespace cablora
