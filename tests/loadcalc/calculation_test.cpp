#include "loadcalc/calculation.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/read.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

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

// The rounding is "%.2f" written and read back, bit for bit, sign included: on random values
// of every size, on every exact half of the third decimal (the odd multiples of 1/8) with
// its neighbours, around the largest hundredths a double holds exactly, and on the extremes.
TEST(RoundTwoDecimals, IsTheTextReadBackOnEveryInput) {
    const auto viaText = [](double v) {
        const double r = platform::numbers::readDouble(platform::numbers::fixedFormat(v, 2)).value_or(0.0);
        return std::isfinite(r) ? r : 0.0;
    };
    std::vector<double> inputs = {0.0, -0.0, 0.004999, -0.005, 4.9e-324, -2.2250738585072014e-308, 1e13, 1e15,
                                  9007199254740.99, 90071992547409.93, 1e308, -1.7976931348623157e308};
    const auto withNeighbours = [&](double v) {
        inputs.push_back(v);
        inputs.push_back(std::nextafter(v, -INFINITY));
        inputs.push_back(std::nextafter(v, INFINITY));
    };
    for (std::int64_t k = 1; k < 400000; k += 2) {
        withNeighbours(k / 8.0);
        withNeighbours(-k / 8.0);
    }
    for (const double around : {1e13, std::ldexp(1.0, 53) / 100})
        for (int k = -2001; k < 2000; k += 2) withNeighbours(std::floor(around) + k / 8.0);
    std::mt19937_64 random(20261229);
    std::uniform_real_distribution<double> small(-1000.0, 1000.0), exponent(-6.0, 17.0);
    for (int i = 0; i < 500000; ++i) {
        inputs.push_back(small(random));
        const double magnitude = std::pow(10.0, exponent(random));
        inputs.push_back(random() % 2 ? magnitude : -magnitude);
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) inputs.push_back(bits);
    }
    int wrong = 0;
    for (const double v : inputs) {
        if (std::bit_cast<std::uint64_t>(roundTwoDecimals(v)) == std::bit_cast<std::uint64_t>(viaText(v))) continue;
        if (++wrong <= 5) ADD_FAILURE() << "roundTwoDecimals(" << std::hexfloat << v << ") = " << roundTwoDecimals(v)
                                        << ", the text reads " << viaText(v);
    }
    EXPECT_EQ(wrong, 0) << "of " << inputs.size();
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
