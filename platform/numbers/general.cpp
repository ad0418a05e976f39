#include "platform/numbers/general.h"

#include "platform/numbers/decimal.h"

#include <cmath>

namespace platform::numbers {
namespace {

QString plainDigits(const Decimal &d) {
    const int n = static_cast<int>(d.digits.size());
    std::string s;
    if (d.exponent <= 0) {
        s = "0." + std::string(static_cast<size_t>(-d.exponent), '0') + d.digits;
    } else if (d.exponent >= n) {
        s = d.digits + std::string(static_cast<size_t>(d.exponent - n), '0');
    } else {
        s = d.digits.substr(0, static_cast<size_t>(d.exponent)) + "." + d.digits.substr(static_cast<size_t>(d.exponent));
    }
    return QString::fromLatin1(s.c_str());
}

QString exponentDigits(const Decimal &d) {
    std::string s = d.digits.substr(0, 1);
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    const int e = d.exponent - 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return QString::fromLatin1(s.c_str()) + QLatin1String(buf);
}

QString format(double v, int digits) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const Decimal d = roundedSignificant(v, digits);
    if (d.digits == "0") return QStringLiteral("0");
    const int e = d.exponent - 1;  // exponent of the first digit
    const QString body = (e < -4 || e >= digits) ? exponentDigits(d) : plainDigits(d);
    return d.negative ? QLatin1Char('-') + body : body;
}

}  // namespace

QString generalFormat(double v) { return format(v, 15); }

QString generalFormatSingle(float v) { return format(static_cast<double>(v), 7); }

}  // namespace platform::numbers
