/*
 * Reads a text that must be one complete number, as double or float. numberText() checks the form
 * and yields clean ASCII, and read() converts it; either step can refuse, which gives an empty
 * result.
 */
#include "platform/numbers/read.h"

#include <charconv>
#include <cmath>

namespace platform::numbers {
namespace {

// The text without its surrounding blanks, ASCII only, or nothing when it is no number.
std::optional<std::string> numberText(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::string s;
    for (QChar c : t) {
        // Must come before the cast to char, which would cut a wider character down to some other
        // one.
        if (c.unicode() > 127) return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t mantissa = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') ++mantissa;
        else if (s[i] == '.' && !point) point = true;
        else break;
    }
    if (mantissa == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t digits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        // An exponent mark needs digits, so "2e" is refused as a whole rather than read as 2.
        if (j == digits) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    if (s[0] == '+') s.erase(0, 1);  // from_chars takes no plus sign
    return s;
}

// Converting straight to T keeps float input from being rounded twice, first to double and then to
// float.
template <typename T>
std::optional<T> read(const QString &text) {
    const auto s = numberText(text);
    if (!s) return std::nullopt;
    T v{};
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    // Values out of range are refused in both directions, so "1e999" and "1e-999" both give
    // nothing.
    if (ec != std::errc() || end != s->data() + s->size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> readDouble(const QString &text) { return read<double>(text); }

std::optional<float> readSingle(const QString &text) { return read<float>(text); }

}  // namespace platform::numbers
