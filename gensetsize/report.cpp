/*
 * Turns the inputs and the finished sizing into the text of the report, then into bytes for the
 * file. reportLines() only words and rounds what sizeGenerator() computed, apart from the
 * continuous load, which it works out from Pe again. reportBytes() joins and encodes the lines.
 * The two message texts at the end name the file by its native path.
 */
#include "gensetsize/report.h"

#include "platform/gbk.h"
#include "platform/numbers/general.h"
#include "platform/winpath.h"

#include <cmath>

namespace gensetsize {
namespace {

// The overloads let the argument's type choose the format. L and XL are float and take the single
// precision one; converted to double first, 0.05f would carry the digits of its rounding error.
QString g(double v) { return platform::numbers::generalFormat(v); }
QString g(float v) { return platform::numbers::generalFormatSingle(v); }
QString g(int v) { return platform::numbers::generalFormat(v); }
// For figures shown to two decimals; g() alone prints a value as it was computed.
QString R2(double v) { return g(r2(v)); }

}  // namespace

// A Windows path on every platform; it goes through platform::nativePath() before it is opened or
// shown.
const QString kReportPath = QStringLiteral("C:\\Gensetsize.doc");

double r2(double v) { return std::floor(v * 100 + 0.5) / 100; }

// The printed formulas are text beside the values, not evaluated here, so a change to
// sizeGenerator() has to be repeated in the wording. Results come from unrounded values: working a
// line again from its printed two-decimal figures can differ in the last digit.
QStringList reportLines(const Inputs &in, const QString &methodText, const Sizing &s) {
    const double Pe = in.Pe, Pm = in.Pm, kp = in.kp;
    const float L = in.L;
    // Any method other than full voltage start gets the wording that limits the coefficient to
    // fan-type loads, the same distinction resultText() makes on the label.
    const QString methodWording =
        isFullVoltageStart(methodText) ? QStringLiteral("时，等于") : QStringLiteral("时(风机型荷载)，等于");
    // Each comma ends one line, while pieces joined by + belong to the same line; an empty
    // QString() gives a blank line. The continuous load is 1.2 × Pe rounded to two decimals in one
    // step: for Pe = 100, floor(12000.5) / 100 = 120. Sfh, Sq, Sqg, Pqg, Uwg, Srg and Prg go
    // through R2, while the inputs, S, XL, Sqm and Uwm are printed unrounded.
    return {
        QString(),
        QStringLiteral("                            Gensetsize"),
        QStringLiteral("                                   (仅供参考)"),
        QString(),
        QStringLiteral("    原始数据"),
        QStringLiteral("    最不利设备总装置功率：") + g(Pe) + QStringLiteral(" kW"),
        QStringLiteral("    启动方式最不利之单台电动机有功功率：") + g(Pm) + QStringLiteral(" kW"),
        QStringLiteral("    启动方式最不利之单台电动机启动方式：") + methodText,
        QStringLiteral("    启动方式最不利之单台电动机至发电机之配线(铜芯)长度：") + g(L) + QStringLiteral(" km"),
        QString(),
        QStringLiteral("    ◆按额定情况选择"),
        QStringLiteral("    发电机母线上的额定负荷，"),
        QStringLiteral("    Pe.f = Kby * Kgl.fd * Pe/(Kxl * Kgl.fh)"),
        QStringLiteral("式中:Pe--最不利设备总装置功率等于") + g(Pe) + QStringLiteral(" kW；"),
        QStringLiteral("     Kby--发电机备用系数,取为 1.15；"),
        QStringLiteral("     Kgl.fd--发电机功率因数,取为 0.8；"),
        QStringLiteral("     Kxl--电动机效率，取为 0.9；"),
        QStringLiteral("     Kgl.fh--电动机功率因数，取为 0.84。"),
        QStringLiteral("故，"),
        QStringLiteral("    Pe.f = 1.15 * 0.8 * ") + g(Pe) + QStringLiteral(" / (0.9 * 0.84)"),
        QStringLiteral("         ≈ ") + g(std::floor(Pe * 120 + 0.5) / 100) + QStringLiteral(" kW"),
        QStringLiteral("    ◆按启动情况校验"),
        QStringLiteral("    发电机母线上的瞬时启动负荷，"),
        QStringLiteral("    Sqg = Sfh + Sq"),
        QStringLiteral("式中:Sfh--电动机启动时，发电机母线上已接负荷（kVA），等于 1.25 * (") + g(Pe) +
            QStringLiteral(" - ") + g(Pm) + QStringLiteral(") = ") + R2(s.Sfh) + QStringLiteral(" kVA；"),
        QStringLiteral("     kp--启动方式最不利之单台电动机启动方式的电动机的启动系数(机端电压的平方)，当启动方式为") +
            methodText + methodWording + g(kp) + QStringLiteral("；"),
        QStringLiteral("     Sqm--发电机启动时发电机母线上的起动负荷，等于") + g(s.startingMultiple) +
            QStringLiteral(" * ") + g(Pm) + QStringLiteral("/ 0.8 = ") + g(s.Sqm) + QStringLiteral(" kVA；"),
        QStringLiteral("     XL--电动机至发电机配线线路（铜芯）选择为") + g(s.S) +
            QStringLiteral("mm2时，其阻抗约等于(0.07 + 6.3 / ") + g(s.S) + QStringLiteral(") * ") + g(L) +
            QStringLiteral("/ 1000 = ") + g(s.XL) + QStringLiteral(" kΩ；"),
        QStringLiteral("     Sq--电动机启动时，启动回路的额定输入容量，等于 1 / (1 / (kp * Sqm) + XL / (0.4 * 0.4)) =  1 / (1 / (") +
            g(kp) + QStringLiteral(" * ") + g(s.Sqm) + QStringLiteral(") + ") + g(s.XL) +
            QStringLiteral("/ (0.4 * 0.4)) = ") + R2(s.Sq) + QStringLiteral(" kVA。"),
        QStringLiteral("故，"),
        QStringLiteral("    Sqg = ") + R2(s.Sfh) + QStringLiteral(" + ") + R2(s.Sq),
        QStringLiteral("        = ") + R2(s.Sqg) + QStringLiteral(" kVA"),
        QStringLiteral("    Pqg = ") + R2(s.Sqg) + QStringLiteral(" * 0.8"),
        QStringLiteral("        = ") + R2(s.Pqg) + QStringLiteral(" kW"),
        QStringLiteral("    为保证电动机机端残压大于或等于0.8，发电机母线上的稳态电压相对值应大于，"),
        QStringLiteral("    Uwg = Uwm * kp * Sqm / Sq"),
        QStringLiteral("式中:Uwm--电动机启动时，其端子上所要求的稳态电压相对值，取为") + g(s.Uwm) + QStringLiteral("。"),
        QStringLiteral("故，"),
        QStringLiteral("    Uwg = ") + g(s.Uwm) + QStringLiteral(" * ") + g(kp) + QStringLiteral(" * ") + g(s.Sqm) +
            QStringLiteral("/") + R2(s.Sq),
        QStringLiteral("        = ") + R2(s.Uwg),
        QStringLiteral("    按启动时满足电动机机端残压，要求带电压调整器(励磁电流倍数等于1)发电机的额定容量，当启动容量相对值在0.75-0.95范围内，可以下列计算式计算(相互关系为0.8/1, 1/0.95, 1.2/0.85, 1.5/0.75, 2/0.6)，"),
        QStringLiteral("    Srg = Sqg / (5 * Uwg * Uwg - 11 * Uwg + 6.9375)"),
        QStringLiteral("        =  ") + R2(s.Sqg) + QStringLiteral("/ (5 * ") + R2(s.Uwg) + QStringLiteral(" * ") +
            R2(s.Uwg) + QStringLiteral("- 11 * ") + R2(s.Uwg) + QStringLiteral(" + 6.9375)"),
        QStringLiteral("        = ") + R2(s.Srg) + QStringLiteral(" kVA"),
        QStringLiteral("    Prg = ") + R2(s.Srg) + QStringLiteral(" * 0.8"),
        QStringLiteral("        = ") + R2(s.Prg) + QStringLiteral(" kW"),
        QStringLiteral("    按上述计算结果取其较大者，并参照柴油发电机组产品系列，其额定功率选择为") + g(s.Prated) +
            QStringLiteral(" kW。"),
    };
}

// The lines are joined before encoding, so one character without a code refuses the whole report
// and no partial text is written. The last line gets its line end too.
std::optional<QByteArray> reportBytes(const QStringList &lines) {
    QString text;
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    return platform::toGbk(text);
}

// An empty path is not passed to nativePath(); the notice then simply has no name in it.
QString reportNoticeText(const QString &reportPath) {
    const QString shown = reportPath.isEmpty() ? QString() : platform::nativePath(reportPath);
    return QStringLiteral("打印输出计算结果至文本文件...文本储存于") + shown + QStringLiteral("内，请用Word调出处理。再见！");
}

// One text serves both failures, opening the file and writing it, so it names both the folder and
// the file as things to check.
QString reportFileErrorText(const QString &reportPath) {
    return QStringLiteral("无法创建或写入报告文件") + platform::nativePath(reportPath) +
           QStringLiteral("，本次计算报告未能保存。请检查该文件夹是否存在并可写入，以及该文件是否正被其他程序使用。");
}

}  // namespace gensetsize
