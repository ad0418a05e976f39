/*
 * Checks the strike calculation and the city table without a window. Results are mostly compared
 * as the text generalFormat makes of them, so rounding and dropped zeros are tested together with
 * the arithmetic.
 */
#include "platform/numbers/general.h"
#include "tessel1/strikes.h"

#include <gtest/gtest.h>

using tessel1::expectedStrikes;

// One row of inputs with the exact text expected for them.
struct StrikeCase {
    float length, width, height, days, k;
    const char *shown;
};

class Strikes : public testing::TestWithParam<StrikeCase> {};

TEST_P(Strikes, ShowsRoundedN) {
    const StrikeCase &c = GetParam();
    EXPECT_EQ(platform::numbers::generalFormat(expectedStrikes(c.length, c.width, c.height, c.days, c.k)).toStdString(),
              c.shown);
}

// The last two rows show that zero input is calculated, not refused: a 10 × 10 × 10 building with
// 0 days gives plain "0", without decimals.
INSTANTIATE_TEST_SUITE_P(Table, Strikes,
                         testing::Values(StrikeCase{60, 20, 30, 25, 1.0f, "0.0451"},   // low building
                                         StrikeCase{60, 20, 120, 25, 1.0f, "0.1034"},  // 100 m or more
                                         StrikeCase{30, 12, 18, 38, 2.0f, "0.084"},    // 0.0840, no trailing zero
                                         StrikeCase{60, 20, 30, 25, 1.2f, "0.0542"},   // k typed, not in the list
                                         // 3.1415926 × H before 200 − H: 0.7381 when H × (200 − H) is single
                                         StrikeCase{200.4f, 37.8f, 20.7f, 143.6f, 1.0f, "0.738"},
                                         StrikeCase{0, 0, 0, 0, 1.0f, "0"},
                                         StrikeCase{10, 10, 10, 0, 1.0f, "0"}));

TEST(Strikes, BothFormulasMeetAtOneHundredMetres) {
    // Just below 100 m the first formula applies; at 100 m the second gives the same area.
    const double below = expectedStrikes(60, 20, 99.999f, 40, 1.0f);
    const double at = expectedStrikes(60, 20, 100, 40, 1.0f);
    // The tolerance is just over 0.0001, so the two results may differ by one step in the fourth
    // decimal.
    EXPECT_NEAR(below, at, 0.00011);
    EXPECT_EQ(platform::numbers::generalFormat(at).toStdString(), "0.1411");
}

TEST(CityTable, ChoosesExactNames) {
    // The form test expects the same count of 22 in Combo1, so adding a city changes both.
    EXPECT_EQ(tessel1::kCities.size(), 22u);
    EXPECT_EQ(tessel1::thunderDaysOf(QStringLiteral("贵阳")).toStdString(), "50.2");
    EXPECT_EQ(tessel1::thunderDaysOf(QStringLiteral("广州")).toStdString(), "90");
    EXPECT_EQ(tessel1::thunderDaysOf(QStringLiteral("湛江")).toStdString(), "90");
    // Names are not trimmed: one trailing space makes 贵阳 unknown. An unknown name gives a null
    // string, which QString keeps distinct from an empty one.
    EXPECT_TRUE(tessel1::thunderDaysOf(QStringLiteral("贵阳 ")).isNull());
    EXPECT_TRUE(tessel1::thunderDaysOf(QStringLiteral("成都")).isNull());
}
