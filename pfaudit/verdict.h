#pragma once
// The power-factor verdict: the power factor of the metered energies, under low-voltage
// metering also with the transformer losses added, judged against the standard in force by
// two decision trees that name a handling level and a short analysis.
#include "pfaudit/review.h"

#include <QString>

namespace pfaudit {

// The analysis text of each row of the trees (rows 1 to 12 high-voltage, 13 to 27 low-voltage).
QString analysisOfRow(int row);
// The handling level of each row.
QString levelOfRow(int row);

// 100 × a ÷ √(a² + r²) in double precision with the fraction dropped, as a Single.
float powerFactor(double active, double reactive);

// The high-voltage tree under the standard that s.考核标准 names (1 or -1): row 1 to 12.
int highVoltageRow(const FormState &s, int p, double activeDifference, double reactiveDifference);
// The low-voltage tree: row 13 to 27; q is the power factor with the losses added.
int lowVoltageRow(const FormState &s, int p, int q, double activeDifference, double reactiveDifference);

// The verdict of one press. It writes s.月有功电量, then 计量功率因数 at once, under
// low-voltage metering 计损功率因数, and the level and the text of the row it reaches, which
// it returns (0 when no tree runs). An ArithmeticFault leaves what was written before it.
int verdict(FormState &s, const Readings &r, float &计量功率因数, float &计损功率因数, QString &简单分析,
            QString &处理等级);

}  // namespace pfaudit
