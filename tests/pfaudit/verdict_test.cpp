/*
 * Feeds hand-built form states and readings to the calculation functions and checks the row,
 * percentages, text and level that come back. The parameterised cases go through verdict, which
 * fills p, q, text and level by reference and returns the row; rows 1 to 12 belong to high-voltage
 * metering and 13 to 27 to low-voltage metering. The remaining tests pin the row tables, the state
 * left behind by a fault, and behaviour at the edge of the Single range. No window is involved, so
 * refusals made by the input checks have to be imitated here.
 */
#include "pfaudit/display.h"
#include "pfaudit/losses.h"
#include "pfaudit/verdict.h"

#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>

namespace pfaudit {
namespace {

// One press of the calculate button reduced to its numbers. Expected factors are whole percents
// with the fraction cut off, not rounded: readings of 4 and 18 give 4 ÷ 18.44 = 0.2169, expected
// as 21.
struct VerdictCase {
    const char *name;
    qint16 standard;  // 1: 0.90, -1: 0.85
    char side;        // 'H' high-voltage, 'L' low-voltage metering
    float limit;      // energy limit of the standard in force
    float lossActive, lossReactive;
    float active, reactive;  // reading differences (previous readings 0)
    float ct, days;
    int row;
    float p, q;  // q is checked under low-voltage metering only
};

FormState stateFor(const VerdictCase &c) {
    FormState s;
    s.考核标准 = c.standard;
    s.高压计量标志 = c.side == 'H' ? 1 : -1;
    s.低压计量标志 = c.side == 'L' ? 1 : -1;
    // Slot 0 holds the 0.90 limit and slot 1 the 0.85 limit. The slot of the other standard stays
    // 0, so a tree that read the wrong one would find any positive energy sufficient and miss the
    // rows for insufficient energy.
    s.有功电量界限 = c.standard == 1 ? std::array<float, 2>{c.limit, 0} : std::array<float, 2>{0, c.limit};
    s.变损有功电量 = c.lossActive;
    s.变损无功电量 = c.lossReactive;
    return s;
}

Readings readingsFor(const VerdictCase &c) {
    Readings r;
    r.本次有功读数 = c.active;
    r.本次无功读数 = c.reactive;
    r.计量表CT倍率 = c.ct;
    r.运行天数 = c.days;
    return r;
}

class Trees : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Trees, ReachTheirRow) {
    const VerdictCase &c = GetParam();
    FormState s = stateFor(c);
    float p = 0, q = 0;
    QString text, level;
    EXPECT_EQ(verdict(s, readingsFor(c), p, q, text, level), c.row);
    EXPECT_EQ(p, c.p);
    // Under high-voltage metering verdict must leave q alone, so the 0 it was given comes back.
    // Exact float comparison works because both factors are whole numbers.
    EXPECT_EQ(q, c.side == 'L' ? c.q : 0);
    EXPECT_EQ(text, analysisOfRow(c.row));
    EXPECT_EQ(level, levelOfRow(c.row));
}

// 200 kVA limits: 16000 for 0.90, 10000 for 0.85. With a CT ratio of 1 and 30 days the 30-day
// energy is the active difference; 0.96 × 16000 = 15360 = 30 × 512.
INSTANTIATE_TEST_SUITE_P(HighVoltage, Trees, ::testing::Values(
    VerdictCase{"p100_row1", 1, 'H', 16000, 0, 0, 100, 0, 1, 30, 1, 100, 0},
    VerdictCase{"p96_row1", 1, 'H', 16000, 0, 0, 100, 29, 1, 30, 1, 96, 0},
    VerdictCase{"p95_row2", 1, 'H', 16000, 0, 0, 100, 32, 1, 30, 2, 95, 0},
    VerdictCase{"p90_row2", 1, 'H', 16000, 0, 0, 100, 48, 1, 30, 2, 90, 0},
    VerdictCase{"p85_085_row2", -1, 'H', 10000, 0, 0, 100, 61, 1, 30, 2, 85, 0},
    VerdictCase{"p89_energy_at_096_limit_row3", 1, 'H', 16000, 0, 0, 512, 261, 1, 30, 3, 89, 0},
    VerdictCase{"p84_085_sufficient_row3", -1, 'H', 10000, 0, 0, 400, 258, 1, 30, 3, 84, 0},
    VerdictCase{"p80_sufficient_row4", 1, 'H', 16000, 0, 0, 512, 384, 1, 30, 4, 80, 0},
    VerdictCase{"p81_085_sufficient_row4", -1, 'H', 10000, 0, 0, 400, 289, 1, 30, 4, 81, 0},
    VerdictCase{"p60_sufficient_row5", 1, 'H', 16000, 0, 0, 600, 800, 1, 30, 5, 60, 0},
    VerdictCase{"p44_sufficient_row6", 1, 'H', 16000, 0, 0, 600, 1200, 1, 30, 6, 44, 0},
    VerdictCase{"p89_energy_500_row7", 1, 'H', 16000, 0, 0, 500, 255, 1, 30, 7, 89, 0},
    VerdictCase{"p60_insufficient_row8", 1, 'H', 16000, 0, 0, 3, 4, 1, 30, 8, 60, 0},
    VerdictCase{"p44_insufficient_row9", 1, 'H', 16000, 0, 0, 100, 200, 1, 30, 9, 44, 0},
    VerdictCase{"ratio_4_5_row10", 1, 'H', 16000, 0, 0, 4, 18, 1, 30, 10, 21, 0},
    VerdictCase{"ratio_above_4_5_row11", 1, 'H', 16000, 0, 0, 4, 19, 1, 30, 11, 20, 0},
    VerdictCase{"difference_3_row12", 1, 'H', 16000, 0, 0, 3, 30, 1, 30, 12, 9, 0}),
    [](const ::testing::TestParamInfo<VerdictCase> &info) { return std::string(info.param.name); });

// P comes from the metered differences alone, while Q adds the losses scaled by days ÷ 30. In
// q89_row16 the reactive side becomes 32 + 18 = 50, and 100 ÷ 111.8 gives 89 beside a P of 95.
// Neighbouring cases fence in the branch limits: P − Q of 4 reaches row 26, and 5 reaches row 27.
// A small active difference changes the row too, as 3 and 4 give row 25 where 300 and 400 give row
// 26 with the same factors.
INSTANTIATE_TEST_SUITE_P(LowVoltage, Trees, ::testing::Values(
    // A = 100 × 50 + 921 × 15 ÷ 30 = 5460.5, R = 20 × 50 + 4046 × 15 ÷ 30 = 3023.
    VerdictCase{"example_090_row14", 1, 'L', 16000, 921, 4046, 100, 20, 50, 15, 14, 98, 87},
    VerdictCase{"example_085_row13", -1, 'L', 10000, 921, 4046, 100, 20, 50, 15, 13, 98, 87},
    VerdictCase{"p95_q95_row15", 1, 'L', 16000, 0, 0, 100, 32, 1, 30, 15, 95, 95},
    VerdictCase{"p88_085_row15", -1, 'L', 10000, 0, 0, 100, 53, 1, 30, 15, 88, 88},
    VerdictCase{"q89_row16", 1, 'L', 16000, 0, 18, 100, 32, 1, 30, 16, 95, 89},
    VerdictCase{"q70_row17", 1, 'L', 16000, 0, 68, 100, 32, 1, 30, 17, 95, 70},
    VerdictCase{"difference_3_row18", 1, 'L', 16000, 0, 3, 3, 0.96f, 1, 30, 18, 95, 60},
    VerdictCase{"q_above_p_row19", 1, 'L', 16000, 100, 0, 100, 48, 1, 30, 19, 90, 97},
    VerdictCase{"p_minus_q_20_row20", 1, 'L', 16000, 0, 52, 100, 48, 1, 30, 20, 90, 70},
    VerdictCase{"p_minus_q_4_row21", 1, 'L', 16000, 0, 10, 100, 48, 1, 30, 21, 90, 86},
    VerdictCase{"p88_090_row21", 1, 'L', 16000, 0, 0, 100, 53, 1, 30, 21, 88, 88},
    VerdictCase{"reactive_above_row22", 1, 'L', 16000, 0, 0, 100, 110, 1, 30, 22, 67, 67},
    VerdictCase{"reactive_above_difference_3_row23", 1, 'L', 16000, 0, 0, 3, 3.3f, 1, 30, 23, 67, 67},
    VerdictCase{"energy_at_limit_row24", 1, 'L', 300, 0, 100, 300, 400, 1, 30, 24, 60, 51},
    VerdictCase{"energy_at_085_limit_row24", -1, 'L', 300, 0, 100, 300, 400, 1, 30, 24, 60, 51},
    VerdictCase{"difference_3_p60_row25", 1, 'L', 16000, 0, 0, 3, 4, 1, 30, 25, 60, 60},
    VerdictCase{"p_minus_q_0_row26", 1, 'L', 16000, 0, 0, 300, 400, 1, 30, 26, 60, 60},
    VerdictCase{"p_minus_q_4_row26", 1, 'L', 16000, 0, 40, 300, 400, 1, 30, 26, 60, 56},
    VerdictCase{"p_minus_q_5_row27", 1, 'L', 16000, 0, 50, 300, 400, 1, 30, 27, 60, 55},
    VerdictCase{"p_minus_q_9_row27", 1, 'L', 16000, 0, 100, 300, 400, 1, 30, 27, 60, 51},
    VerdictCase{"difference_1_p31_row27", 1, 'L', 16000, 0, 0, 1, 3, 1, 30, 27, 31, 31}),
    [](const ::testing::TestParamInfo<VerdictCase> &info) { return std::string(info.param.name); });

// Purely active energy counts as 100 however small it is, and purely reactive energy as 0. With
// both zero there is no triangle to divide by, and the function throws instead of returning a
// number.
TEST(Verdict, PowerFactorsOfWholeTriangles) {
    EXPECT_EQ(powerFactor(3, 4), 60);
    EXPECT_EQ(powerFactor(4, 3), 80);
    EXPECT_EQ(powerFactor(0.001, 0), 100);
    EXPECT_EQ(powerFactor(0, 5), 0);
    EXPECT_THROW(powerFactor(0, 0), ArithmeticFault);
}

TEST(Verdict, LevelsOfTheRows) {
    const char16_t *levels[27] = {u"无", u"无", u"3", u"2", u"1 或 2", u"1", u"4", u"4", u"4 或 1",
                                  u"4",  u"1",  u"5", u"无", u"5", u"无", u"3", u"4", u"5",
                                  u"无", u"4",  u"2", u"1 或 4", u"5", u"1", u"5", u"1", u"4"};
    // Rows count from 1 and the array from 0, hence the shift. The streamed row number tells which
    // entry failed.
    for (int row = 1; row <= 27; ++row) EXPECT_EQ(levelOfRow(row), QString::fromUtf16(levels[row - 1])) << row;
}

TEST(Verdict, TextsJoinTheirLinesWithCrLf) {
    EXPECT_EQ(analysisOfRow(5), QStringLiteral("    有功用电量足够，但功率因数不合格。原因有二：\r\n"
                                               "1、出现过补偿！请台区责任人立即到现场调查情况！\r\n"
                                               "2、无功补偿不足，需要增加电容补偿。"));
    // Indentation is part of each text: both lines are indented here, but just the first line of
    // row 5.
    EXPECT_EQ(analysisOfRow(22), QStringLiteral("    1、有可能出现过补偿情况，请台区责任人注意，判断实际情况；\r\n"
                                                "    2、有功用电量不足，功率因数不合格。"));
    EXPECT_EQ(analysisOfRow(2), QStringLiteral("    无功补偿效果理想，功率因数合格！"));
    // Differs from row 2 only in its closing mark, a full stop instead of an exclamation mark, so
    // the two rows cannot share one string.
    EXPECT_EQ(analysisOfRow(19), QStringLiteral("    无功补偿效果理想，功率因数合格。"));
    // Rows that share a text share it exactly.
    EXPECT_EQ(analysisOfRow(12), analysisOfRow(14));
    EXPECT_EQ(analysisOfRow(24), analysisOfRow(26));
    EXPECT_EQ(analysisOfRow(20), analysisOfRow(27));
}

// Without a standard or a metering side only the energy and the metered factor change.
TEST(Verdict, NoTreeWithoutStandardOrSide) {
    // The first two cases have a metering side but no standard, the third a standard but no side;
    // either gap alone must keep verdict out of the trees and make it return 0.
    for (const auto &[standard, high, low] : {std::tuple<qint16, qint16, qint16>{0, 1, -1}, {0, -1, 1}, {1, 0, 0}}) {
        FormState s;
        s.考核标准 = standard;
        s.高压计量标志 = high;
        s.低压计量标志 = low;
        // The energy is 100 × 2 × 30 ÷ 15 = 400. The CT ratio scales both differences alike and
        // cancels in the factor, so 100 and 48 still give 90. The −3 put into q shows that it is
        // not written.
        Readings r{0, 0, 100, 48, 2, 15};
        float p = 0, q = -3;
        QString text, level;
        EXPECT_EQ(verdict(s, r, p, q, text, level), 0);
        EXPECT_EQ(s.月有功电量, 400);
        EXPECT_EQ(p, 90);
        EXPECT_EQ(q, -3);
        EXPECT_TRUE(text.isEmpty());
        EXPECT_TRUE(level.isEmpty());
    }
}

// Both meters unchanged divide 0 by 0 after the energy was written and before any result.
TEST(Verdict, UnchangedMetersAreAFault) {
    // Covers low-voltage metering and no side at all, since the metered factor is computed before
    // a tree is picked. The 77 must be overwritten by the new energy of 0, while the −1 in p and q
    // must survive the throw.
    for (qint16 low : {1, 0}) {
        FormState s;
        s.考核标准 = 1;
        s.低压计量标志 = low;
        s.月有功电量 = 77;
        Readings r{5, 7, 5, 7, 1, 30};
        float p = -1, q = -1;
        QString text, level;
        EXPECT_THROW(verdict(s, r, p, q, text, level), ArithmeticFault);
        EXPECT_EQ(s.月有功电量, 0);
        EXPECT_EQ(p, -1);
        EXPECT_EQ(q, -1);
    }
}

// The energy test runs only below the standard, so its overflow arises only there.
TEST(Verdict, EnergyTestOverflowsOnlyWhenItRuns) {
    // The energy test multiplies the 30-day energy by 30: 2e37 × 30 = 6e38 is beyond the Single
    // maximum of about 3.4e38. With no reactive energy the factor is 100 and row 1 is reached
    // without that product. With equal energies the factor is 70, below the standard, so the test
    // runs and throws after p was written. The factor itself must not square its inputs as
    // Singles, or it would overflow first.
    FormState s;
    s.考核标准 = 1;
    s.高压计量标志 = 1;
    s.有功电量界限 = {16000, 10000};
    float p = 0, q = 0;
    QString text, level;
    EXPECT_EQ(verdict(s, Readings{0, 0, 2e37f, 0, 1, 30}, p, q, text, level), 1);
    EXPECT_THROW(verdict(s, Readings{0, 0, 2e37f, 2e37f, 1, 30}, p, q, text, level), ArithmeticFault);
    EXPECT_EQ(p, 70);
}

// Here the energy itself overflows, 3e38 × 10 ÷ 30 × 30 = 3e39, and p keeps its −1 because the
// energy is computed first.
TEST(Verdict, EnergyBeyondASingleIsAFaultBeforeThePowerFactor) {
    FormState s;
    s.考核标准 = 1;
    s.高压计量标志 = 1;
    float p = -1, q = 0;
    QString text, level;
    EXPECT_THROW(verdict(s, Readings{0, 0, 3e38f, 1, 10, 30}, p, q, text, level), ArithmeticFault);
    EXPECT_EQ(p, -1);
}

// Readings from the smallest subnormal Single to the largest: a press either ends in an
// arithmetic fault or shows whole percents, a level and a text; never an infinity or NaN.
TEST(Verdict, ExtremeReadingsFaultOrGiveWholePercents) {
    const float values[] = {0, 1e-45f, 1e-30f, 0.5f, 1e30f, FLT_MAX};
    for (char side : {'H', 'L'})
        for (bool industrial : {true, false})
            for (float active : values)
                for (float reactive : values)
                    for (float ct : values)
                        for (float days : values) {
                            if (ct == 0 || days == 0) continue;  // refused by the input checks
                            // The window refuses equal active readings under high-voltage metering
                            // before verdict is called, so this combination cannot arrive from a
                            // press. After both skips 3300 combinations remain, 1500 high-voltage
                            // and 1800 low-voltage.
                            if (side == 'H' && active == 0) continue;
                            FormState s;
                            s.容量标志.fill(-1);
                            s.容量标志[3] = 1;  // 200 kVA
                            s.有功电量界限 = {16000, 10000};
                            s.工业用电标志 = industrial ? 1 : -1;
                            // Negating one flag of a pair keeps exactly one of the two at 1, the
                            // form a recorded choice has.
                            s.非工业用电标志 = -s.工业用电标志;
                            s.高压计量标志 = side == 'H' ? 1 : -1;
                            s.低压计量标志 = -s.高压计量标志;
                            const Readings r{0, 0, active, reactive, ct, days};
                            float p = 0, q = 0;
                            QString text, level;
                            try {
                                // Has to run before verdict: it sets the standard and the losses,
                                // and without a standard no tree is entered and the text would
                                // stay empty.
                                选择变损(s, r);
                                verdict(s, r, p, q, text, level);
                            } catch (const ArithmeticFault &) {
                                continue;
                            }
                            const auto where = ::testing::Message() << side << industrial << " " << active << " "
                                                                     << reactive << " " << ct << " " << days;
                            EXPECT_TRUE(p >= 0 && p <= 100 && p == std::trunc(p)) << where << " p " << p;
                            // Under high-voltage metering q is still the initial 0, which
                            // satisfies this check as well.
                            EXPECT_TRUE(q >= 0 && q <= 100 && q == std::trunc(q)) << where << " q " << q;
                            EXPECT_FALSE(text.isEmpty()) << where;
                            EXPECT_FALSE(level.isEmpty()) << where;
                            EXPECT_TRUE(displayPlan(s, p, q).shown) << where;
                        }
}

}  // namespace
}  // namespace pfaudit
