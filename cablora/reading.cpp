#include "cablora/reading.h"

#include "platform/numbers/leading.h"
#include "platform/numbers/read.h"

#include <QRegularExpression>
#include <cmath>

namespace cablora {

Reading readDecimalNumber(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {0, ReadFault::Empty};
    if (const auto v = platform::numbers::readDouble(t)) return {*v, ReadFault::None};
    // The reading's own form: a text of this form is refused only for its range, and the C
    // runtime's reading tells which end (an infinity above, 0 below).
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch()) return {0, ReadFault::NoNumber};
    return {0, std::isinf(platform::numbers::leadingDouble(t)) ? ReadFault::TooLarge : ReadFault::TooSmall};
}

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
