/*
 * Reads a leading whole number into a 64-bit value and clamps it to the int range at the end.
 */
#include "platform/numbers/leadingint.h"

#include "platform/charclass.h"

#include <climits>

namespace platform::numbers {

int leadingInt(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // Accumulate towards the sign's side so that INT_MIN itself reads.
    long long v = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        // Stopping just past 2147483648 keeps v from overflowing on long digit runs; that value
        // itself must pass, being the magnitude of INT_MIN.
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) return v > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-v);
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

}  // namespace platform::numbers
