#pragma once
// Conversion of a repetitive short-time duty rating to the capacity the demand-factor method
// takes: the rating at the known duty ratio eps_e brought to the duty ratio eps,
//   welding sets:  Ps = sqrt(eps_e / eps) * Se * cos(phi)   (a rating in kVA),
//   crane motors and any other kind:  Ps = sqrt(eps_e / eps) * Pe,
// rounded to two decimals as "%.2f" writes them.
#include <QString>

namespace loadcalc {

inline const QString kWeldingSets = QStringLiteral("电焊机组");
inline const QString kCraneMotors = QStringLiteral("吊车电动机组");

// The duty ratio a kind is converted to by default: 100 % for welding sets, 25 % for the rest.
double defaultTargetRatio(const QString &kind);

double convertedCapacity(const QString &kind, double knownRatio, double targetRatio, double rating, double cos);

}  // namespace loadcalc
