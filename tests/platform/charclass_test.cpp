// The shared character classes: exactly the C locale's blanks and ASCII digits, whatever the
// character type, so no wide character is narrowed into an ASCII one on the way.
#include "platform/charclass.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CharClass, BlanksAreSpaceAndTabToCarriageReturn) {
    for (char16_t c : {u' ', u'\t', u'\n', u'\v', u'\f', u'\r'}) EXPECT_TRUE(isBlank(QChar(c))) << int(c);
    for (char16_t c : {u'\b', u'\x0e', u'\0', u'\x85', u'\xa0', u'\u3000', u'\u0120', u'\u0109'})
        EXPECT_FALSE(isBlank(QChar(c))) << int(c);
}

TEST(CharClass, DigitsAreAsciiZeroToNine) {
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_TRUE(isDigit(c));
        EXPECT_TRUE(isDigit(char16_t(c)));
        EXPECT_TRUE(isDigit(QChar(char16_t(c))));
    }
    for (char c : {'/', ':', ' ', '\xb0', '\xb9'}) EXPECT_FALSE(isDigit(c)) << int(c);
    // U+0130 and U+FF10 end in the byte of '0'; U+0660 is an Arabic-Indic zero.
    for (char16_t c : {u'/', u':', u'\u0130', u'\u0139', u'\uff10', u'\u0660'}) {
        EXPECT_FALSE(isDigit(c)) << int(c);
        EXPECT_FALSE(isDigit(QChar(c))) << int(c);
    }
}

}  // namespace
}  // namespace platform
