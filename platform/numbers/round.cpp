#include "platform/numbers/round.h"

#include <cmath>

namespace platform::numbers {

double roundHalfEven(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(v * scale) / scale;  // the default rounding mode breaks ties to even
}

}  // namespace platform::numbers
