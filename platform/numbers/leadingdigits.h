#pragma once
// The reading of a box that takes the number at the start of its text: the longest leading
// run of ASCII digits with at most one point (either side of the point may be empty); no
// sign, blank or exponent belongs to it, and the text after the run is ignored. A text that
// does not start with such a run reads 0: "12.5.3" reads 12.5, "." and "" read 0.
#include <QString>
#include <optional>

namespace platform::numbers {

// The run read as a double and then converted to single precision; nullopt when the value
// lies beyond the range of a Single. A value too small for a Single reads 0 or a subnormal.
std::optional<float> readLeadingSingle(const QString &text);

}  // namespace platform::numbers
