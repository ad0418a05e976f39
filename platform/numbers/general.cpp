/*
 * Formats a double or a float through one routine, with only the digit count differing. The value
 * is rounded first; its decimal exponent then picks plain or exponent notation.
 */
#include "platform/numbers/general.h"

#include "platform/numbers/decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::numbers {
namespace {

void appendPlain(std::string &s, const Decimal &d) {
    const auto n = static_cast<int>(d.digits.size());
    if (d.exponent <= 0) {
        // 0.00012 is "12" with exponent -3: three zeros go between the point and the digits.
        s += "0.";
        s.append(static_cast<size_t>(-d.exponent), '0');
        s += d.digits;
    } else if (d.exponent >= n) {
        s += d.digits;
        s.append(static_cast<size_t>(d.exponent - n), '0');
    } else {
        s.append(d.digits, 0, static_cast<size_t>(d.exponent));
        s += '.';
        s.append(d.digits, static_cast<size_t>(d.exponent));
    }
}

void appendExponentForm(std::string &s, const Decimal &d) {
    s += d.digits[0];
    if (d.digits.size() > 1) {
        s += '.';
        s.append(d.digits, 1);
    }
    const int e = d.exponent - 1;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    s.append(buf, static_cast<size_t>(n));
}

QString format(double v, int digits) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const Decimal d = roundedSignificant(v, digits);
    // Returned early because appendPlain would turn the digit "0" with exponent 0 into "0.0".
    if (d.digits == "0") return QStringLiteral("0");
    const int e = d.exponent - 1;  // exponent of the first digit
    std::string s;
    s.reserve(32);
    if (d.negative) s += '-';
    // The exponent is the one after rounding: 999999999999999.9 rounds up to 10^15 at 15 digits
    // and so comes out as 1E+15.
    if (e < -4 || e >= digits) appendExponentForm(s, d);
    else appendPlain(s, d);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QString generalFormat(double v) { return format(v, 15); }

// Widening is exact, so 0.1f becomes 0.10000000149..., which seven digits bring back to 0.1.
QString generalFormatSingle(float v) { return format(static_cast<double>(v), 7); }

}  // namespace platform::numbers
