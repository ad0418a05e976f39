#pragma once
// The original C runtime's "%.*g" at precision 15: 15 significant digits, a half going away
// from zero on the exact value, no trailing zeros ("1", "0.38"); the exponent form when the
// decimal exponent is below -4 or reaches 15, written as that runtime writes it, with a sign
// and at least three digits ("1e+015", "2.5e-007"). Zero is written "0".
#include <QString>

namespace platform::numbers {

QString printfG15(double v);

}  // namespace platform::numbers
