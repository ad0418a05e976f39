#include "platform/numbers/fixed_two.h"

#include "platform/numbers/decimal.h"

#include <string>

namespace platform::numbers {

QString fixedTwoDecimals(double v) {
    const Decimal d = roundFixed(exactDecimal(v), 2);
    // Digits of value x 100, as a whole number: at least three, so "0.05" has its leading zeros.
    std::string hundredths = d.digits == "0" ? "0" : d.digits;
    const int zeros = d.digits == "0" ? 0 : d.exponent + 2 - static_cast<int>(d.digits.size());
    if (zeros > 0) hundredths.append(static_cast<size_t>(zeros), '0');
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    std::string s = hundredths.substr(0, hundredths.size() - 2) + "." + hundredths.substr(hundredths.size() - 2);
    if (d.negative) s.insert(0, 1, '-');
    return QString::fromLatin1(s.c_str());
}

}  // namespace platform::numbers
