#pragma once
// A value rounded to two decimals, half away from zero on its exact binary value, written
// with at least one digit before the point and exactly two after it: 3.14, 0.00, 240.00, -1.50.
// A value that rounds to zero has no sign.
#include <QString>

namespace platform::numbers {

QString fixedTwoDecimals(double v);  // finite values only

}  // namespace platform::numbers
