/*
 * Computes a group's demand load from its inputs and writes the rounded results back into the
 * group.
 */
#include "loadcalc/calculation.h"

#include "platform/numbers/leading.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/read.h"

#include <cmath>

namespace loadcalc {
namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

// The inner check keeps infinity and NaN out of the formatting; the outer one covers the value
// read back.
double roundTwoDecimals(double v) {
    return finiteOrZero(platform::numbers::readDouble(platform::numbers::fixedFormat(finiteOrZero(v), 2)).value_or(0.0));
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
