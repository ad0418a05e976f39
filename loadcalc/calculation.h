#pragma once
// The demand-factor method for one equipment group: Pjs = Kx * Ps, Qjs = Pjs * tan(phi),
// Sjs = Pjs / cos(phi), and the current at the group's rated voltage (divided by root 3
// when the voltage text is "0.38"), each rounded to two decimals as "%.2f" writes them.
//
// A result that cannot be formed is 0: Qjs, Sjs and Ijs of a group whose power factor is
// not above 0, Ijs of a group whose voltage text does not read as a positive number, and
// any result that overflows. No infinity or NaN ever leaves this calculation.
#include "loadcalc/equipgroup.h"

#include <QString>

namespace loadcalc {

struct GroupLoad {
    double pjs = 0;
    double qjs = 0;
    double sjs = 0;
    double ijs = 0;
};

GroupLoad demandLoad(double ps, double kx, double cos, const QString &voltage);
// Stores the group's four results.
void calculateGroup(CEquipGroup &group);
// A value as "%.2f" writes it and read back.
double roundTwoDecimals(double v);

}  // namespace loadcalc
