/*
 * Reads the number at the start of a text and ignores the rest. The scan collects sign, digits,
 * point and a complete exponent into an ASCII string, which from_chars converts without its sign;
 * the sign is applied at the end. When the value is out of range, orderOfMagnitude() works on the
 * same string to decide between infinity and zero.
 */
#include "platform/numbers/leading_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform::numbers {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Decimal exponent of the first significant digit (0.x = 0, x.y = 1), for a number text that
// from_chars found outside the double range: positive means too large, otherwise too small.
long long orderOfMagnitude(const std::string &s) {
    const size_t sign = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    const size_t e = s.find('e');
    // The mantissa alone, without sign and exponent. When there is no exponent, e is npos and
    // substr takes everything to the end.
    const std::string mantissa = s.substr(sign, e == std::string::npos ? e : e - sign);
    const size_t dot = mantissa.find('.');
    const std::string whole = mantissa.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : mantissa.substr(dot + 1);
    long long order = 0;
    const size_t lead = whole.find_first_not_of('0');
    // Zeros right after the point count downwards: "0.001" gives -2, while "123" gives 3 by the
    // line above. The min covers a fraction without a nonzero digit, where the search returns
    // npos.
    if (lead != std::string::npos) order = static_cast<long long>(whole.size() - lead);
    else order = -static_cast<long long>(std::min(fraction.find_first_not_of('0'), fraction.size()));
    long long exponent = 0;
    if (e != std::string::npos) {
        size_t j = e + 1;
        const bool minus = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        // Capped at 1,000,000,000 in each step, so an exponent of any length cannot overflow the
        // sum.
        for (; j < s.size(); ++j) exponent = std::min(exponent * 10 + (s[j] - '0'), 1'000'000'000LL);
        if (minus) exponent = -exponent;
    }
    return order + exponent;
}

}  // namespace

double readLeadingDecimal(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    std::string s;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) s += char(text[i++].unicode());
    bool point = false;
    int digits = 0;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) ++digits;
        else if (text[i] == QLatin1Char('.') && !point) point = true;
        else break;
        s += char(text[i].unicode());
    }
    // Past this point s holds at least one digit, so reading s[0] below is valid.
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < text.size() && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) e += char(text[j++].unicode());
        const qsizetype start = j;
        while (j < text.size() && isDigit(text[j])) e += char(text[j++].unicode());
        // An exponent without digits is dropped: "5e" and "5e-" read 5.
        if (j > start) s += e;
    }
    const bool negative = s[0] == '-';
    const size_t from = (s[0] == '+' || s[0] == '-') ? 1 : 0;  // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data() + from, s.data() + s.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Out-of-range values lie hundreds of orders away from 1, so the sign is enough: "123e400"
        // gives 403 and infinity, "0.001e-400" gives -402 and zero.
        const bool large = orderOfMagnitude(s) > 0;
        v = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -v : v;
}

}  // namespace platform::numbers
