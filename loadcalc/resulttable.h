#pragma once
// What the printed result table shows, and how many pages it takes: computed here without
// any drawing, so that the view only lays it out.
#include "loadcalc/calculationset.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace loadcalc {

// The eight cells of every row: two heading rows, one row per group, the totals row.
std::vector<QStringList> resultTableRows(const CalculationSet &set);
// The cells of row r alone (0 to groups + 2), the totals row shown from `totals`.
QStringList resultTableRow(const CalculationSet &set, size_t r, const SetTotals &totals);

// Pages of a table of rowCount rows of rowHeight hundredths of an inch, on pages whose
// printable height is vertRes device units at logPixelsY units an inch, 200 units kept
// free at the top and at the bottom; integer arithmetic as the view counts. None when the
// page leaves no band to print on.
std::optional<int> pageCount(int rowCount, int rowHeight, int logPixelsY, int vertRes);

}  // namespace loadcalc
