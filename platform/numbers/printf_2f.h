#pragma once
// The original C runtime's "%.2f": the exact binary value rounded to two decimals, a half
// going away from zero (0.125 gives "0.13", the double nearest 1.225 lies below it and gives
// "1.22"). A value that rounds to zero is written without a sign.
#include <QString>

namespace platform::numbers {

QString printf2f(double v);

}  // namespace platform::numbers
