#pragma once
// The calculation report of a set as a word-processor document, written by automation: a
// centred heading, a table with a heading row, one row per group and a totals row, and a
// note naming Kt and the method's source. No windows: the main dialog's "输出计算文件"
// creates the word processor, runs this, and tells a failure.
#include "loadcalc/calculationset.h"

#include <QStringList>

namespace platform::word {
class Application;
}

namespace loadcalc {

// Appends the report's cell texts, row by row, 9 a row: heading, groups, totals.
void BuildReportCells(const CalculationSet &set, QStringList &cells);

// Makes the word processor visible and writes the report into a new document of it, by the
// member calls in their order; the first call that fails throws its AutomationError, and
// the document keeps what was written before it.
void writeReport(const platform::word::Application &app, const CalculationSet &set);

}  // namespace loadcalc
