/*
 * Checks number formatting, rounding and reading against fixed expected results. The format and
 * read tables run one test per row through GoogleTest's value parameters, while single precision
 * and rounding have plain tests. Results are compared exactly, without tolerance, so a difference
 * in the last bit or digit fails.
 */
#include "platform/numbers/general.h"
#include "platform/numbers/read.h"
#include "platform/numbers/round.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace platform::numbers;

struct GeneralCase {
    double value;
    const char *text;
};

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

// Converted to std::string so that the comparison is by content and a failure prints readable
// text.
TEST_P(GeneralFormat, Double) { EXPECT_EQ(generalFormat(GetParam().value).toStdString(), GetParam().text); }

// The rows sit on both sides of each switch of notation. Plain digits are used for decimal
// exponents from -4 to 14, and E notation outside that, with a sign and at least two exponent
// digits. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    testing::Values(GeneralCase{0, "0"}, GeneralCase{-0.0, "0"}, GeneralCase{1, "1"}, GeneralCase{0.38, "0.38"},
                    GeneralCase{4.8, "4.8"}, GeneralCase{2.5, "2.5"}, GeneralCase{-135.84, "-135.84"},
                    GeneralCase{32.0 / 3.0, "10.6666666666667"},   // 15 significant digits, last rounded up
                    GeneralCase{0.1 + 0.2, "0.3"},                 // 0.30000000000000004 beyond 15 digits
                    GeneralCase{123456789012345.0, "123456789012345"},
                    GeneralCase{999999999999999.0, "999999999999999"},
                    GeneralCase{1e15, "1E+15"},                    // exponent reaches 15
                    GeneralCase{9999999999999999.0, "1E+16"},     // rounds up into the next decade
                    GeneralCase{1.5e20, "1.5E+20"}, GeneralCase{0.0001, "0.0001"},
                    GeneralCase{0.00012345, "0.00012345"}, GeneralCase{3.5e-5, "3.5E-05"},  // below -4
                    GeneralCase{-2e-100, "-2E-100"}, GeneralCase{0.0451, "0.0451"}));

TEST(GeneralFormat, SingleKeepsSevenDigits) {
    EXPECT_EQ(generalFormatSingle(0.05f), "0.05");
    EXPECT_EQ(generalFormatSingle(3.5e-5f), "3.5E-05");
    EXPECT_EQ(generalFormatSingle(0.1f), "0.1");           // 0.100000001490116 as a double
    EXPECT_EQ(generalFormatSingle(1234567.0f), "1234567");
    // Seven digits of 12345678 are 1.234567|8, so the last one rounds up to 8.
    EXPECT_EQ(generalFormatSingle(12345678.0f), "1.234568E+07");  // exponent reaches 7
    EXPECT_EQ(generalFormatSingle(2.0f / 3.0f), "0.6666667");
    // Widening to double first brings out the single's own error within 15 digits, which is why
    // singles have a separate function.
    EXPECT_EQ(generalFormat(static_cast<double>(0.1f)), "0.100000001490116");
}

// The value is scaled by a power of ten, rounded to a whole number and scaled back. For example,
// 0.00125 with 4 decimals becomes 12.5, then 12, then 0.0012.
TEST(RoundHalfEven, FourDecimals) {
    EXPECT_EQ(roundHalfEven(0.08395, 4), 0.084);          // 839.5 after scaling: tie to even
    EXPECT_EQ(roundHalfEven(0.00125, 4), 0.0012);         // 12.5 after scaling: tie to even
    EXPECT_EQ(roundHalfEven(0.00135, 4), 0.0014);         // 13.5: tie to even, upwards
    EXPECT_EQ(roundHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(roundHalfEven(3.5, 0), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5, 0), -2.0);
    // No tie here: 451.48 simply goes to 451.
    EXPECT_EQ(roundHalfEven(0.045148, 4), 0.0451);
}

// For a row with ok false, value is not looked at.
struct ReadCase {
    const char *text;
    bool ok;
    double value;
};

class Read : public testing::TestWithParam<ReadCase> {};

TEST_P(Read, Double) {
    const auto v = readDouble(QString::fromUtf8(GetParam().text));
    // ASSERT ends the test on a mismatch, and the streamed text tells which row failed.
    ASSERT_EQ(v.has_value(), GetParam().ok) << GetParam().text;
    if (v) {
        EXPECT_EQ(*v, GetParam().value);
    }
}

// Outer spaces, a sign and a missing digit group on one side of the point are accepted. Text that
// is only partly a number is refused as a whole, and so is 1e999, which is too large for a double
// and does not become infinity.
INSTANTIATE_TEST_SUITE_P(
    Table, Read,
    testing::Values(ReadCase{"12", true, 12}, ReadCase{" 12.5 ", true, 12.5}, ReadCase{"-3", true, -3},
                    ReadCase{"+3", true, 3}, ReadCase{".5", true, 0.5}, ReadCase{"5.", true, 5},
                    ReadCase{"1e3", true, 1000}, ReadCase{"2.5E-2", true, 0.025}, ReadCase{"", false, 0},
                    ReadCase{"   ", false, 0}, ReadCase{".", false, 0}, ReadCase{"1.2.3", false, 0},
                    ReadCase{"12a", false, 0}, ReadCase{"1e", false, 0}, ReadCase{"1,5", false, 0},
                    ReadCase{"１２", false, 0},  // full-width digits
                    ReadCase{"1e999", false, 0}, ReadCase{"nan", false, 0}, ReadCase{"inf", false, 0}));

// Going through a double would round twice and could end on a different single.
TEST(Read, SingleRoundsTheDecimalOnce) {
    EXPECT_EQ(readSingle(QStringLiteral("0.1")), 0.1f);
    EXPECT_EQ(readSingle(QStringLiteral("50.2")), 50.2f);
    // 16777217 lies halfway between two singles; read directly it goes to the even one.
    EXPECT_EQ(readSingle(QStringLiteral("16777217")), 16777216.0f);
    EXPECT_FALSE(readSingle(QStringLiteral("1e39")).has_value());  // beyond single range
    // Just below the largest single, about 3.4028e38, so it must still be read.
    EXPECT_EQ(readSingle(QStringLiteral("3.4e38")), 3.4e38f);
}
