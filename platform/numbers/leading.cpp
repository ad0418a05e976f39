/*
 * Reads the number at the start of a text in two steps: a scan copies the characters that belong
 * to it into a narrow string, then from_chars converts that string. Whatever follows the number is
 * ignored.
 */
#include "platform/numbers/leading.h"

#include "platform/charclass.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace platform::numbers {

double leadingDouble(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // A plus is skipped without being copied, since from_chars does not accept one.
        if (text[i] == u'-') number.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            ++mantissaDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number.push_back(static_cast<char>(c.unicode()));
    }
    // A lone sign or point ends here, so from_chars is never given a string without digits.
    if (mantissaDigits == 0) return 0.0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        // Collected apart and joined only once a digit follows: "2e+3" reads 2000, while "2e+"
        // reads 2.
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) exponent.push_back(static_cast<char>(text[j++].unicode()));
        const qsizetype digits = j;
        while (j < text.size() && isDigit(text[j])) exponent.push_back(static_cast<char>(text[j++].unicode()));
        if (j > digits) number += exponent;
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value open here; the C library's reading, in the C locale,
        // gives the infinity or the zero of the sign.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        // The locale is created once and kept for later calls.
        return strtod_l(number.c_str(), nullptr, c);
    }
    return v;
}

}  // namespace platform::numbers
