#pragma once
// The character classes of the C runtime's "C" locale that the readings, the parsers and
// the boxes' checks share: isspace's blanks (space, tab, line feed, vertical tab, form feed,
// carriage return) and isdigit's ASCII digits.
#include <QChar>

namespace platform {

constexpr bool isBlank(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isDigit(QChar c) { return isDigit(c.unicode()); }

}  // namespace platform
