/*
 * Writes a double with two decimals by rounding its exact digits and splitting them at the decimal
 * exponent into a whole part and a fraction.
 */
#include "platform/numbers/printf_2f.h"

#include "platform/numbers/decimal.h"

#include <cmath>

namespace platform::numbers {

QString printf2f(double v) {
    if (std::isnan(v)) return QStringLiteral("nan");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    const Decimal d = roundFixed(exactDecimal(v), 2);
    std::string whole, fraction;
    if (d.exponent <= 0) {
        whole = "0";
        // Zeros between point and first digit come from the exponent: 0.05 is "5" with exponent
        // -1, giving "05".
        fraction = std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    } else if (d.exponent >= static_cast<int>(d.digits.size())) {
        whole = d.digits + std::string(static_cast<size_t>(d.exponent) - d.digits.size(), '0');
    } else {
        whole = d.digits.substr(0, static_cast<size_t>(d.exponent));
        fraction = d.digits.substr(static_cast<size_t>(d.exponent));
    }
    if (d.digits == "0") fraction.clear();
    // Only pads, as rounding left at most two decimals: 1.5 has "5" and becomes "50".
    fraction.resize(2, '0');
    const std::string text = (d.negative ? "-" : "") + whole + "." + fraction;
    return QString::fromLatin1(text.c_str());
}

}  // namespace platform::numbers
