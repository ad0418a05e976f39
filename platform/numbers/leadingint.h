#pragma once
// The C runtime's atoi: leading blanks skipped, an optional sign, then the decimal digits up
// to the first other character; a text that starts with no digits gives 0. A value beyond
// the int range gives INT_MAX or INT_MIN, as the platform's runtime answers an overflow.
#include <QString>

namespace platform::numbers {

int leadingInt(const QString &text);

}  // namespace platform::numbers
