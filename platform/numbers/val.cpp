#include "platform/numbers/val.h"

#include "platform/charclass.h"

#include <charconv>
#include <string>

namespace platform::numbers {
namespace {

bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// The characters of the leading number, skipped ones removed.
struct Scan {
    std::string mantissa;  // sign, digits and point
    std::string exponent;  // sign and digits, empty without an exponent
    bool hasDigits = false;
};

Scan scan(const QString &text) {
    std::u16string s;
    for (QChar c : text)
        if (!skipped(c.unicode())) s.push_back(c.unicode());
    Scan r;
    size_t i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') r.mantissa.push_back('-');
        ++i;
    }
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            r.mantissa.push_back(static_cast<char>(s[i]));
            r.hasDigits = true;
        } else if (s[i] == u'.' && !point) {
            r.mantissa.push_back('.');
            point = true;
        } else {
            break;
        }
    }
    if (r.hasDigits && i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        size_t j = i + 1;
        std::string e;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            if (s[j] == u'-') e.push_back('-');
            ++j;
        }
        const size_t first = j;
        for (; j < s.size() && isDigit(s[j]); ++j) e.push_back(static_cast<char>(s[j]));
        if (j > first) r.exponent = e;
    }
    return r;
}

// The decimal exponent of the first significant digit, plus one, saturated: positive for
// values of 1 and more. Used only to tell an overflow from an underflow.
long long magnitude(const Scan &r) {
    long long m = 0;
    bool seenPoint = false, significant = false;
    for (char c : r.mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0' && !significant) significant = true;
            // Counts whole digits from the first nonzero one, so "0123" gives 3. The next line
            // subtracts the zeros after the point, so "0.05" gives -1.
            if (!seenPoint && significant) ++m;
            if (seenPoint && !significant) --m;
        }
    }
    long long e = 0;
    for (char c : r.exponent)
        if (c >= '0' && c <= '9' && e < 1000000000) e = e * 10 + (c - '0');
    if (!r.exponent.empty() && r.exponent[0] == '-') e = -e;
    return m + e;
}

}  // namespace

std::optional<double> val(const QString &text) {
    const Scan r = scan(text);
    if (!r.hasDigits) return 0.0;
    const std::string number = r.exponent.empty() ? r.mantissa : r.mantissa + "e" + r.exponent;
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // The sum with the exponent decides: "1e400" gives 401, an overflow, and "0.05e-400" gives
        // -401, which reads 0.
        if (magnitude(r) > 0) return std::nullopt;
        return 0.0;
    }
    if (ec != std::errc() || end != number.data() + number.size()) return 0.0;
    // The comparison also holds for -0.0, so "-0" comes back as plain 0.
    return v == 0 ? 0.0 : v;  // no negative zero
}

}  // namespace platform::numbers
