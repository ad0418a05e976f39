#include "loadcalc/calculation.h"

#include <gtest/gtest.h>

namespace loadcalc {
namespace {

struct Case {
    const char *name;
    double ps, kx, cos;
    const char16_t *voltage;
    double pjs, qjs, sjs, ijs;
};

class DemandLoad : public ::testing::TestWithParam<Case> {};

TEST_P(DemandLoad, GivesTheRoundedResults) {
    const Case &c = GetParam();
    const GroupLoad r = demandLoad(c.ps, c.kx, c.cos, QString::fromUtf16(c.voltage));
    EXPECT_EQ(r.pjs, c.pjs);
    EXPECT_EQ(r.qjs, c.qjs);
    EXPECT_EQ(r.sjs, c.sjs);
    EXPECT_EQ(r.ijs, c.ijs);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, DemandLoad,
    ::testing::Values(
        // Qjs comes out just below 60 before the rounding.
        Case{"threePhase", 100, 0.8, 0.8, u"0.38", 80, 60, 100, 151.93},
        Case{"singlePhase", 100, 0.8, 0.8, u"0.22", 80, 60, 100, 454.55},
        Case{"unitFactors", 10, 1, 1, u"0.38", 10, 0, 10, 15.19},
        // 3.5 x 0.35 lies just below 1.225.
        Case{"productBelowHalf", 3.5, 0.35, 0.5, u"0.22", 1.22, 2.12, 2.45, 11.14},
        // 0.125 is exact: the half goes away from zero.
        Case{"exactHalf", 0.125, 1, 1, u"0.38", 0.13, 0, 0.13, 0.19},
        Case{"noLoad", 0, 0.7, 0.8, u"0.38", 0, 0, 0, 0},
        Case{"noLoadNoVoltage", 0, 1, 1, u"", 0, 0, 0, 0},
        Case{"noDemand", 50, 0, 0.8, u"0.22", 0, 0, 0, 0},
        // Only the exact text "0.38" takes root 3; "0.380" is read as a plain divisor.
        Case{"voltageTextNotExact", 100, 0.8, 0.8, u"0.380", 80, 60, 100, 263.16},
        // Results that cannot be formed are 0, never an infinity or NaN.
        Case{"zeroPowerFactor", 100, 0.8, 0, u"0.38", 80, 0, 0, 0},
        Case{"negativePowerFactor", 100, 0.8, -0.5, u"0.38", 80, 0, 0, 0},
        Case{"powerFactorAboveOne", 100, 1, 1.25, u"0.22", 100, 0, 80, 363.64},
        Case{"emptyVoltageWithLoad", 100, 0.8, 0.8, u"", 80, 60, 100, 0},
        Case{"voltageNotANumber", 100, 0.8, 0.8, u"kV", 80, 60, 100, 0},
        Case{"negativeVoltage", 100, 0.8, 0.8, u"-0.22", 80, 60, 100, 0},
        Case{"overflow", 1e308, 1, 0.1, u"0.38", 1e308, 0, 0, 0},
        Case{"productOverflow", 1e200, 1e200, 0.8, u"0.38", 0, 0, 0, 0},
        // 1 / cos overflows; cos² overflows and the root of 1 - cos² is NaN.
        Case{"tinyPowerFactor", 100, 0.8, 1e-320, u"0.38", 80, 0, 0, 0},
        Case{"smallestPowerFactor", 100, 0.8, 4.9e-324, u"0.22", 80, 0, 0, 0},
        Case{"hugePowerFactor", 100, 0.8, 1e200, u"0.38", 80, 0, 0, 0},
        // The current alone overflows: a voltage too small, or beyond a double.
        Case{"tinyVoltage", 100, 0.8, 0.8, u"1e-320", 80, 60, 100, 0},
        Case{"voltageBeyondDouble", 100, 0.8, 0.8, u"1e400", 80, 60, 100, 0},
        Case{"currentOverflow", 1e306, 1, 1, u"0.001", 1e306, 0, 1e306, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RoundTwoDecimals, ReadsBackWhatIsWritten) {
    EXPECT_EQ(roundTwoDecimals(2.675), 2.67);  // the double lies below 2.675
    EXPECT_EQ(roundTwoDecimals(-1.005), -1.0);
    EXPECT_EQ(roundTwoDecimals(0.005), 0.01);
    EXPECT_EQ(roundTwoDecimals(-0.004), 0.0);
}

TEST(CalculateGroup, StoresTheResultsAndKeepsTheInputs) {
    CEquipGroup g(100, 0.8, 0.8, 1, 9, 9, 9, 9, QStringLiteral("0.38"));
    calculateGroup(g);
    EXPECT_EQ(g.m_dPjs, 80);
    EXPECT_EQ(g.m_dQjs, 60);
    EXPECT_EQ(g.m_dSjs, 100);
    EXPECT_EQ(g.m_dIjs, 151.93);
    EXPECT_EQ(g.m_nPhase, 1);
    EXPECT_EQ(g.m_dPs, 100);
}

}  // namespace
}  // namespace loadcalc
