#include "platform/numbers/fixed.h"

#include "platform/numbers/decimal.h"

#include <cmath>
#include <string>

namespace platform::numbers {

QString fixedFormat(double v, int places) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    const Decimal d = roundedFixed(v, places);
    // Digits of the value scaled by 10^places, as a whole number.
    std::string scaled;
    if (d.digits != "0") {
        const int zeros = d.exponent + places - static_cast<int>(d.digits.size());
        scaled = d.digits + std::string(static_cast<size_t>(zeros > 0 ? zeros : 0), '0');
    }
    if (scaled.size() <= static_cast<size_t>(places))
        scaled.insert(0, static_cast<size_t>(places) + 1 - scaled.size(), '0');
    std::string s = d.negative ? "-" : "";
    s += scaled.substr(0, scaled.size() - static_cast<size_t>(places));
    if (places > 0) s += "." + scaled.substr(scaled.size() - static_cast<size_t>(places));
    return QString::fromLatin1(s.c_str());
}

}  // namespace platform::numbers
