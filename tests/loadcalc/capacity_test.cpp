#include "loadcalc/capacity.h"

#include <gtest/gtest.h>

namespace loadcalc {
namespace {

struct Case {
    const char *name;
    const char16_t *kind;
    double knownRatio, targetRatio, rating, cos;
    double ps;
};

class ConvertedCapacity : public ::testing::TestWithParam<Case> {};

TEST_P(ConvertedCapacity, IsRoundedToTwoDecimals) {
    const Case &c = GetParam();
    EXPECT_EQ(convertedCapacity(QString::fromUtf16(c.kind), c.knownRatio, c.targetRatio, c.rating, c.cos), c.ps);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConvertedCapacity,
    ::testing::Values(
        // sqrt(0.6) x 20 x 0.6 = 9.2952
        Case{"weldingSets", u"电焊机组", 0.6, 1, 20, 0.6, 9.3},
        // sqrt(1.6) x 10 = 12.649; crane motors take no power factor
        Case{"craneMotors", u"吊车电动机组", 0.4, 0.25, 10, 0.8, 12.65},
        Case{"anyOtherKindAsCraneMotors", u"其他", 0.4, 0.25, 10, 0.8, 12.65},
        Case{"weldingAtItsOwnRatio", u"电焊机组", 0.6, 0.6, 20, 0.7, 14},
        Case{"craneAtItsOwnRatio", u"吊车电动机组", 0.25, 0.25, 7.5, 0.5, 7.5},
        Case{"knownRatioZero", u"电焊机组", 0, 1, 20, 0.6, 0},
        Case{"weldingPowerFactorZero", u"电焊机组", 0.6, 1, 20, 0, 0},
        Case{"craneFullDutyToQuarter", u"吊车电动机组", 1, 0.25, 10, 0.8, 20},
        Case{"ratingZero", u"吊车电动机组", 0.4, 0.25, 0, 0.8, 0},
        // An exact half in the third decimal goes up; 2.675 lies just below its half.
        Case{"exactHalfUp", u"吊车电动机组", 0.25, 0.25, 0.125, 0, 0.13},
        Case{"belowHalfDown", u"吊车电动机组", 0.25, 0.25, 2.675, 0, 2.67},
        // Results beyond a double are 0: the ratio or the product overflows, or is NaN.
        Case{"smallestTargetRatio", u"电焊机组", 0.6, 4.9e-324, 20, 0.6, 0},
        Case{"tinyTargetRatioNoRating", u"吊车电动机组", 1, 1e-320, 0, 0.8, 0},
        Case{"ratingOverflow", u"吊车电动机组", 1, 0.25, 1e308, 0.8, 0},
        Case{"weldingProductOverflow", u"电焊机组", 1, 1, 1e200, 1e200, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DefaultTargetRatio, IsFullDutyForWeldingSetsOnly) {
    EXPECT_EQ(defaultTargetRatio(kWeldingSets), 1.0);
    EXPECT_EQ(defaultTargetRatio(kCraneMotors), 0.25);
    // A kind with no rule of its own gets the crane motors' ratio.
    EXPECT_EQ(defaultTargetRatio(QStringLiteral("其他")), 0.25);
}

}  // namespace
}  // namespace loadcalc
