#pragma once
// A value as a 16-bit whole number: rounded to the nearest whole number, halves to the even
// neighbour (10.5 gives 10, 11.5 gives 12); nothing when the result lies outside -32768 to
// 32767 or the value is not finite.
#include <cstdint>
#include <optional>

namespace platform::numbers {

std::optional<std::int16_t> roundInt16HalfEven(double v);

}  // namespace platform::numbers
