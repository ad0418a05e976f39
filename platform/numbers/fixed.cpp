/*
 * Writes a double with a set number of decimals. All rounding is done by roundedFixed; the rest
 * only lays its digits out, from the highest whole place down to 10^-places.
 */
#include "platform/numbers/fixed.h"

#include "platform/numbers/decimal.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::numbers {

QString fixedFormat(double v, int places) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const Decimal d = roundedFixed(v, places);
    // The digit of 10^k: digit i of d weighs 10^(exponent - 1 - i), the others are zeros.
    const int n = static_cast<int>(d.digits.size());
    auto digit = [&](int k) {
        const int i = d.exponent - 1 - k;
        return i >= 0 && i < n ? d.digits[static_cast<size_t>(i)] : '0';
    };
    // At least the ones place is written: 0.05 at two places is digits "5", exponent -1, so k = 0
    // and k = -1 both give '0'.
    const int whole = std::max(d.exponent, 1);
    std::string s;
    s.reserve(static_cast<size_t>(whole + places + 2));
    if (d.negative) s += '-';
    for (int k = whole - 1; k >= 0; --k) s += digit(k);
    if (places > 0) s += '.';
    for (int k = -1; k >= -places; --k) s += digit(k);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace platform::numbers
