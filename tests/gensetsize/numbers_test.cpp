// The number reading and the general formats that the sizing window and its report use.
#include "platform/numbers/general.h"
#include "tests/gensetsize/print.h"
#include "platform/numbers/val.h"

#include <QString>
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>

namespace platform::numbers {
namespace {

// Each text is read by val and compared exactly. Blanks, tabs and line feeds are dropped even
// inside a number, so "1 E - 2" reads as 1E-2, which is 0.01, but a carriage return ends it:
// "12\r3" gives 12. An exponent without digits is ignored, so "3e+" stays 3.
TEST(Val, LeadingNumberWithBlanksTabsAndLineFeedsSkipped) {
    const std::pair<QString, double> cases[] = {
        {u"100"_qs, 100},      {u""_qs, 0},           {u"abc"_qs, 0},        {u"  16"_qs, 16},
        {u"1 0 0"_qs, 100},    {u"\t5\n0"_qs, 50},    {u"- 5"_qs, -5},       {u"+7.5"_qs, 7.5},
        {u".5"_qs, 0.5},       {u"-.25"_qs, -0.25},   {u"5."_qs, 5},         {u"."_qs, 0},
        {u"-"_qs, 0},          {u"1.2.3"_qs, 1.2},    {u"12kW"_qs, 12},      {u"5%"_qs, 5},
        {u"1e3"_qs, 1000},     {u"1 E - 2"_qs, 0.01}, {u"2.5E+1x"_qs, 25},   {u"3e"_qs, 3},
        {u"3e+"_qs, 3},        {u"3ex"_qs, 3},        {u"e5"_qs, 0},         {u"1,5"_qs, 1},
        {u"12\r3"_qs, 12},     {u"１２"_qs, 0},       {u"100.1"_qs, 100.1},  {u"-0"_qs, 0},
        {u"0.1"_qs, 0.1},      {u"1e-400"_qs, 0},     {u"0e99999"_qs, 0},
        {u"00000000000000000000000000000000000000000001.5"_qs, 1.5},
    };
    for (const auto &[text, v] : cases) {
        const std::optional<double> r = val(text);
        // An empty optional must stop the test here, because the next lines dereference it.
        ASSERT_TRUE(r) << text.toStdString();
        EXPECT_EQ(*r, v) << text.toStdString();
        // -0.0 == 0 holds, so the comparison above can't tell the two zeros apart; "-0" has to
        // come back with its sign bit clear.
        EXPECT_FALSE(std::signbit(*r) && *r == 0) << text.toStdString();
    }
}

// Overflow gives an empty optional, whereas underflow such as "1e-400" gives 0 in the test above.
// The very long exponent keeps its sign and size even though it fits no integer type.
TEST(Val, BeyondDoubleRangeIsNothing) {
    EXPECT_FALSE(val(u"1e400"_qs));
    EXPECT_FALSE(val(u"-1e400"_qs));
    EXPECT_FALSE(val(u"1.8e308"_qs));
    EXPECT_FALSE(val(u"0.001e99999999999999999999"_qs));
    EXPECT_EQ(val(u"1.7976931348623157e308"_qs), DBL_MAX);
}

// The report's rules: at most 15 (single: 7) significant digits, no trailing zeros, a zero
// before the point, the E form below 1E-04 and from 1E+15 (single: 1E+07).
TEST(GeneralFormat, DoublesAsTheReportPrintsThem) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double; cut to 15 digits it prints as 0.3. Negative
    // zero prints without a sign.
    const std::pair<double, const char16_t *> cases[] = {
        {100, u"100"},         {2.5, u"2.5"},           {0.8, u"0.8"},
        {0.3333, u"0.3333"},   {135.84, u"135.84"},     {0.82, u"0.82"},
        {140, u"140"},         {0, u"0"},               {-2.5, u"-2.5"},
        {3.5e-05, u"3.5E-05"}, {0.0001, u"0.0001"},     {0.00012345, u"0.00012345"},
        {1e15, u"1E+15"},      {999999999999999, u"999999999999999"},
        {123456789012345678.0, u"1.23456789012346E+17"}, {0.1 + 0.2, u"0.3"},
        {1.5e300, u"1.5E+300"}, {-0.0, u"0"},
        {842.04, u"842.04"},    {1.0 / 3, u"0.333333333333333"},
    };
    for (const auto &[v, text] : cases) EXPECT_EQ(generalFormat(v), QString::fromUtf16(text)) << v;
}

TEST(GeneralFormat, SinglesAsTheReportPrintsThem) {
    // 12345678 has eight digits, so rounding to seven gives 1.234568E+07, while 1234567 still fits
    // the plain form.
    const std::pair<float, const char16_t *> cases[] = {
        {0.05f, u"0.05"},         {3.5e-05f, u"3.5E-05"},    {0.1f, u"0.1"},
        {0.0001f, u"0.0001"},     {1234567.0f, u"1234567"},  {1e7f, u"1E+07"},
        {12345678.0f, u"1.234568E+07"}, {0.000259f, u"0.000259"}, {5.2027026e-06f, u"5.202703E-06"},
    };
    for (const auto &[v, text] : cases) EXPECT_EQ(generalFormatSingle(v), QString::fromUtf16(text)) << v;
}

}  // namespace
}  // namespace platform::numbers
