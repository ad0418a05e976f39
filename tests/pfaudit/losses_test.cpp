/*
 * Checks the loss step, which derives the standard, the monthly energy and the transformer losses
 * from the chosen capacity, the kind of user and the readings, and checks the table of energy
 * bounds. Each row prepares its own state and readings, runs 选择变损 once and compares what it wrote.
 */
#include "pfaudit/losses.h"

#include <gtest/gtest.h>

namespace pfaudit {
namespace {

constexpr float kUnset = -1;  // marks a value the loss step must leave alone

struct LossCase {
    const char *name;
    int capacity;  // -1: none chosen
    qint16 industrial, nonIndustrial;
    float previous, current, ct, days;
    qint16 standard;
    float energy, active, reactive;
};

class LossStep : public ::testing::TestWithParam<LossCase> {};

TEST_P(LossStep, SetsStandardEnergyAndLosses) {
    const LossCase &c = GetParam();
    FormState s;
    // A chosen capacity is 1 and the others are -1, as the window records them; without a choice
    // the flags keep their starting value.
    if (c.capacity >= 0) {
        s.容量标志.fill(-1);
        s.容量标志[size_t(c.capacity)] = 1;
    }
    s.工业用电标志 = c.industrial;
    s.非工业用电标志 = c.nonIndustrial;
    // A start of 0 could not tell a value left alone from one computed as 0, which equal readings
    // do give.
    s.月有功电量 = s.变损有功电量 = s.变损无功电量 = kUnset;
    Readings r;
    r.上次有功读数 = c.previous;
    r.本次有功读数 = c.current;
    r.计量表CT倍率 = c.ct;
    r.运行天数 = c.days;
    选择变损(s, r);
    EXPECT_EQ(s.考核标准, c.standard);
    // The energy is the reading difference × CT ratio × 30 ÷ days. At 100 kVA, 612 × 30 = 18360
    // lies on the first bound and still takes the losses 551 and 2239, while 613 × 30 = 18390
    // takes 795 and 2693.
    EXPECT_EQ(s.月有功电量, c.energy);
    EXPECT_EQ(s.变损有功电量, c.active);
    EXPECT_EQ(s.变损无功电量, c.reactive);
}

INSTANTIATE_TEST_SUITE_P(Bands, LossStep, ::testing::Values(
    LossCase{"kva100_at_bound1", 0, 1, -1, 0, 612, 1, 1, -1, 18360, 551, 2239},
    LossCase{"kva100_above_bound1", 0, 1, -1, 0, 613, 1, 1, -1, 18390, 795, 2693},
    LossCase{"kva160_at_29766", 2, 1, -1, 0, 29766, 1, 30, -1, 29766, 790, 3352},
    LossCase{"kva160_above_29376", 2, -1, 1, 0, 29500, 1, 30, -1, 29500, 790, 3352},
    LossCase{"kva160_above_29766", 2, 1, -1, 0, 29767, 1, 30, -1, 29767, 1142, 4078},
    LossCase{"kva100_above_full_load", 0, 1, -1, 0, 100000, 1, 30, -1, 100000, 1786, 4536},
    LossCase{"kva315_construction_200000", 5, -1, 1, 0, 20000, 1, 3, -1, 200000, 4090, 13154},
    LossCase{"kva200_industrial_band1", 3, 1, -1, 0, 37000, 1, 30, 1, 37000, 921, 4046},
    LossCase{"kva200_commercial_band2", 3, -1, 1, 0, 37000, 1, 30, -1, 37000, 1329, 4954},
    LossCase{"kva1000_at_090_bound3", 10, 1, -1, 0, 453600, 1, 30, 1, 453600, 5981, 27536},
    LossCase{"kva1000_above_090_bound3", 10, 1, -1, 0, 453601, 1, 30, 1, 453601, 9648, 41760},
    LossCase{"kva125_industrial_is_085", 1, 1, -1, 0, 100, 1, 30, -1, 100, 645, 2709},
    LossCase{"equal_readings_band1", 4, 1, -1, 500, 500, 1, 30, 1, 0, 1073, 4878},
    LossCase{"single_energy_31_days", 6, 1, -1, 1200, 1500, 50, 31, 1, 14516.129f, 1552, 7229},
    LossCase{"above1000_industrial", 11, 1, -1, 0, 100, 1, 30, 1, kUnset, kUnset, kUnset},
    LossCase{"above1000_commercial", 11, -1, 1, 0, 100, 1, 30, -1, kUnset, kUnset, kUnset},
    LossCase{"kva200_no_user_type", 3, 0, 0, 0, 100, 1, 30, 0, kUnset, kUnset, kUnset},
    LossCase{"no_capacity", -1, 1, -1, 0, 100, 1, 30, 0, kUnset, kUnset, kUnset}),
    [](const ::testing::TestParamInfo<LossCase> &info) { return std::string(info.param.name); });

TEST(LossStep, EnergyBeyondASingleIsAFaultAfterTheStandard) {
    FormState s;
    s.容量标志[3] = 1;
    s.非工业用电标志 = 1;
    Readings r;
    r.本次有功读数 = 3e38f;
    r.计量表CT倍率 = 10;
    r.运行天数 = 30;
    // 3e38 × 10 is beyond what a Single holds. The standard is set before the energy is computed,
    // so it is already -1 when the fault leaves the step, and no loss has been written.
    EXPECT_THROW(选择变损(s, r), ArithmeticFault);
    EXPECT_EQ(s.考核标准, -1);
    EXPECT_EQ(s.变损有功电量, 0);
}

// The bounds are 30, 50 and 70 percent of kVA × 720 h × PF, but for 160 kVA's first bound.
TEST(LossTable, BoundsFollowTheFullLoadEnergy) {
    const int kva[] = {100, 125, 160, 200, 250, 315, 400, 500, 630, 800, 1000};
    for (size_t row = 0; row < 11; ++row)
        for (size_t k = 0; k < 3; ++k) {
            // k = 0, 1, 2 gives 3, 5 and 7 tenths. Dividing by 1000 takes out both the percent and
            // the tenths, and it leaves no remainder for these capacities: 100 × 720 × 85 × 3 ÷
            // 1000 = 18360.
            const long f = 3 + 2 * long(k);
            const long at085 = kva[row] * 720L * 85 * f / 1000;
            const long at090 = kva[row] * 720L * 90 * f / 1000;
            EXPECT_EQ(kBounds085[row][k], row == 2 && k == 0 ? 29766 : at085) << kva[row] << " bound " << k + 1;
            if (row >= 3) {
                EXPECT_EQ(kBounds090[row][k], at090) << kva[row] << " bound " << k + 1;
            }
        }
}

}  // namespace
}  // namespace pfaudit
