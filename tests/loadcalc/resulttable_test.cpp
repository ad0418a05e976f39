/*
 * Checks the sums behind the result table: its rows, its totals and the number of printed pages.
 * Each totals test builds groups whose loads are already worked out, adds the factor Kt, a voltage
 * text and a phase indicator, and passes the set to the code under test. setTotals and
 * reportTotals get similar sets because they choose the divisor of the total current by different
 * rules. The page count is checked separately, from plain numbers.
 */
#include "loadcalc/resulttable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loadcalc {
namespace {

// The loads are passed in ready-made, not derived from ps, kx and cos, so a test can pair loads of
// 30 and 40 with a capacity of 0.
CEquipGroup group(double ps, double kx, double cos, double pjs, double qjs, double sjs, double ijs, const char *u) {
    return CEquipGroup(ps, kx, cos, 0, pjs, qjs, sjs, ijs, QString::fromLatin1(u));
}

TEST(ResultTableRows, OneCalculatedGroup) {
    // One group gives four rows: two of headings, one for the group and the totals last.
    const auto rows = resultTableRows({{group(10, 1, 1, 10, 0, 10, 15.19, "0.38")}, 1.0, QStringLiteral("0.38"), 0});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].join('|'), QStringLiteral("序号|设备容量|需用系数|功率因数|有功计算|无功计算|视在计算|计算电流"));
    EXPECT_EQ(rows[1].join('|'), QStringLiteral("|kW|Kx|Cosφ|负荷kW|负荷kvar|负荷kVA|A"));
    EXPECT_EQ(rows[2].join('|'), QStringLiteral("1|10.00|1.00|1.00|10.00|0.00|10.00|15.19"));
    EXPECT_EQ(rows[3].join('|'), QStringLiteral("总计|10.00|---|---|10.00|0.00|10.00|15.19"));
}

TEST(SetTotals, KtAppliesToTheLoadsNotToTheCapacity) {
    const std::vector<CEquipGroup> groups{group(12.5, 0.8, 1, 10, 0, 10, 0, "0.38"),
                                          group(25, 0.8, 1, 20, 0, 20, 0, "0.38")};
    // With two groups the totals are row 4. The capacity stays 12.5 + 25 = 37.50, while the active
    // load becomes (10 + 20) * 0.9 = 27.00.
    const auto rows = resultTableRows({groups, 0.9, QStringLiteral("0.38"), 0});
    EXPECT_EQ(rows[4][1], QStringLiteral("37.50"));
    EXPECT_EQ(rows[4][4], QStringLiteral("27.00"));
    EXPECT_EQ(rows[2][0], QStringLiteral("1"));
    EXPECT_EQ(rows[3][0], QStringLiteral("2"));
}

TEST(SetTotals, ApparentLoadFromTheUnroundedTotals) {
    // Kt scales 30 and 40 to 15 and 20, and the root of 225 + 400 is 25.
    const SetTotals t = setTotals({{group(0, 0, 0, 30, 40, 50, 0, "0.38")}, 0.5, QStringLiteral("0.38"), 0});
    EXPECT_DOUBLE_EQ(t.p, 15);
    EXPECT_DOUBLE_EQ(t.q, 20);
    EXPECT_DOUBLE_EQ(t.s, 25);
}

// The dialog's phase indicator decides the total current; the groups' voltages do not.
TEST(SetTotals, CurrentFollowsThePhaseIndicator) {
    const std::vector<CEquipGroup> groups{group(100, 0.8, 0.8, 80, 60, 100, 151.93, "0.38"),
                                          group(100, 0.8, 0.8, 80, 60, 100, 454.55, "0.22")};
    // The summed loads 160 and 120 give s = 200. The total current comes from this value, not from
    // adding the groups' own 151.93 and 454.55.
    const double s = std::sqrt(160.0 * 160.0 + 120.0 * 120.0);
    EXPECT_DOUBLE_EQ(setTotals({groups, 1, QStringLiteral("0.22"), 1}).i, s / 0.22);
    EXPECT_DOUBLE_EQ(setTotals({groups, 1, QStringLiteral("0.38"), 0}).i, s / std::sqrt(3.0) / 0.38);
    EXPECT_DOUBLE_EQ(setTotals({groups, 1, QStringLiteral("0.38"), 1}).i, s / 0.38);
}

// The report decides by the groups' voltage texts: one of exactly "0.38" divides the total
// current by root 3, whatever the phase indicator, and always at the set's voltage text.
TEST(SetTotals, TheReportsCurrentFollowsTheGroupsVoltages) {
    const std::vector<CEquipGroup> mixed{group(100, 0.8, 0.8, 80, 60, 100, 151.93, "0.38"),
                                         group(100, 0.8, 0.8, 80, 60, 100, 454.55, "0.22")};
    // "0.380" is the same number as "0.38" but a different text, so it does not count as a match.
    const std::vector<CEquipGroup> noneExactly{group(100, 0.8, 0.8, 80, 60, 100, 0, "0.380"),
                                               group(100, 0.8, 0.8, 80, 60, 100, 0, "0.22")};
    const double s = std::sqrt(160.0 * 160.0 + 120.0 * 120.0);
    // Both calls pass the indicator that would make setTotals choose the other divisor.
    EXPECT_DOUBLE_EQ(reportTotals({mixed, 1, QStringLiteral("0.22"), 1}).i, s / std::sqrt(3.0) / 0.22);
    EXPECT_DOUBLE_EQ(reportTotals({noneExactly, 1, QStringLiteral("0.22"), 0}).i, s / 0.22);
}

TEST(SetTotals, NothingThatCannotBeFormedIsShown) {
    EXPECT_EQ(setTotals({{group(1, 1, 1, 1, 0, 1, 0, "")}, 1, QString(), 0}).i, 0.0);
    // One 1e308 still fits a double, but two add up to infinity, which has to come out as 0.
    const auto huge = group(1e308, 1, 1, 1e308, 1e308, 1e308, 0, "0.38");
    const SetTotals t = setTotals({{huge, huge}, 1, QStringLiteral("0.38"), 0});
    EXPECT_EQ(t.ps, 0.0);
    EXPECT_EQ(t.s, 0.0);
    EXPECT_EQ(t.i, 0.0);
}

// The rows include two headings and the totals, so 47 rows mean 44 groups. Empty pages stand for a
// count that cannot be formed.
struct Pages {
    int rows, rowHeight, logPixelsY, vertRes;
    std::optional<int> pages;
};
class PageCount : public ::testing::TestWithParam<Pages> {};
TEST_P(PageCount, CountsWithIntegerArithmetic) {
    const Pages &p = GetParam();
    EXPECT_EQ(pageCount(p.rows, p.rowHeight, p.logPixelsY, p.vertRes), p.pages);
}
// A row takes rowHeight * logPixelsY / 100 units, the top logPixelsY / 2, and the usable band is
// vertRes - 400. The count is the whole quotient of height and band, plus one: 47 * 120 + 300 =
// 5940 over 6000 gives 0 + 1. A height that divides evenly therefore still adds a page, as 780
// over 1 gives 781. A band of zero or less has no count.
INSTANTIATE_TEST_SUITE_P(
    Printers, PageCount,
    ::testing::Values(Pages{47, 20, 600, 6400, 1},  // 44 groups: 5940 of 6000
                      Pages{48, 20, 600, 6400, 2},  // 45 groups: 6060
                      Pages{4, 20, 600, 6400, 1},
                      Pages{97, 20, 600, 6400, 2},  // 11940
                      Pages{98, 20, 600, 6400, 3},  // 12060
                      Pages{4, 20, 96, 1000, 1},    // rowPx 19, topPx 48
                      Pages{4, 20, 300, 3208, 1},   // rowPx 60, topPx 150: 390 of 2808
                      Pages{47, 20, 601, 6400, 1},  // rowPx 120 (120.2 truncated), topPx 300
                      Pages{4, 20, 600, 401, 781},  // a band of one unit
                      Pages{4, 20, 600, 400, std::nullopt}, Pages{4, 20, 600, 0, std::nullopt}));

}  // namespace
}  // namespace loadcalc
