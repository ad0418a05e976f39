#include "platform/numbers/leadingdigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::numbers {

std::optional<float> readLeadingSingle(const QString &text) {
    std::string run;
    bool point = false, digit = false, wholeDigit = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            digit = true;
            if (!point && u != u'0') wholeDigit = true;
        } else if (u == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        run.push_back(static_cast<char>(u));
    }
    if (!digit) return 0.0f;
    double v = 0;
    const auto [end, ec] = std::from_chars(run.data(), run.data() + run.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Without an exponent only a long whole part overflows; a long run of zeros after
        // the point underflows, and that reads 0.
        if (wholeDigit) return std::nullopt;
        return 0.0f;
    }
    if (ec != std::errc() || end != run.data() + run.size()) return std::nullopt;
    const float single = static_cast<float>(v);
    if (std::isinf(single)) return std::nullopt;
    return single;
}

}  // namespace platform::numbers
