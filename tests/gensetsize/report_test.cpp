// The report's lines and bytes, and the texts that name its file.
#include "gensetsize/report.h"
#include "tests/gensetsize/print.h"
#include "tests/gensetsize/fixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace gensetsize {
namespace {

// Only kp varies between callers. L goes through lengthKm, so it holds the single 0.05f and not
// the double 0.05.
Inputs defaults(double kp = 1) {
    Inputs in;
    in.Pe = 100;
    in.Pm = 16;
    in.L = lengthKm(50);
    in.kp = kp;
    return in;
}

TEST(Report, DefaultsMatchTheFixtureByteForByte) {
    const Inputs in = defaults();
    const QStringList lines = reportLines(in, u"全压启动"_qs, sizeGenerator(in));
    const QStringList expected = fixture::defaultReportLines();
    // Both sizes are asserted before the loop, which indexes the two lists up to 46 and would run
    // past the end of a shorter one.
    ASSERT_EQ(expected.size(), 47);
    ASSERT_EQ(lines.size(), 47);
    for (int i = 0; i < 47; ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

    const std::optional<QByteArray> bytes = reportBytes(lines);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, fixture::fileBytes(expected));
    // The file carries no UTF-8 byte order mark and opens with an empty line, hence the CR LF
    // before the title.
    EXPECT_FALSE(bytes->startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes->startsWith("\r\n                            Gensetsize\r\n"));
    EXPECT_TRUE(bytes->endsWith("\xA1\xA3\r\n"));  // "。" of line 47, then CR LF
    EXPECT_EQ(bytes->count("\r\n"), 47);
    // With as many line feeds as CR LF pairs, no line feed stands alone, and 47 means that the
    // last line is terminated too.
    EXPECT_EQ(bytes->count('\n'), 47);
}

TEST(Report, OtherMethodUsesTheFanLoadWording) {
    const Inputs in = defaults(0.3333);
    const QStringList lines = reportLines(in, u"星三角启动"_qs, sizeGenerator(in));
    EXPECT_EQ(lines[25], u"     kp--启动方式最不利之单台电动机启动方式的电动机的启动系数(机端电压的平方)，当启动方式为"
                         u"星三角启动时(风机型荷载)，等于0.3333；"_qs);
    // The separator occurs twice in the line, in the formula and again in its figures; section
    // from index 2 keeps what follows the second one.
    EXPECT_EQ(lines[28].section(u"1 / (1 / ("_qs, 2), u"0.3333 * 140) + 3.5E-05/ (0.4 * 0.4)) = 46.19 kVA。"_qs);
    EXPECT_EQ(lines[38], u"    Uwg = 0.8 * 0.3333 * 140/46.19"_qs);
    // The starting figure is below 1.2 * 100 = 120 here, so the continuous load decides the
    // rating.
    EXPECT_EQ(lines[46], u"    按上述计算结果取其较大者，并参照柴油发电机组产品系列，其额定功率选择为120 kW。"_qs);
}

TEST(Report, FiguresOfOtherInputs) {
    Inputs in;
    in.Pe = 701.7;
    in.Pm = 5.5;
    in.L = lengthKm(100);
    in.kp = 1;
    const QStringList lines = reportLines(in, u"全压启动"_qs, sizeGenerator(in));
    EXPECT_EQ(lines[5], u"    最不利设备总装置功率：701.7 kW"_qs);
    // Formatted as a double, 0.1f would show its rounding error as 0.100000001490116.
    EXPECT_EQ(lines[8].section(u"："_qs, 1), u"0.1 km"_qs);  // single general format of 0.1f
    EXPECT_EQ(lines[20], u"         ≈ 842.04 kW"_qs);
    EXPECT_EQ(lines[24].section(u"等于 "_qs, 1), u"1.25 * (701.7 - 5.5) = 870.25 kVA；"_qs);
    EXPECT_EQ(lines[26].section(u"等于"_qs, 1), u"7 * 5.5/ 0.8 = 48.125 kVA；"_qs);
    // 6.3 / 2.5 = 2.52, so 2.59 * 0.1 / 1000 = 0.000259; the 2.5 is the cable section for a Pm of
    // 5.5.
    EXPECT_EQ(lines[27].section(u"约等于"_qs, 1), u"(0.07 + 6.3 / 2.5) * 0.1/ 1000 = 0.000259 kΩ；"_qs);
}

TEST(Report, R2RoundsHalfUpToTwoDecimals) {
    const std::pair<double, double> cases[] = {
        {105, 105}, {135.83990286, 135.84}, {0.8245000007, 0.82}, {190.0865553, 190.09},
        {2.345, 2.35}, {2.3449, 2.34}, {0.004, 0}, {0.005, 0.01}, {-1.234, -1.23}};
    // The comparison allows a few units in the last place, so how the rounding scales its value
    // doesn't matter.
    for (const auto &[v, r] : cases) EXPECT_DOUBLE_EQ(r2(v), r) << v;
}

TEST(ReportNotice, NamesTheNativePathOrNothing) {
    qputenv("ELECSUITE_DRIVE_C", "/tmp/drive-c");
    EXPECT_EQ(reportNoticeText(QString()), u"打印输出计算结果至文本文件...文本储存于内，请用Word调出处理。再见！"_qs);
    EXPECT_EQ(reportNoticeText(kReportPath),
              u"打印输出计算结果至文本文件...文本储存于/tmp/drive-c/Gensetsize.doc内，请用Word调出处理。再见！"_qs);
    EXPECT_TRUE(reportFileErrorText(kReportPath).contains(u"/tmp/drive-c/Gensetsize.doc"_qs));
    EXPECT_EQ(kReportPath, u"C:\\Gensetsize.doc"_qs);
    qunsetenv("ELECSUITE_DRIVE_C");
}

}  // namespace
}  // namespace gensetsize
