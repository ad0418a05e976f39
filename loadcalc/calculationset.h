#pragma once
// The calculation set: the equipment groups in group order, the simultaneity factor Kt, and
// the voltage text and phase indicator the main dialog shows, which the totals take. A value
// without windows: the main dialog edits it, the print view and the report read it.
#include "loadcalc/equipgroup.h"

#include <QString>
#include <vector>

namespace loadcalc {

// A set holds at most the groups that a parameter set can store: a node of the parameter
// store has at most 32767 children, two of them the set's own keys.
inline constexpr int kMaxGroupCount = 32765;

struct CalculationSet {
    std::vector<CEquipGroup> m_groups;  // group 1 first
    double m_dKt = 1.0;
    QString m_strVoltage = QStringLiteral("0.38");  // the voltage text shown, "0.38" or "0.22"
    int m_nPhase = 0;                               // indicator of the voltage shown: 0 "三相", 1 "单相"
};

// Calculates every group; Kt, the voltage text and the phase indicator are neither read nor changed.
void calculateSet(CalculationSet &set);

// A group counts as three-phase when its voltage text is exactly "0.38".
bool isThreePhase(const CEquipGroup &group);

// The set's totals, worked out anew whenever they are shown: the installed capacity summed
// without Kt; P and Q the groups' sums times Kt; S from the unrounded P and Q; the current at
// the set's voltage text, divided by root 3 or not. A total that cannot be formed (no positive
// voltage, an overflow) is 0.
struct SetTotals {
    double ps = 0;
    double p = 0;
    double q = 0;
    double s = 0;
    double i = 0;
};

// The printed table's totals: the current divided by root 3 when the phase indicator is 0.
SetTotals setTotals(const CalculationSet &set);
// The report's totals: the current divided by root 3 when any group is three-phase.
SetTotals reportTotals(const CalculationSet &set);

}  // namespace loadcalc
