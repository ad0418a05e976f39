#include "platform/numbers/int16_even.h"

#include <cmath>

namespace platform::numbers {

std::optional<std::int16_t> roundInt16HalfEven(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding mode breaks ties to even
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

}  // namespace platform::numbers
