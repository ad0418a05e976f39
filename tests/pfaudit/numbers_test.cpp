// The reading and the format that the review adds to the number module.
#include "platform/numbers/fixed.h"
#include "platform/numbers/leadingdigits.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>

namespace platform::numbers {
namespace {

// Reading stops at the first character that is neither an ASCII digit nor the first point. When
// nothing was read, the result is 0 and not a missing value, so "-5" and full-width digits both
// give 0.
TEST(ReadLeadingSingle, TakesTheLeadingDigitsWithOnePoint) {
    const std::pair<const char16_t *, float> cases[] = {
        {u"12.5", 12.5f},     {u"12.5.3", 12.5f}, {u".", 0},        {u"", 0},           {u".5", 0.5f},
        {u"5.", 5},           {u"-5", 0},         {u" 5", 0},       {u"5 ", 5},         {u"1,5", 1},
        {u"1e3", 1},          {u"１２", 0},       {u"abc", 0},      {u"0.25", 0.25f},   {u"007", 7},
        {u"123456789", 123456792.0f},  // the nearest Single
        {u"340282350000000000000000000000000000000", std::numeric_limits<float>::max()},
    };
    for (const auto &[text, value] : cases) {
        const auto v = readLeadingSingle(QString::fromUtf16(text));
        ASSERT_TRUE(v.has_value()) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(*v, value) << QString::fromUtf16(text).toStdString();
    }
}

TEST(ReadLeadingSingle, BeyondASingleIsNoValue) {
    // This is 2 to the power of 128, just past the largest Single.
    EXPECT_FALSE(readLeadingSingle(QStringLiteral("340282366920938463463374607431768211456")));
    EXPECT_FALSE(readLeadingSingle(QStringLiteral("1") + QString(400, QLatin1Char('0')) + QStringLiteral("x")));
    // Too small is no overflow: it reads 0.
    EXPECT_EQ(readLeadingSingle(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0.0f);
    // This value still fits a double and becomes 0 only as a Single; the 400 zeros above are too
    // small even for a double.
    EXPECT_EQ(readLeadingSingle(QStringLiteral("0.") + QString(60, QLatin1Char('0')) + QStringLiteral("1")), 0.0f);
}

// Rounding looks at the stored binary value: 0.125 is an exact tie and goes up to 0.13, while
// 1.005 is stored slightly below its decimal and gives 1.00. A negative value that rounds to zero
// loses its sign.
TEST(FixedFormat, RoundsTheExactValueHalfAwayFromZero) {
    const std::tuple<double, int, const char *> cases[] = {
        {0.125, 2, "0.13"}, {3.5 * 0.35, 2, "1.22"}, {1, 2, "1.00"},     {0.07, 2, "0.07"},
        {0, 2, "0.00"},     {-1.5, 1, "-1.5"},       {-0.001, 2, "0.00"}, {2.5, 0, "3"},
        {0.4, 0, "0"},      {123.456, 1, "123.5"},   {99.995, 2, "100.00"}, {1.005, 2, "1.00"}, {0.999, 2, "1.00"},
        {1e20, 2, "100000000000000000000.00"},
    };
    for (const auto &[v, places, text] : cases) EXPECT_EQ(fixedFormat(v, places), QLatin1String(text)) << v;
}

}  // namespace
}  // namespace platform::numbers
