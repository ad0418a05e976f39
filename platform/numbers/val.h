#pragma once
// The forms runtime's Val: the number that a text begins with. Blanks, tabs and line feeds
// are skipped wherever they stand; then an optional sign, digits with at most one point and
// an optional exponent ("E" or "e", an optional sign, digits) are read up to the first other
// character. A text that begins with no number reads as 0; an exponent letter without digits
// after it ends the number before the letter.
#include <QString>
#include <optional>

namespace platform::numbers {

// Nothing when the number lies beyond double range (the runtime raises an overflow there);
// a number too small for a double reads as 0.
std::optional<double> val(const QString &text);

}  // namespace platform::numbers
