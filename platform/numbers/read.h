#pragma once
// Readings of a decimal number from a box's text. The whole text, blanks around it allowed,
// must be one number: an optional sign, digits with at most one point, an optional exponent.
#include <QString>
#include <optional>

namespace platform::numbers {

std::optional<double> readDouble(const QString &text);
// The decimal text rounded once, directly to single precision.
std::optional<float> readSingle(const QString &text);

}  // namespace platform::numbers
