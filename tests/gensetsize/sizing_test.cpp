// The sizing calculation, the checks and the result texts.
#include "gensetsize/report.h"
#include "gensetsize/sizing.h"
#include "tests/gensetsize/print.h"
#include "platform/numbers/general.h"

#include <QString>
#include <gtest/gtest.h>
#include <cmath>

namespace gensetsize {
namespace {

// Methods are looked up by their exact text, so these strings have to match the table character
// for character.
const QString kFull = u"全压启动"_qs;
const QString kStar = u"星三角启动"_qs;
const QString kAuto = u"自耦变启动(65%抽头)"_qs;
const QString kSoft = u"软启动"_qs;

const QString kMsgPe = u"输入同时运转总装置功率不能超出800kW，请重新输入！"_qs;
const QString kMsgPm = u"输入最大启动电动机功率不能大于150kW，请重新输入！"_qs;
const QString kMsgPePm = u"输入最大启动电动机功率比同时运转总装置功率还大，请重新输入！"_qs;
const QString kMsgLength = u"输入启动电动机配线长度不能长于100m，请重新输入！"_qs;
const QString kMsgPmTiny = u"输入最大启动电动机功率过小，无法计算，请重新输入！"_qs;

// The inputs as a press reads them from the boxes and the method box.
Inputs inputsOf(const QString &pe, const QString &pm, const QString &metres, const QString &method) {
    Inputs in;
    in.Pe = readNumber(pe);
    in.Pm = readNumber(pm);
    // The text is in metres, while Inputs holds kilometres in single precision: "50" becomes
    // 0.05f.
    in.L = lengthKm(readNumber(metres));
    // An unknown method would give a coefficient of 0 without any error here, so the cases have to
    // use one of the four names above.
    in.kp = startingCoefficient(method).value_or(0);
    return in;
}

// A leading space, a missing tap suffix and a null string all find nothing. The star-delta
// coefficient is 0.3333 exactly, not 1/3, and the results further down depend on that.
TEST(StartingMethod, TableAndExactComparison) {
    EXPECT_EQ(startingCoefficient(kFull), 1);
    EXPECT_EQ(startingCoefficient(kStar), 0.3333);
    EXPECT_EQ(startingCoefficient(kAuto), 0.4225);
    EXPECT_EQ(startingCoefficient(kSoft), 0.3);
    EXPECT_FALSE(startingCoefficient(u" 全压启动"_qs));
    EXPECT_FALSE(startingCoefficient(u"自耦变启动"_qs));
    EXPECT_FALSE(startingCoefficient(QString()));
    EXPECT_TRUE(isFullVoltageStart(kFull));
    EXPECT_FALSE(isFullVoltageStart(kSoft));
}

struct CheckCase {
    // Kept as text so that the cases also cover how empty, non-numeric and out-of-range entries
    // are read.
    const char *pe, *pm, *metres;
    QString message;  // null: the inputs pass
};

class Checks : public ::testing::TestWithParam<CheckCase> {};

// refusalOf does not take the starting method, so full voltage serves as a filler for the fourth
// argument.
TEST_P(Checks, FirstFailingCheckGivesItsMessage) {
    const CheckCase &c = GetParam();
    const Inputs in = inputsOf(QString::fromUtf8(c.pe), QString::fromUtf8(c.pm), QString::fromUtf8(c.metres), kFull);
    EXPECT_EQ(refusalOf(in.Pe, in.Pm, in.L), c.message) << c.pe << " / " << c.pm << " / " << c.metres;
}

// Limits are tested on both sides: 800 passes and 800.001 does not, 150 passes and 150.01 does
// not. Zero and negative values fail the same check as values that are too large. The rows around
// 150 use a Pe of 300 so that the rule comparing Pm with Pe cannot interfere. The "abc" row breaks
// the length rule as well, yet gives the Pe message, which fixes the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Table, Checks,
    ::testing::Values(CheckCase{"100", "16", "50", {}}, CheckCase{"", "16", "50", kMsgPe},
                      CheckCase{"0", "16", "50", kMsgPe}, CheckCase{"-5", "16", "50", kMsgPe},
                      CheckCase{"800", "16", "50", {}}, CheckCase{"800.001", "16", "50", kMsgPe},
                      CheckCase{"abc", "200", "0", kMsgPe},  // check 1 comes first
                      CheckCase{"100", "0", "50", kMsgPm}, CheckCase{"300", "150", "50", {}},
                      CheckCase{"300", "150.01", "50", kMsgPm}, CheckCase{"50", "60", "50", kMsgPePm},
                      CheckCase{"60", "60", "50", {}},  // Pm = Pe passes
                      CheckCase{"100", "16", "0", kMsgLength}, CheckCase{"100", "16", "-1", kMsgLength},
                      CheckCase{"100", "16", "100", {}}, CheckCase{"100", "16", "100.1", kMsgLength},
                      CheckCase{"100", "16", "0.001", {}},
                      // beyond double range, or a length beyond single range: refused by its check
                      CheckCase{"1e400", "16", "50", kMsgPe}, CheckCase{"-1e400", "16", "50", kMsgPe},
                      CheckCase{"100", "1e309", "50", kMsgPm}, CheckCase{"100", "16", "1e39", kMsgLength},
                      CheckCase{"100", "16", "-1e39", kMsgLength}, CheckCase{"100", "16", "1e400", kMsgLength}));

// The value is narrowed to single first and then divided by 1000 in single. Dividing in double and
// narrowing once can differ in the last bit, and that would alter figures in the report.
TEST(Length, RoundedToSingleAndDividedInSingle) {
    EXPECT_EQ(lengthKm(50), 0.05f);
    EXPECT_EQ(lengthKm(100), 0.1f);  // the limit itself, so 100 m passes
    // 0.009 m: the single 0.009f divided in single, not 0.009 / 1000 rounded once.
    EXPECT_EQ(lengthKm(0.009), 0.009f / 1000.0f);
    EXPECT_NE(lengthKm(0.009), static_cast<float>(0.009 / 1000));
    // 16777217 m is no single: it rounds to 16777216 before the division.
    EXPECT_EQ(lengthKm(16777217), 16777216.0f / 1000.0f);
    // 3.5e38 exceeds the largest single and becomes infinite. The length check relies on this to
    // refuse such an entry.
    EXPECT_TRUE(std::isinf(lengthKm(3.5e38)));
}

// Each row's upper limit belongs to the row: 5.5 kW still gets 2.5 mm2, while 5.6 kW moves on to
// 4. The list stops at 150 because the checks let no larger motor through.
TEST(CableSection, FirstRowNotBelowPm) {
    const std::pair<double, double> rows[] = {{0.1, 2.5}, {5.5, 2.5},  {5.6, 4},   {7.5, 4},     {7.51, 6},
                                              {16, 10},   {18.5, 10},  {22, 16},   {30, 25},     {37, 35},
                                              {45, 50},   {55, 70},    {55.1, 95}, {90, 95},     {110, 120},
                                              {110.5, 185}, {150, 185}};
    for (const auto &[pm, s] : rows) EXPECT_EQ(cableSection(pm), s) << pm;
}

struct SizingCase {
    // Becomes part of the GoogleTest name, which allows just letters, digits and underscores and
    // must be unique within the table. That is why 5.5 is written as 5_5.
    const char *name;
    const char *pe, *pm, *metres;
    QString method;
    // Adding 0.5 and taking the floor rounds to the nearest whole number: 842.04 + 0.5 = 842.54
    // gives 842.
    int continuous;  // whole part of 1.2 × Pe + 0.5
    double S;
    int starting;    // whole part of Prg + 0.5
    int rated;       // 0: above the series
};

class Calculation : public ::testing::TestWithParam<SizingCase> {};

TEST_P(Calculation, RatingAndLabelFigures) {
    const SizingCase &c = GetParam();
    const Inputs in = inputsOf(QString::fromUtf8(c.pe), QString::fromUtf8(c.pm), QString::fromUtf8(c.metres), c.method);
    // An input that should have been refused stops the case here, so the figures below are
    // compared only for inputs a press would accept.
    ASSERT_TRUE(refusalOf(in.Pe, in.Pm, in.L).isNull());
    const Sizing s = sizeGenerator(in);
    // Computed from Pe in the test itself, because the label forms this figure from Pe and not
    // from a field of Sizing.
    EXPECT_EQ(std::floor(1.2 * in.Pe + 0.5), c.continuous);
    EXPECT_EQ(s.S, c.S);
    EXPECT_EQ(std::floor(s.Prg + 0.5), c.starting);
    // A rated value of 0 in the table stands for a load above the series, so the flag and a Prated
    // of 0 have to agree.
    EXPECT_EQ(s.aboveSeries, c.rated == 0);
    EXPECT_EQ(s.Prated, c.rated);
}

// A set is accepted when it covers 95% of Pcalc. For the defaults 0.95 × 152.07 = 144.47, so 150
// is enough. At Pe 701.76 the product is 0.95 × 842.112 = 800.006, just over the largest set, so
// nothing is selected. The small load needs about 12 kW and still gets 50.
INSTANTIATE_TEST_SUITE_P(
    Table, Calculation,
    ::testing::Values(SizingCase{"Defaults", "100", "16", "50", kFull, 120, 10, 152, 150},
                      SizingCase{"StarDelta", "100", "16", "50", kStar, 120, 10, 92, 120},
                      SizingCase{"AutoTransformer", "100", "16", "50", kAuto, 120, 10, 100, 120},
                      SizingCase{"SoftStart", "100", "16", "50", kSoft, 120, 10, 89, 120},
                      SizingCase{"Pe800AboveSeries", "800", "16", "50", kFull, 960, 10, 705, 0},
                      SizingCase{"Pe700Gives800", "700", "16", "50", kFull, 840, 10, 626, 800},
                      // Pcalc 842.04: 0.95 × 842.04 = 799.94 still selects 800
                      SizingCase{"Pcalc842Gives800", "701.7", "16", "50", kFull, 842, 10, 627, 800},
                      SizingCase{"JustAbove701_754", "701.76", "16", "50", kFull, 842, 10, 627, 0},
                      SizingCase{"Pm5_5", "100", "5.5", "50", kFull, 120, 2.5, 105, 120},
                      SizingCase{"Pm150", "150", "150", "50", kSoft, 180, 185, 238, 250},
                      SizingCase{"Pm150AboveSeries", "300", "150", "50", kFull, 360, 185, 932, 0},
                      SizingCase{"Length100m", "100", "16", "100", kFull, 120, 10, 158, 150},
                      SizingCase{"SmallLoad", "10", "5", "10", kSoft, 12, 2.5, 12, 50}),
    [](const auto &info) { return std::string(info.param.name); });

// The intermediate values of the worked examples, and XL held in single precision.
TEST(Calculation, WorkedExamples) {
    const Sizing full = sizeGenerator(inputsOf(u"100"_qs, u"16"_qs, u"50"_qs, kFull));
    EXPECT_EQ(full.startingMultiple, 7);
    EXPECT_EQ(full.Sfh, 105);
    EXPECT_EQ(full.Sqm, 140);
    EXPECT_EQ(full.Uwm, 0.8);
    // The expected values are written to four decimals, so the tolerance is half a unit in the
    // last place. They can be cross-checked by hand: 105 + 135.8399 = 240.8399 for Sqg, 0.8 ×
    // 240.8399 = 192.6719 for Pqg, and 0.8 × 190.0866 = 152.0693 for Prg within the tolerance.
    EXPECT_NEAR(full.Sq, 135.8399, 5e-5);
    EXPECT_NEAR(full.Sqg, 240.8399, 5e-5);
    EXPECT_NEAR(full.Pqg, 192.6719, 5e-5);
    EXPECT_NEAR(full.Uwg, 0.8245, 5e-5);
    EXPECT_NEAR(full.Srg, 190.0866, 5e-5);
    EXPECT_NEAR(full.Prg, 152.0692, 5e-5);
    // The starting figure is the larger one here, 152.07 against 1.2 × 100 = 120, so it becomes
    // Pcalc.
    EXPECT_NEAR(full.Pcalc, 152.0692, 5e-5);
    // An exact comparison with a single literal. A field widened to double before rounding would
    // miss it and would print more digits in the report than "3.5E-05".
    EXPECT_EQ(full.XL, 3.5e-05f);
    EXPECT_EQ(platform::numbers::generalFormatSingle(full.XL), u"3.5E-05"_qs);

    // Only the method changes, yet Sq falls from 135.84 to 46.19, which brings Prg down to 92.10
    // and lets the continuous load decide.
    const Sizing star = sizeGenerator(inputsOf(u"100"_qs, u"16"_qs, u"50"_qs, kStar));
    EXPECT_NEAR(star.Sq, 46.1905, 5e-5);
    EXPECT_NEAR(star.Uwg, 0.8082, 5e-5);
    EXPECT_NEAR(star.Srg, 115.1195, 5e-5);
    EXPECT_NEAR(star.Prg, 92.0956, 5e-5);
    EXPECT_EQ(star.Pcalc, 120);  // 1.2 × Pe, the larger
}

struct ExtremeCase {
    const char *pe, *pm, *metres;
    QString method;
    // Refers to the check on the finished Sizing, not to the check on the inputs, which all of
    // these cases pass.
    bool refused;
};

class Extremes : public ::testing::TestWithParam<ExtremeCase> {};

// Inputs that pass the checks but whose starting calculation cannot be held in doubles are
// refused; every other press leaves no infinity or NaN in the label or the report.
TEST_P(Extremes, RefusedOrFinite) {
    const ExtremeCase &c = GetParam();
    const Inputs in = inputsOf(QString::fromUtf8(c.pe), QString::fromUtf8(c.pm), QString::fromUtf8(c.metres), c.method);
    ASSERT_TRUE(refusalOf(in.Pe, in.Pm, in.L).isNull());
    const Sizing s = sizeGenerator(in);
    EXPECT_EQ(refusalOf(s), c.refused ? kMsgPmTiny : QString()) << c.pm;
    // The label and report texts are examined only for accepted inputs, since a refused press must
    // not show them.
    if (c.refused) return;
    const QString shown = resultText(in.Pe, s, isFullVoltageStart(c.method)) + QChar(10) +
                          reportLines(in, c.method, s).join(QChar(10));
    EXPECT_FALSE(shown.contains(u"nan"_qs, Qt::CaseInsensitive)) << c.pm;
    EXPECT_FALSE(shown.contains(u"inf"_qs, Qt::CaseInsensitive)) << c.pm;
}

// The largest double is about 1.798e308 and its reciprocal about 5.56e-309. With Sqm at 8.75 × Pm,
// as in the worked example (140 for 16), soft starting gives 0.3 × 8.75 × 2.2e-309 = 5.78e-309,
// which can still be inverted, while 2.1e-309 gives 5.51e-309, which overflows. A length of 1e-40
// m passes the checks because it stays above zero as a single, even after the division by 1000.
INSTANTIATE_TEST_SUITE_P(
    Table, Extremes,
    ::testing::Values(ExtremeCase{"100", "1e-320", "50", kFull, true}, ExtremeCase{"100", "4.9e-324", "50", kFull, true},
                      ExtremeCase{"100", "4.9e-324", "50", kSoft, true}, ExtremeCase{"100", "1e-310", "50", kStar, true},
                      // kp × Sqm just above and just below the reciprocal of the largest double
                      ExtremeCase{"100", "2.2e-309", "50", kSoft, false}, ExtremeCase{"100", "2.1e-309", "50", kSoft, true},
                      ExtremeCase{"100", "1e-300", "50", kFull, false}, ExtremeCase{"800", "1e-300", "0.001", kAuto, false},
                      ExtremeCase{"4.9e-324", "4.9e-324", "1e-40", kFull, true},
                      ExtremeCase{"700", "150", "100", kFull, false}, ExtremeCase{"100", "16", "1e-40", kSoft, false}));

// The last argument selects the wording: false adds the fan-type load remark that full-voltage
// starting leaves out. The separator is a bare "\r", so code that shows the text has to turn it
// into a line break itself.
TEST(ResultText, BothWordingsWithALoneCarriageReturn) {
    const Sizing full = sizeGenerator(inputsOf(u"100"_qs, u"16"_qs, u"50"_qs, kFull));
    EXPECT_EQ(resultText(100, full, true),
              u"    柴油发电机功率，按持续功率选择应≮120 kW， 按启动情况机端残压选择(配电线缆截面10mm2)应≮152 kW 。"
              u"\r     参照柴油发电机组系列，其额定功率选择为150 kW。"_qs);
    const Sizing star = sizeGenerator(inputsOf(u"100"_qs, u"16"_qs, u"50"_qs, kStar));
    EXPECT_EQ(resultText(100, star, false),
              u"    柴油发电机功率，按持续功率选择应≮120 kW， 按启动情况(风机型荷载)机端残压选择(配电线缆截面10mm2)应≮92 kW 。"
              u"\r     参照柴油发电机组系列，其额定功率选择为120 kW。"_qs);
    const Sizing small = sizeGenerator(inputsOf(u"100"_qs, u"5.5"_qs, u"50"_qs, kFull));
    // The cable section keeps its decimal, 2.5, although the power figures in the same sentence
    // are rounded to whole numbers.
    EXPECT_TRUE(resultText(100, small, true).contains(u"截面2.5mm2)"_qs));
}

// Both figures are rounded as in the label: 1.2 × 800 = 960, and the starting figure comes to 705.
// The six leading spaces are part of the text.
TEST(ResultText, AboveSeriesMessage) {
    const Sizing s = sizeGenerator(inputsOf(u"800"_qs, u"16"_qs, u"50"_qs, kFull));
    EXPECT_EQ(aboveSeriesMessage(800, s),
              u"      柴油发电机功率，按持续功率选择应≮960 kW， 按启动条件选择应≮705 kW。故，应选择柴油发电机组功率已大于800kW，不能选择！"_qs);
}

}  // namespace
}  // namespace gensetsize
