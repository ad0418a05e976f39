#pragma once
// What the printed result table shows, and how many pages it takes: computed here without
// any drawing, so that the view only lays it out.
#include "loadcalc/equipgroup.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace loadcalc {

// The set's totals, worked out anew for every drawing: the installed capacity summed
// without Kt; P and Q the groups' sums times Kt; S from the unrounded P and Q; the current
// at the dialog's voltage, divided by root 3 when its phase indicator is three-phase (0).
// A total that cannot be formed (no positive voltage, an overflow) is 0.
struct SetTotals {
    double ps = 0;
    double p = 0;
    double q = 0;
    double s = 0;
    double i = 0;
};

SetTotals setTotals(const std::vector<CEquipGroup> &groups, double kt, const QString &voltage, int phase);

// The eight cells of every row: two heading rows, one row per group, the totals row.
std::vector<QStringList> resultTableRows(const std::vector<CEquipGroup> &groups, double kt, const QString &voltage,
                                         int phase);
// The cells of row r alone (0 to groups + 2), the totals row shown from `totals`.
QStringList resultTableRow(const std::vector<CEquipGroup> &groups, size_t r, const SetTotals &totals);

// Pages of a table of rowCount rows of rowHeight hundredths of an inch, on pages whose
// printable height is vertRes device units at logPixelsY units an inch, 200 units kept
// free at the top and at the bottom; integer arithmetic as the view counts. None when the
// page leaves no band to print on.
std::optional<int> pageCount(int rowCount, int rowHeight, int logPixelsY, int vertRes);

}  // namespace loadcalc
