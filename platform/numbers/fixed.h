#pragma once
// Fixed-point format with a given number of decimals, as the C runtime's "%.Nf": the exact
// binary value rounded half away from zero, trailing zeros kept, "0" before the point of a
// fraction, "." as separator, no digit grouping. A value that rounds to zero has no sign.
#include <QString>

namespace platform::numbers {

QString fixedFormat(double v, int places);

}  // namespace platform::numbers
