#include "estatecap/capacity.h"

#include "platform/numbers/general.h"
#include "platform/numbers/int16_even.h"
#include "platform/numbers/read.h"

#include <cmath>

namespace estatecap {

std::optional<Result> resultOf(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const QString shown = platform::numbers::generalFormat(value);
    const auto read = platform::numbers::readDouble(shown);  // the kept number is that of the text
    if (!read) return std::nullopt;
    const auto kept = platform::numbers::roundInt16HalfEven(*read);
    if (!kept) return std::nullopt;
    return Result{shown, *kept};
}

std::optional<Result> sumOf(std::initializer_list<std::int16_t> kept) {
    int sum = 0;
    for (std::int16_t k : kept) {  // every partial sum is a 16-bit number too
        sum += k;
        if (sum < -32768 || sum > 32767) return std::nullopt;
    }
    return Result{platform::numbers::generalFormat(sum), static_cast<std::int16_t>(sum)};
}

}  // namespace estatecap
