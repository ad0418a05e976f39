#pragma once
// The C runtime's atof: leading blanks skipped, then the longest leading part of the text
// that reads as a decimal number (sign, digits with at most one point, an exponent that has
// digits); a text that starts with no number gives 0. A magnitude beyond the double range
// gives an infinity of its sign, one below it zero.
#include <QString>

namespace platform::numbers {

double leadingDouble(const QString &text);

}  // namespace platform::numbers
