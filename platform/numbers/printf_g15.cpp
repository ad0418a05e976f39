#include "platform/numbers/printf_g15.h"

#include "platform/numbers/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::numbers {

QString printfG15(double v) {
    if (std::isnan(v)) return QStringLiteral("nan");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    constexpr int precision = 15;
    const Decimal d = roundedSignificant(v, precision);
    if (d.digits == "0") return QStringLiteral("0");
    const int n = static_cast<int>(d.digits.size());
    const int e = d.exponent - 1;  // exponent of the first digit
    std::string s;
    if (e < -4 || e >= precision) {
        s = d.digits.substr(0, 1);
        if (n > 1) s += "." + d.digits.substr(1);
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "e%c%03d", e < 0 ? '-' : '+', std::abs(e));
        s += exponent;
    } else if (d.exponent <= 0) {
        s = "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    } else if (d.exponent >= n) {
        s = d.digits + std::string(static_cast<size_t>(d.exponent - n), '0');
    } else {
        s = d.digits.substr(0, static_cast<size_t>(d.exponent)) + "." + d.digits.substr(static_cast<size_t>(d.exponent));
    }
    return QString::fromLatin1(((d.negative ? "-" : "") + s).c_str());
}

}  // namespace platform::numbers
