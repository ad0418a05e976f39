/*
 * Checks the cable sizing arithmetic piece by piece and then as a chain. The first tests fix the
 * lookups by phase, conductor and text, the choice from the series of standard sections, and the
 * street lighting formulas. The worked examples then use the result of SectionFor in
 * ChooseStandardSection and the chosen section in ActualDrop, comparing texts of two decimals
 * where the other tests compare exact numbers.
 */
#include "cablora/section.h"
#include "platform/numbers/fixed.h"

#include <gtest/gtest.h>

using namespace cablora;
using platform::numbers::fixedFormat;

TEST(VoltageDropCoefficient, ByPhaseAndConductor) {
    EXPECT_EQ(VoltageDropCoefficient(Phase::Three, Conductor::Copper), 76.5);
    EXPECT_EQ(VoltageDropCoefficient(Phase::Three, Conductor::Aluminium), 46.2);
    EXPECT_EQ(VoltageDropCoefficient(Phase::Single, Conductor::Copper), 12.8);
    EXPECT_EQ(VoltageDropCoefficient(Phase::Single, Conductor::Aluminium), 7.74);
}

TEST(CableCount, OnlyTheThreeItems) {
    EXPECT_EQ(CableCount(QStringLiteral("单根")), 1);
    EXPECT_EQ(CableCount(QStringLiteral("双根")), 2);
    EXPECT_EQ(CableCount(QStringLiteral("四根")), 4);
    // The whole text must match: another count, a leading blank or an empty text gives no value.
    EXPECT_FALSE(CableCount(QStringLiteral("3根")));
    EXPECT_FALSE(CableCount(QStringLiteral(" 单根")));
    EXPECT_FALSE(CableCount({}));
}

// When beyond is true the expected section is 1, which is not a member of the series, so the flag
// is what tells the two outcomes apart.
struct ChoiceCase {
    double S;
    double section;
    bool beyond;
};

class StandardSection : public testing::TestWithParam<ChoiceCase> {};

TEST_P(StandardSection, FirstGreaterThanS) {
    const ChosenSection c = ChooseStandardSection(GetParam().S);
    EXPECT_EQ(c.section, GetParam().section);
    EXPECT_EQ(c.beyondSeries, GetParam().beyond);
}

// 240 ends the series: 239.99 still gets it, while 240 finds nothing greater. Zero and negative
// values get the smallest section, 4.
INSTANTIATE_TEST_SUITE_P(Table, StandardSection,
                         testing::Values(ChoiceCase{0, 4, false}, ChoiceCase{-3, 4, false}, ChoiceCase{3.99, 4, false},
                                         ChoiceCase{4, 6, false},  // a section equal to S does not qualify
                                         ChoiceCase{5.86, 6, false}, ChoiceCase{185, 240, false},
                                         ChoiceCase{239.99, 240, false}, ChoiceCase{240, 1, true},
                                         ChoiceCase{1e6, 1, true}));

TEST(StreetLighting, LampsPerPhaseRoundsUp) {
    // The count is divided by three and rounded up: 10 lamps give 4.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 3}, {10, 4}, {11, 4}, {32767, 10923}};
    for (const auto &[n, m] : cases) EXPECT_EQ(LampsPerPhase(n), m) << n;
}

TEST(StreetLighting, PowerAndMoment) {
    EXPECT_EQ(StreetLightingPower(Phase::Three, 0.25, 10), 3.0);  // three times the 4 lamps of one phase
    EXPECT_EQ(StreetLightingPower(Phase::Single, 0.25, 10), 2.5);
    // The figures follow 3.0 x (50 + (10 - 1) x 30 / 2) = 3.0 x 185 = 555, the same moment that
    // the three-phase street lighting row below starts from.
    EXPECT_EQ(StreetLightingMoment(3.0, 10, 50, 30), 555);
    EXPECT_EQ(StreetLightingMoment(2.0, 1, 50, 30), 100);  // one lamp: P x L
    EXPECT_EQ(StreetLightingMoment(0, 0, 50, 30), 0);
}

TEST(StartingMethodFactor, ByText) {
    EXPECT_EQ(StartingMethodFactor(QStringLiteral("不考虑启动电流")), 1);
    EXPECT_EQ(StartingMethodFactor(QStringLiteral("直接启动")), 5);
    EXPECT_EQ(StartingMethodFactor(QStringLiteral("自偶启动")), 2.5);
    EXPECT_EQ(StartingMethodFactor(QStringLiteral("软启动")), 1.5);
    // An unlisted method gives 0, not the 1 of the case without starting current.
    EXPECT_EQ(StartingMethodFactor(QStringLiteral("星三角启动")), 0);
}

struct Worked {
    double M, k, C, dU;
    std::int16_t nc;
    const char *S, *section, *drop;
};

class WorkedExample : public testing::TestWithParam<Worked> {};

TEST_P(WorkedExample, SectionSelectionAndDrop) {
    const Worked w = GetParam();
    // The unrounded S goes into the choice; rounding happens only in the compared text. The first
    // row gives 1000 x 1.0 / (76.5 x 5 x 1) = 2.614, which selects 4.
    const double S = SectionFor(w.M, w.k, w.C, w.dU, w.nc);
    const ChosenSection c = ChooseStandardSection(S);
    EXPECT_EQ(fixedFormat(S, 2).toStdString(), w.S);
    EXPECT_EQ(fixedFormat(c.section, 2).toStdString(), w.section);
    // ActualDrop takes k before M, the reverse of SectionFor. The first row gives 1000 x 1.0 /
    // (76.5 x 4 x 1) = 3.268, shown as 3.27.
    EXPECT_EQ(fixedFormat(ActualDrop(w.k, w.M, c.section, w.C, w.nc), 2).toStdString(), w.drop);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WorkedExample,
    testing::Values(Worked{1000, 1.0, 76.5, 5, 1, "2.61", "4.00", "3.27"},  // single load, 10 kW at 100 m
                    Worked{1000, 1.0, 76.5, 5, 2, "1.31", "4.00", "1.63"},
                    Worked{1000, 1.0, 76.5, 5, 4, "0.65", "4.00", "0.82"},
                    Worked{555, 1.5, 76.5, 5, 1, "2.18", "4.00", "2.72"},     // street lighting, three-phase T
                    Worked{462.5, 1.5, 12.8, 5, 1, "10.84", "16.00", "3.39"},  // single-phase parallel
                    Worked{2240, 1, 76.5, 5, 1, "5.86", "6.00", "4.88"},       // multi-load, by starting method
                    Worked{2240, 5, 76.5, 5, 1, "29.28", "35.00", "4.18"},
                    Worked{2240, 2.5, 76.5, 5, 1, "14.64", "16.00", "4.58"},
                    Worked{2240, 1.5, 76.5, 5, 1, "8.78", "10.00", "4.39"},
                    Worked{0, 1, 76.5, 5, 1, "0.00", "4.00", "0.00"},          // no power
                    Worked{-1000, 1, 76.5, 5, 1, "-2.61", "4.00", "-3.27"}));  // a negative power
