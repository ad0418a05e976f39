/*
 * Turns the texts of the input boxes into a generator rating and the sentences that report it.
 * Numbers come in through readNumber and lengthKm, pass the input check, go through sizeGenerator
 * and then through the check of its values. sizeGenerator relies on the ranges that the input
 * check enforces. The only shared state is the constant tables.
 */
#include "gensetsize/sizing.h"

#include "platform/numbers/general.h"
#include "platform/numbers/val.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace gensetsize {
namespace {

using platform::numbers::generalFormat;

struct CableRow {
    double upToPm;  // kW
    double S;       // mm²
};

// The bounds must ascend, since cableSection stops at the first that reaches Pm: 30 kW gives 25
// mm², 31 kW gives 35 mm².
const std::array<CableRow, 12> kCableSections{{{5.5, 2.5},
                                               {7.5, 4},
                                               {15, 6},
                                               {18.5, 10},
                                               {22, 16},
                                               {30, 25},
                                               {37, 35},
                                               {45, 50},
                                               {55, 70},
                                               {90, 95},
                                               {110, 120},
                                               {150, 185}}};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The whole part of v + 0.5, as the label and the messages round their kW figures.
QString rounded(double v) { return generalFormat(std::floor(v + 0.5)); }

}  // namespace

// The full-voltage entry has to stay first, because isFullVoltageStart compares with entry 0. The
// 65% tap shows how kp follows from the voltage: 0.65² = 0.4225.
const std::array<StartingMethod, 4> kStartingMethods{{{u"全压启动", 1},
                                                      {u"星三角启动", 0.3333},
                                                      {u"自耦变启动(65%抽头)", 0.4225},
                                                      {u"软启动", 0.3}}};

const std::array<int, 14> kRatingSeries{50, 75, 90, 100, 120, 150, 200, 250, 320, 400, 450, 630, 750, 800};

std::optional<double> startingCoefficient(const QString &text) {
    for (const StartingMethod &m : kStartingMethods)
        if (text == QString::fromUtf16(m.text)) return m.kp;
    return std::nullopt;
}

bool isFullVoltageStart(const QString &text) { return text == QString::fromUtf16(kStartingMethods[0].text); }

double readNumber(const QString &text) { return platform::numbers::val(text).value_or(kInfinity); }

float lengthKm(double metres) {
    // The negated test catches NaN too; converting a finite double beyond float range would be
    // undefined.
    if (!(std::fabs(metres) <= FLT_MAX)) return std::numeric_limits<float>::infinity();
    return static_cast<float>(metres) / 1000.0f;
}

QString refusalOf(double Pe, double Pm, float L) {
    if (Pe <= 0 || Pe > 800) return QStringLiteral("输入同时运转总装置功率不能超出800kW，请重新输入！");
    if (Pm <= 0 || Pm > 150) return QStringLiteral("输入最大启动电动机功率不能大于150kW，请重新输入！");
    // Keeps Sfh from going negative: Pe 20 with Pm 30 would give -12.5.
    if (Pe < Pm) return QStringLiteral("输入最大启动电动机功率比同时运转总装置功率还大，请重新输入！");
    // The bound is a float because 100 m becomes exactly 0.1f in lengthKm; against the double 0.1
    // that value would count as too long.
    if (!(L > 0 && L <= 0.1f)) return QStringLiteral("输入启动电动机配线长度不能长于100m，请重新输入！");
    return {};
}

double cableSection(double Pm) {
    for (const CableRow &row : kCableSections)
        if (Pm <= row.upToPm) return row.S;
    return kCableSections.back().S;  // not reached after the checks
}

Sizing sizeGenerator(const Inputs &in) {
    Sizing s;
    s.S = cableSection(in.Pm);
    s.XL = static_cast<float>((0.07 + 6.3 / s.S) * static_cast<double>(in.L) / 1000);
    s.startingMultiple = 7;
    s.Sfh = (in.Pe - in.Pm) * 1.25;
    s.Sqm = s.startingMultiple * in.Pm / 0.8;
    // Motor and cable act in series, so their reciprocals add up and Sq is at most kp × Sqm. With
    // Pm 30, L 0.05 and kp 1, 262.5 falls to about 255.7.
    s.Sq = 1 / (1 / (in.kp * s.Sqm) + static_cast<double>(s.XL) / (0.4 * 0.4));
    s.Sqg = s.Sfh + s.Sq;
    s.Pqg = 0.8 * s.Sqg;
    s.Uwm = 0.8;
    s.Uwg = s.Uwm * in.kp * s.Sqm / s.Sq;
    // The divisor has no real root and is at least 0.8875 (at Uwg 1.1), so no finite Uwg makes it
    // zero.
    s.Srg = s.Sqg / (5 * s.Uwg * s.Uwg - 11 * s.Uwg + 6.9375);
    s.Prg = 0.8 * s.Srg;

    s.Pcalc = 1.2 * in.Pe;
    if (s.Prg > s.Pcalc) s.Pcalc = s.Prg;
    // A rating may lie up to 5 % below Pcalc: 210 asks for 199.5 and gets 200, 215 asks for 204.25
    // and gets 250.
    const double x = 0.95 * s.Pcalc;
    for (int rating : kRatingSeries) {
        if (rating >= x) {
            s.Prated = rating;
            return s;
        }
    }
    s.aboveSeries = true;
    return s;
}

QString refusalOf(const Sizing &s) {
    // A NaN Prg loses the comparison with Pcalc in sizeGenerator, which then still picks a rating
    // from 1.2 × Pe, so this check has to come before a result is shown.
    const double values[] = {s.S,   s.XL,  s.Sfh, s.Sqm, s.Sq,  s.Sqg,
                             s.Pqg, s.Uwm, s.Uwg, s.Srg, s.Prg, s.Pcalc};
    for (double v : values)
        if (!std::isfinite(v)) return QStringLiteral("输入最大启动电动机功率过小，无法计算，请重新输入！");
    return {};
}

QString resultText(double Pe, const Sizing &s, bool fullVoltageStart) {
    return QStringLiteral("    柴油发电机功率，按持续功率选择应≮") + rounded(1.2 * Pe) +
           (fullVoltageStart ? QStringLiteral(" kW， 按启动情况机端残压选择(配电线缆截面")
                             : QStringLiteral(" kW， 按启动情况(风机型荷载)机端残压选择(配电线缆截面")) +
           generalFormat(s.S) + QStringLiteral("mm2)应≮") + rounded(s.Prg) + QStringLiteral(" kW 。") +
           QChar(13) + QStringLiteral("     参照柴油发电机组系列，其额定功率选择为") + generalFormat(s.Prated) +
           QStringLiteral(" kW。");
}

QString aboveSeriesMessage(double Pe, const Sizing &s) {
    return QStringLiteral("      柴油发电机功率，按持续功率选择应≮") + rounded(1.2 * Pe) +
           QStringLiteral(" kW， 按启动条件选择应≮") + rounded(s.Prg) +
           QStringLiteral(" kW。故，应选择柴油发电机组功率已大于800kW，不能选择！");
}

}  // namespace gensetsize
