/*
 * Rounds to 15 significant digits, then places the point by the decimal exponent: exponent form,
 * leading zeros, trailing zeros or a split inside the digits.
 */
#include "platform/numbers/printf_g15.h"

#include "platform/numbers/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::numbers {

QString printfG15(double v) {
    if (std::isnan(v)) return QStringLiteral("nan");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    constexpr int precision = 15;
    // Trailing zeros are already gone here: 0.1 + 0.2 comes back as "3" with exponent 0 and prints
    // as 0.3.
    const Decimal d = roundedSignificant(v, precision);
    if (d.digits == "0") return QStringLiteral("0");
    const auto n = static_cast<int>(d.digits.size());
    const int e = d.exponent - 1;  // exponent of the first digit
    std::string s;
    s.reserve(32);
    if (d.negative) s += '-';
    // 0.0001 has e = -4 and stays plain; 0.00001 has e = -5 and becomes 1e-005.
    if (e < -4 || e >= precision) {
        s += d.digits[0];
        if (n > 1) {
            s += '.';
            s.append(d.digits, 1);
        }
        char exponent[16];
        // Three is a minimum width, so 1e100 gives "e+100". The sign is written separately, hence
        // the absolute value.
        const int length = std::snprintf(exponent, sizeof exponent, "e%c%03d", e < 0 ? '-' : '+', std::abs(e));
        s.append(exponent, static_cast<size_t>(length));
    } else if (d.exponent <= 0) {
        s += "0.";
        s.append(static_cast<size_t>(-d.exponent), '0');
        s += d.digits;
    } else if (d.exponent >= n) {
        s += d.digits;
        s.append(static_cast<size_t>(d.exponent - n), '0');
    } else {
        // 12.5 is "125" with exponent 2: "12", the point, then "5".
        s.append(d.digits, 0, static_cast<size_t>(d.exponent));
        s += '.';
        s.append(d.digits, static_cast<size_t>(d.exponent));
    }
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace platform::numbers
