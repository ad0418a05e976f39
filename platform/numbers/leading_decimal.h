#pragma once
// The leading number of a text: leading blanks skipped, then an optional sign, digits with at
// most one point and an optional exponent, read up to the first other character ("5%" gives 5).
// A text that begins with no number gives 0. A number beyond the range of a double gives an
// infinity of its sign, one too small for it gives 0.
#include <QString>

namespace platform::numbers {

double readLeadingDecimal(const QString &text);

}  // namespace platform::numbers
