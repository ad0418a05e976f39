#include "loadcalc/calculation.h"

#include "platform/numbers/decimal.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/leading.h"
#include "platform/numbers/read.h"

#include <cmath>
#include <cstdint>

namespace loadcalc {
namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

double roundTwoDecimals(double v) {
    v = finiteOrZero(v);
    // The text holds a whole number of hundredths. While that number is exact in a double,
    // one division gives what reading the text gives: both round the same quotient to the
    // nearest double, and a quotient by 100 never lies halfway between two doubles.
    const platform::numbers::Decimal d = platform::numbers::roundedFixed(v, 2);
    const int length = static_cast<int>(d.digits.size());
    const int zeros = d.exponent + 2 - length;  // the hundredths' digits after the significant ones
    if (length + zeros <= 15) {
        std::uint64_t hundredths = 0;
        for (const char digit : d.digits) hundredths = hundredths * 10 + static_cast<unsigned>(digit - '0');
        for (int i = 0; i < zeros; ++i) hundredths *= 10;
        if (hundredths == 0) return 0.0;  // the text of a value that rounds to zero has no sign
        const double r = static_cast<double>(hundredths) / 100;
        return d.negative ? -r : r;
    }
    return finiteOrZero(platform::numbers::readDouble(platform::numbers::fixedFormat(v, 2)).value_or(0.0));
}

GroupLoad demandLoad(double ps, double kx, double cos, const QString &voltage) {
    const double pjs = kx * ps;
    double qjs = 0, sjs = 0, ijs = 0;
    if (cos > 0) {
        // sin(phi) comes from cos(phi). A factor above 1 makes the root NaN, which the rounding
        // turns into 0.
        qjs = std::sqrt(1 - cos * cos) * (kx * ps) / cos;
        sjs = pjs / cos;
        if (std::fabs(sjs) >= 1e-10) {
            const double u = platform::numbers::leadingDouble(voltage);
            if (u > 0 && std::isfinite(u))
                ijs = voltage == QStringLiteral("0.38") ? sjs / std::sqrt(3.0) / u : sjs / u;
        }
    }
    return {roundTwoDecimals(pjs), roundTwoDecimals(qjs), roundTwoDecimals(sjs), roundTwoDecimals(ijs)};
}

void calculateGroup(CEquipGroup &group) {
    const GroupLoad load = demandLoad(group.m_dPs, group.m_dKx, group.m_dCos, group.m_strVoltage);
    group.m_dPjs = load.pjs;
    group.m_dQjs = load.qjs;
    group.m_dSjs = load.sjs;
    group.m_dIjs = load.ijs;
}

}  // namespace loadcalc
