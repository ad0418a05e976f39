#include "platform/numbers/read.h"

#include "platform/numbers/leading.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::numbers {
namespace {

// A text without blanks around it in ASCII, or nothing when it is no number.
std::optional<std::string> numberText(const QString &t) {
    std::string s;
    for (QChar c : t) {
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
        if (j == digits) return std::nullopt;
        i = j;
    }
    if (i != s.size()) return std::nullopt;
    if (s[0] == '+') s.erase(0, 1);  // from_chars takes no plus sign
    return s;
}

template <typename T>
Reading<T> reading(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {0, ReadFault::Empty};
    const auto s = numberText(t);
    if (!s) return {0, ReadFault::NoNumber};
    T v{};
    const auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value open here. Read as a double by the C runtime, the number
        // is an infinity or 0, or lies beyond the single range: either end is far from 1.
        return {0, std::fabs(leadingDouble(QString::fromLatin1(*s))) > 1 ? ReadFault::TooLarge : ReadFault::TooSmall};
    }
    if (ec != std::errc() || end != s->data() + s->size()) return {0, ReadFault::NoNumber};
    return {v, ReadFault::None};
}

template <typename T>
std::optional<T> valueOf(const Reading<T> &r) {
    if (r.fault != ReadFault::None) return std::nullopt;
    return r.value;
}

}  // namespace

Reading<double> doubleReading(const QString &text) { return reading<double>(text); }

Reading<float> singleReading(const QString &text) { return reading<float>(text); }

std::optional<double> readDouble(const QString &text) { return valueOf(reading<double>(text)); }

std::optional<float> readSingle(const QString &text) { return valueOf(reading<float>(text)); }

}  // namespace platform::numbers
