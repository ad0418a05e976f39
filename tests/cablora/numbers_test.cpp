/*
 * Checks three number helpers against tables of inputs and results: reading the number at the
 * start of a text, formatting with a fixed count of decimals, and rounding to a 16-bit integer.
 * The loops stream the input into the failure message, so a failing row names itself.
 */
#include "platform/numbers/fixed.h"
#include "platform/numbers/int16_even.h"
#include "platform/numbers/leading.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::numbers;

TEST(LeadingDecimal, ReadsUpToTheFirstOtherCharacter) {
    const std::pair<const char *, double> cases[] = {
        {"5", 5},         {"5%", 5},          {"", 0},        {"abc", 0},     {"  3.2倍", 3.2}, {"\t-1.5x", -1.5},
        {"+2", 2},        {".5", 0.5},        {"5.", 5},      {"1.2.3", 1.2}, {"2e3", 2000},    {"2E-1m", 0.2},
        {"2e", 2},        {"2e+", 2},         {"-", 0},       {".", 0},       {"- 1", 0},       {"1 2", 1},
        {"1e-400", 0},    {"0.0000e999", 0},  {"x5", 0}};
    for (const auto &[text, value] : cases)
        EXPECT_EQ(leadingDouble(QString::fromUtf8(text)), value) << text;
    EXPECT_EQ(leadingDouble(QStringLiteral("1e400")), INFINITY);
    EXPECT_EQ(leadingDouble(QStringLiteral("-1e400")), -INFINITY);
    // The limit applies to the finished number: 0.001e310 is 1e307 and stays finite.
    EXPECT_EQ(leadingDouble(QStringLiteral("0.001e310")), 1e307);
}

TEST(FixedTwoDecimals, RoundsTheExactValueHalfAwayFromZero) {
    // The stored binary value decides, not the decimal one in the source: 1.225 is held slightly
    // above the tie and gives 1.23, while 3.5 * 0.35 comes out slightly below and gives 1.22.
    const std::pair<double, const char *> cases[] = {
        {0, "0.00"},      {-0.0, "0.00"},   {3.14159, "3.14"}, {240, "240.00"},  {1, "1.00"},
        {0.05, "0.05"},   {0.005, "0.01"},  {0.125, "0.13"},   {1.225, "1.23"},  {3.5 * 0.35, "1.22"},
        {-1.5, "-1.50"},  {-0.001, "0.00"}, {-0.005, "-0.01"}, {9.999, "10.00"}, {12345678.9, "12345678.90"},
        {0.994999, "0.99"}, {1e20, "100000000000000000000.00"}};
    for (const auto &[v, text] : cases) EXPECT_EQ(fixedFormat(v, 2).toStdString(), text) << v;
}

TEST(Int16HalfEven, RoundsTiesToEvenWithinRange) {
    const std::pair<double, int> cases[] = {{10.5, 10}, {11.5, 12}, {52.5, 52}, {187.5, 188}, {-2.5, -2},
                                            {0.49, 0},  {32767, 32767}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto &[v, n] : cases) EXPECT_EQ(roundInt16HalfEven(v), n) << v;
    // The range applies to the rounded result: -32768.5 goes to the even -32768 and fits, while
    // 32767.5 goes to 32768 and gives no value.
    for (double v : {32767.5, 32768.0, -32768.6, -40000.0, 1e300, static_cast<double>(NAN), static_cast<double>(INFINITY)})
        EXPECT_FALSE(roundInt16HalfEven(v)) << v;
}
