/*
 * Reads a text that must be one complete int, leaving digits and range to from_chars.
 */
#include "platform/numbers/readint.h"

#include <charconv>
#include <string>

namespace platform::numbers {

std::optional<int> readInt(const QString &text) {
    const QString t = text.trimmed();
    std::string s;
    for (QChar c : t) {
        if (c.unicode() > 127) return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    if (!s.empty() && s[0] == '+') s.erase(0, 1);  // from_chars takes only a minus sign
    // Looks at t again because the plus is already gone from s: "+-5" has become "-5" and would
    // otherwise read as -5.
    if (s.empty() || (s[0] == '+') || (s[0] == '-' && t.startsWith(u'+'))) return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace platform::numbers
