/*
 * Judges one set of readings and reports the outcome as a row number. verdict() computes the
 * energy and power factors, then lets highVoltageRow or lowVoltageRow choose the row, which kRows
 * maps to a level and a text in kTexts. The standard, the limits and, for low voltage, the losses
 * must already be in FormState, so 选择变损 has to run first. Rows and texts count from 1, and the
 * lookups subtract 1.
 */
#include "pfaudit/verdict.h"

#include <array>
#include <cmath>

namespace pfaudit {
namespace {

// Lines are joined by CR LF, with nothing after the last.
const std::array<const char16_t *, 18> kTexts = {
    u"    无功补偿效果非常理想，功率因数合格！",  // 1
    u"    无功补偿效果理想，功率因数合格！",  // 2
    u"    有功用电量处于临界状态，通过调节提高无功补偿控制器的投入点，功率因数有可能达到合格！",  // 3
    u"    有功用电量足够，但无功补偿不足，功率因数不合格！",  // 4
    u"    有功用电量足够，但功率因数不合格。原因有二：\r\n"
    u"1、出现过补偿！请台区责任人立即到现场调查情况！\r\n"
    u"2、无功补偿不足，需要增加电容补偿。",  // 5
    u"    有功用电量足够，但出现过补偿，请台区责任人立刻到客户现场处理！！！",  // 6
    u"    有功用电量不足，功率因数不合格。可能单个电容容量过大，导致补偿效果不理想！",  // 7
    u"    有功用电量不足，功率因数不合格。由于有功用电量偏小，因而电容不投入补偿或一投入即过补偿，从而导致补偿效果不理想！",  // 8
    u"    有功用电量不足，功率因数不合格。由于有功用电量偏小，因而电容不投入补偿或一投入即过补偿，从而导致补偿效果不理想！有可能是过补偿，请台区责任人认真分析，并做好相应的处理。",  // 9
    u"    有功用电量严重不足，功率因数不合格。由于有功用电量偏小，因而电容不投入补偿或一投入即过补偿，从而导致补偿效果不理想。",  // 10
    u"    有功用电量不足，但出现严重过补偿，请台区责任人立刻到客户现场处理！！！！！",  // 11
    u"    有功用电量严重不足，功率因数不合格。",  // 12
    u"    无功补偿效果理想，但有功用电量不足，导致功率因数不合格。",  // 13
    u"    无功补偿效果理想，功率因数合格。",  // 14
    u"    无功补偿不足，功率因数不合格。",  // 15
    u"    有功用电量不足，功率因数不合格。",  // 16
    u"    1、有可能出现过补偿情况，请台区责任人注意，判断实际情况；\r\n"
    u"    2、有功用电量不足，功率因数不合格。",  // 17
    u"    出现过补偿情况！请台区责任人立即到现场调查并处理！",  // 18
};

// The text is a number into kTexts counted from 1, not an index, so several rows can share one
// text; rows 12 and 14 both use text 12.
struct Row {
    const char16_t *level;
    int text;
};

// The position in this table is the row number that the trees return, so inserting or reordering
// entries means renumbering their return values.
const std::array<Row, 27> kRows = {{
    {u"无", 1},    {u"无", 2},    {u"3", 3},  {u"2", 4},  {u"1 或 2", 5},  {u"1", 6},  {u"4", 7},
    {u"4", 8},     {u"4 或 1", 9}, {u"4", 10}, {u"1", 11}, {u"5", 12},      // high-voltage, rows 1-12
    {u"无", 1},    {u"5", 12},    {u"无", 2},  {u"3", 3},  {u"4", 13},     {u"5", 12}, {u"无", 14},
    {u"4", 16},    {u"2", 15},    {u"1 或 4", 17}, {u"5", 12}, {u"1", 18}, {u"5", 12}, {u"1", 18},
    {u"4", 16},                                                             // low-voltage, rows 13-27
}};

// Row 0, which verdict() returns when no tree runs, is not valid here: at() throws
// std::out_of_range.
const Row &rowOf(int row) { return kRows.at(static_cast<size_t>(row - 1)); }

// Any value other than 1 counts as 0.85 here; verdict() turns away undecided standards before a
// tree can ask.
bool pf090(const FormState &s) { return s.考核标准 == 1; }

float limitInForce(const FormState &s) { return s.有功电量界限[pf090(s) ? 0 : 1]; }

// The high-voltage test of energy: 30 × 月有功电量 ≥ 0.96 × the limit, both as Singles.
bool energySufficient(const FormState &s) {
    return single(30.0 * double(s.月有功电量)) >= single(0.96 * double(limitInForce(s)));
}

}  // namespace

QString analysisOfRow(int row) { return QString::fromUtf16(kTexts.at(static_cast<size_t>(rowOf(row).text - 1))); }

QString levelOfRow(int row) { return QString::fromUtf16(rowOf(row).level); }

float powerFactor(double active, double reactive) {
    const double root = step(std::sqrt(step(step(active * active) + step(reactive * reactive))));
    // Truncation means a factor must fully reach a threshold: 100 active and 50 reactive give
    // 89.44, stored as 89, which misses 90. When both energies are zero, 0 ÷ 0 is NaN and step()
    // throws.
    return single(std::trunc(step(step(100.0 * active) / root)));
}

// The tests run from the highest factor down, so each one relies on the earlier ones having
// failed. Energy matters only once p is below the standard.
int highVoltageRow(const FormState &s, int p, double activeDifference, double reactiveDifference) {
    const bool high = pf090(s);
    if (p >= 96) return 1;
    if (p >= (high ? 90 : 85)) return 2;
    if (energySufficient(s)) {
        if (p >= (high ? 87 : 82)) return 3;
        if (p >= 75) return 4;
        if (p >= 50) return 5;
        return 6;
    }
    if (p >= 75) return 7;
    if (p >= 50) return 8;
    if (p >= 35) return 9;
    // The ratio is formed only when the active difference exceeds 3, so the divisor cannot be
    // zero. Differences of 10 and 40 give 4.0 and row 10; 10 and 50 give 5.0 and row 11.
    if (single(activeDifference) > 3) return single(step(reactiveDifference / activeDifference)) <= 4.5f ? 10 : 11;
    return 12;
}

int lowVoltageRow(const FormState &s, int p, int q, double activeDifference, double reactiveDifference) {
    const bool high = pf090(s);
    const int standard = high ? 90 : 85;
    const bool activeAbove3 = single(activeDifference) > 3;
    // The metered factor p picks the branch and q, with losses added, decides within it: p 97 with
    // q 88 is row 13 under 0.85 but row 14 under 0.90.
    if (p >= 96) return q >= standard ? 13 : 14;
    if (p >= (high ? 93 : 88)) {
        if (q >= standard) return 15;
        if (q >= (high ? 87 : 82)) return 16;
        return activeAbove3 ? 17 : 18;
    }
    if (p >= 65) {
        if (q >= standard) return 19;
        // A gap of more than 4 points between p and q selects row 20: p 80 with q 74 qualifies, q
        // 76 does not and gives row 21.
        if (single(reactiveDifference) <= single(activeDifference)) return p - q > 4 ? 20 : 21;
        return activeAbove3 ? 22 : 23;
    }
    if (s.月有功电量 >= limitInForce(s)) return 24;
    if (!activeAbove3 && p >= 45) return 25;
    if (activeAbove3 && p - q <= 4) return 26;
    // What remains is a small active difference with p below 45, or a larger one with a gap above
    // 4, such as p 50 and q 40.
    return 27;
}

int verdict(FormState &s, const Readings &r, float &计量功率因数, float &计损功率因数, QString &简单分析,
            QString &处理等级) {
    // Computed here as well because 选择变损 returns before storing the energy when the capacity is
    // above 1000 kVA.
    s.月有功电量 = monthlyEnergy(r);
    const double activeDifference = step(double(r.本次有功读数) - double(r.上次有功读数));
    const double reactiveDifference = step(double(r.本次无功读数) - double(r.上次无功读数));
    // The CT ratio is left out because a positive ratio scales both energies alike and cancels in
    // the quotient.
    计量功率因数 = powerFactor(activeDifference, reactiveDifference);
    if (s.考核标准 != 1 && s.考核标准 != -1) return 0;
    const int p = static_cast<int>(计量功率因数);

    int row = 0;
    // High-voltage metering is tested first, so it would win if both flags were 1.
    if (s.高压计量标志 == 1) {
        row = highVoltageRow(s, p, activeDifference, reactiveDifference);
    } else if (s.低压计量标志 == 1) {
        // With an active difference of 500, a ratio of 20, 15 days and a tabled loss of 1329, A is
        // 10000 + 664.5 = 10664.5.
        const double ct = double(r.计量表CT倍率), days = double(r.运行天数);
        // The losses per 30 days, scaled to the days the meter ran, added to the metered energies.
        const double A = step(step(activeDifference * ct) + step(step(double(s.变损有功电量) * days) / 30.0));
        const double R = step(step(reactiveDifference * ct) + step(step(double(s.变损无功电量) * days) / 30.0));
        计损功率因数 = powerFactor(A, R);
        row = lowVoltageRow(s, p, static_cast<int>(计损功率因数), activeDifference, reactiveDifference);
    } else {
        return 0;
    }
    简单分析 = analysisOfRow(row);
    处理等级 = levelOfRow(row);
    return row;
}

}  // namespace pfaudit
