/*
 * Checks how a power factor held as a whole percent becomes text, and which texts and colour a
 * display plan holds for a given standard, metering side and pair of factors. Each table row fills
 * a fresh FormState, calls displayPlan once and compares the result. The rows sit on both sides of
 * each standard, such as 90 and 89 for 0.90, so a comparison that slips by one percent fails.
 */
#include "pfaudit/display.h"

#include <gtest/gtest.h>

namespace pfaudit {
namespace {

TEST(PowerFactorText, TwoDecimalsOfAWholePercent) {
    const std::pair<float, const char *> cases[] = {{0, "0.00"},  {7, "0.07"},  {9, "0.09"},  {10, "0.10"},
                                                    {85, "0.85"}, {95, "0.95"}, {99, "0.99"}, {100, "1.00"}};
    for (const auto &[p, text] : cases) EXPECT_EQ(powerFactorText(p), QLatin1String(text)) << p;
}

struct DisplayCase {
    const char *name;
    qint16 standard, high, low;
    float p, q;
    bool shown;
    const char *deciding;  // the text of txt计算变损Cosφ
    const char *lossFree;  // the text of txt忽略变损Cosφ, or nullptr when left alone
    ResultColour colour;
};

class Display : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Display, WritesAndColoursTheDecidingFactor) {
    const DisplayCase &c = GetParam();
    FormState s;
    s.考核标准 = c.standard;
    s.高压计量标志 = c.high;
    s.低压计量标志 = c.low;
    const DisplayPlan plan = displayPlan(s, c.p, c.q);
    ASSERT_EQ(plan.shown, c.shown);
    // The rows that show nothing carry no deciding text, so the comparisons below would have only
    // a nullptr to work with.
    if (!c.shown) return;
    EXPECT_EQ(plan.计算变损, QLatin1String(c.deciding));
    // Only low-voltage rows expect a loss-free text. There p becomes that text and q the deciding
    // one: p 93 with q 88 gives "0.93" and "0.88", and red because 88 is below 90.
    EXPECT_EQ(plan.忽略变损.has_value(), c.lossFree != nullptr);
    if (c.lossFree) {
        EXPECT_EQ(*plan.忽略变损, QLatin1String(c.lossFree));
    }
    EXPECT_EQ(plan.colourLossFree, c.lossFree != nullptr);
    EXPECT_EQ(plan.colour, c.colour);
}

constexpr auto B = ResultColour::Black;
constexpr auto R = ResultColour::Red;

INSTANTIATE_TEST_SUITE_P(Cases, Display, ::testing::Values(
    DisplayCase{"no_standard", 0, 1, -1, 95, 0, false, nullptr, nullptr, B},
    DisplayCase{"no_side", 1, 0, 0, 95, 0, false, nullptr, nullptr, B},
    DisplayCase{"high_090_p90_black", 1, 1, -1, 90, 0, true, "0.90", nullptr, B},
    DisplayCase{"high_090_p89_red", 1, 1, -1, 89, 0, true, "0.89", nullptr, R},
    DisplayCase{"high_090_p5_red", 1, 1, -1, 5, 0, true, "0.05", nullptr, R},
    DisplayCase{"high_090_p0_red", 1, 1, -1, 0, 0, true, "0.00", nullptr, R},
    DisplayCase{"high_085_p85_black", -1, 1, -1, 85, 0, true, "0.85", nullptr, B},
    DisplayCase{"high_085_p84_red", -1, 1, -1, 84, 0, true, "0.84", nullptr, R},
    DisplayCase{"high_p100_black", 1, 1, -1, 100, 0, true, "1.00", nullptr, B},
    DisplayCase{"low_p93_q88_red", 1, -1, 1, 93, 88, true, "0.88", "0.93", R},
    DisplayCase{"low_p100_q97_black", 1, -1, 1, 100, 97, true, "0.97", "1.00", B},
    DisplayCase{"low_q_decides_over_p", -1, -1, 1, 90, 84, true, "0.84", "0.90", R},
    DisplayCase{"low_q7_red", -1, -1, 1, 30, 7, true, "0.07", "0.30", R},
    DisplayCase{"low_q100_both_one", 1, -1, 1, 99, 100, true, "1.00", "1.00", B}),
    [](const ::testing::TestParamInfo<DisplayCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pfaudit
