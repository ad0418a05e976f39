// The number formats and readings of the dialog framework and the C runtime.
#include "platform/dialogs/dialogunits.h"
#include "platform/numbers/general.h"
#include "platform/numbers/leading.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/printf_g15.h"
#include "platform/numbers/readint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::numbers {
namespace {

// One row of the fixedFormat and printfG15 tables. The value is the double nearest to the literal,
// so the expected text is the rounding of that binary number and can differ from rounding the
// decimal by hand.
struct Format {
    double value;
    const char *text;
};

class Fixed2 : public ::testing::TestWithParam<Format> {};
TEST_P(Fixed2, WritesTheExactValueRounded) {
    EXPECT_EQ(fixedFormat(GetParam().value, 2).toStdString(), GetParam().text);
}
// 0.125 is exact in binary, so it is a true tie and goes away from zero to 0.13, as -0.125 goes to
// -0.13. 2.675 is stored a little below its decimal and gives 2.67, while 0.005 is stored a little
// above and gives 0.01. A negative value that rounds to zero loses its sign, so -0.001 gives 0.00.
INSTANTIATE_TEST_SUITE_P(Values, Fixed2,
                         ::testing::Values(Format{0.125, "0.13"}, Format{3.5 * 0.35, "1.22"}, Format{0, "0.00"},
                                           Format{1.5, "1.50"}, Format{80, "80.00"}, Format{2.675, "2.67"},
                                           Format{0.005, "0.01"}, Format{0.995, "0.99"}, Format{9.995, "9.99"},
                                           Format{99.999, "100.00"}, Format{-1.005, "-1.00"}, Format{-0.125, "-0.13"},
                                           Format{-0.001, "0.00"}, Format{-0.0, "0.00"}, Format{0.38, "0.38"},
                                           Format{1e20, "100000000000000000000.00"}));

class PrintfG15 : public ::testing::TestWithParam<Format> {};
TEST_P(PrintfG15, WritesFifteenDigits) { EXPECT_EQ(printfG15(GetParam().value).toStdString(), GetParam().text); }
INSTANTIATE_TEST_SUITE_P(Values, PrintfG15,
                         ::testing::Values(Format{1.0, "1"}, Format{0.38, "0.38"}, Format{0, "0"}, Format{-0.0, "0"},
                                           Format{0.1 + 0.2, "0.3"}, Format{1.0 / 3, "0.333333333333333"},
                                           Format{2.0 / 3, "0.666666666666667"}, Format{-2.5, "-2.5"},
                                           Format{151.93, "151.93"}, Format{123456789012345, "123456789012345"},
                                           Format{1e15, "1e+015"}, Format{1234567890123456, "1.23456789012346e+015"},
                                           Format{999999999999999.9, "1e+015"}, Format{0.0001, "0.0001"},
                                           Format{0.00001, "1e-005"}, Format{2.5e-7, "2.5e-007"},
                                           Format{1e300, "1e+300"}, Format{0.3 - 0.1 - 0.1 - 0.1, "-2.77555756156289e-017"}));

TEST(GeneralFormat, WritesZeroAsZero) { EXPECT_EQ(generalFormat(0.0).toStdString(), "0"); }

struct Leading {
    const char16_t *text;
    double value;
};
class LeadingDouble : public ::testing::TestWithParam<Leading> {};
TEST_P(LeadingDouble, ReadsTheLongestLeadingNumber) {
    // Compared for equality without a tolerance, so the reading must give the same double as the
    // compiler gives for the literal.
    EXPECT_EQ(leadingDouble(QString::fromUtf16(GetParam().text)), GetParam().value);
}
// An exponent without digits is not part of the number, so "1e" and "1e+" read 1. Leading blanks
// are skipped but other text is not, so "伏0.38" reads 0. Underflow gives 0 here; overflow has its
// own test.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingDouble,
                         ::testing::Values(Leading{u"0.38", 0.38}, Leading{u"0.22kV", 0.22}, Leading{u"  12abc", 12},
                                           Leading{u"\t-.5", -0.5}, Leading{u"+3", 3}, Leading{u"5.", 5},
                                           Leading{u"1e5x", 1e5}, Leading{u"1e", 1}, Leading{u"1e+", 1},
                                           Leading{u"2E-2", 0.02}, Leading{u"", 0}, Leading{u"abc", 0},
                                           Leading{u".", 0}, Leading{u"-", 0}, Leading{u"伏0.38", 0},
                                           Leading{u"1e-999", 0}, Leading{u"1.2.3", 1.2}));

TEST(LeadingDouble, OverflowGivesAnInfinityOfItsSign) {
    EXPECT_EQ(leadingDouble(QStringLiteral("1e999")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingDouble(QStringLiteral("-1e999")), -std::numeric_limits<double>::infinity());
}

struct IntCase {
    const char16_t *text;
    // Empty means that the text is no int; it keeps "" apart from "0", which reads as the value 0.
    std::optional<int> value;
};
class ReadInt : public ::testing::TestWithParam<IntCase> {};
TEST_P(ReadInt, ReadsAWholeInteger) { EXPECT_EQ(readInt(QString::fromUtf16(GetParam().text)), GetParam().value); }
// Blanks around the number are accepted, a second sign is not. 2147483648 is one beyond the
// largest int and is refused, not clamped. The full-width "３" does not count as a digit.
INSTANTIATE_TEST_SUITE_P(Texts, ReadInt,
                         ::testing::Values(IntCase{u"3", 3}, IntCase{u" 3 ", 3}, IntCase{u"-2", -2}, IntCase{u"+2", 2},
                                           IntCase{u"0", 0}, IntCase{u"2147483647", 2147483647},
                                           IntCase{u"2147483648", std::nullopt}, IntCase{u"1.5", std::nullopt},
                                           IntCase{u"", std::nullopt}, IntCase{u"  ", std::nullopt},
                                           IntCase{u"3a", std::nullopt}, IntCase{u"+-3", std::nullopt},
                                           IntCase{u"1e3", std::nullopt}, IntCase{u"３", std::nullopt}));

}  // namespace
}  // namespace platform::numbers

namespace platform::dialogs {
namespace {

TEST(DialogUnits, MapEachValueRoundedWithTheBaseUnits) {
    const BaseUnits u{6, 12};
    EXPECT_EQ(mapDialogSize(u, 264, 229), QSize(396, 344));  // 343.5 rounds up
    EXPECT_EQ(mapDialogRect(u, 62, 6, 29, 16), QRect(93, 9, 44, 24));
    EXPECT_EQ(mapDialogRect(u, 91, 93, 10, 14), QRect(137, 140, 15, 21));
    const BaseUnits v{7, 13};
    // Width and height are rounded by themselves, not taken from a mapped right or bottom edge:
    // 1*7/4 = 1.75 gives x 2 and 2*7/4 = 3.5 gives width 4, whereas the edge 3*7/4 = 5.25 would
    // give 5 - 2 = 3.
    EXPECT_EQ(mapDialogRect(v, 1, 1, 2, 3), QRect(2, 2, 4, 5));
}

}  // namespace
}  // namespace platform::dialogs
