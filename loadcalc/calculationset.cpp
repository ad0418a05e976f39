/*
 * Calculates the groups of a set and sums them up. The totals read the results stored in the
 * groups, so calculateSet has to run after a group changes and before they are taken.
 */
#include "loadcalc/calculationset.h"

#include "loadcalc/calculation.h"
#include "platform/numbers/leading.h"

#include <algorithm>
#include <cmath>

namespace loadcalc {
namespace {

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

SetTotals totals(const CalculationSet &set, bool threePhase) {
    double ps = 0, pjs = 0, qjs = 0;
    for (const CEquipGroup &g : set.m_groups) {
        ps += g.m_dPs;
        pjs += g.m_dPjs;
        qjs += g.m_dQjs;
    }
    SetTotals t;
    t.ps = ps;
    t.p = pjs * set.m_dKt;
    t.q = qjs * set.m_dKt;
    // P 30 and Q 40 give S 50; at 0.38 with root 3 the current is about 75.97.
    t.s = std::sqrt(t.p * t.p + t.q * t.q);
    const double u = platform::numbers::leadingDouble(set.m_strVoltage);
    if (u > 0 && std::isfinite(u)) t.i = threePhase ? (t.s / std::sqrt(3.0)) / u : t.s / u;
    // Each total is checked by itself, so one that overflows becomes 0 without clearing the
    // others.
    return {finiteOrZero(t.ps), finiteOrZero(t.p), finiteOrZero(t.q), finiteOrZero(t.s), finiteOrZero(t.i)};
}

}  // namespace

void calculateSet(CalculationSet &set) {
    for (CEquipGroup &g : set.m_groups) calculateGroup(g);
}

bool isThreePhase(const CEquipGroup &group) { return group.m_strVoltage == QStringLiteral("0.38"); }

SetTotals setTotals(const CalculationSet &set) { return totals(set, set.m_nPhase == 0); }

SetTotals reportTotals(const CalculationSet &set) {
    // An empty set counts as not three-phase, which makes no difference as its sums are 0.
    return totals(set, std::any_of(set.m_groups.begin(), set.m_groups.end(), isThreePhase));
}

}  // namespace loadcalc
