#pragma once
// The forms runtime's general number format: no digit grouping, no trailing zeros, a "0"
// before the point of a fraction, "." as separator; the exponent form with "E", a sign and
// at least two digits when the decimal exponent is below -4 or reaches the digit count.
#include <QString>

namespace platform::numbers {

QString generalFormat(double v);        // up to 15 significant digits
QString generalFormatSingle(float v);   // up to 7 significant digits

}  // namespace platform::numbers
