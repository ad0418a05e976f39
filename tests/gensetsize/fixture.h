/*
 * Holds the expected report of one worked example as literal lines, and turns any list of lines
 * into the bytes of a report file. Tests join the two to compare a written file byte for byte,
 * without using the report code under test.
 */
#pragma once
// The report of the values at load (100 kW, 16 kW, 全压启动, 50 m), written out line by line
// from the report's line table with the figures of its worked example, and its file bytes.
#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

namespace gensetsize::fixture {

// The figures follow from each other: 1.25 * (100 - 16) = 105, 7 * 16 / 0.8 = 140, and 1 / (1 /
// 140 + 3.5E-05 / 0.16) = 135.84. Printed values are rounded but the chain is not: 190.09 comes
// from Uwg = 0.8245, while the printed 0.82 would give about 188.2. Do not recompute a line from
// the rounded figures above it. The empty strings are blank lines of the report and count in the
// comparison.
inline QStringList defaultReportLines() {
    return {
        u""_qs,
        u"                            Gensetsize"_qs,
        u"                                   (仅供参考)"_qs,
        u""_qs,
        u"    原始数据"_qs,
        u"    最不利设备总装置功率：100 kW"_qs,
        u"    启动方式最不利之单台电动机有功功率：16 kW"_qs,
        u"    启动方式最不利之单台电动机启动方式：全压启动"_qs,
        u"    启动方式最不利之单台电动机至发电机之配线(铜芯)长度：0.05 km"_qs,
        u""_qs,
        u"    ◆按额定情况选择"_qs,
        u"    发电机母线上的额定负荷，"_qs,
        u"    Pe.f = Kby * Kgl.fd * Pe/(Kxl * Kgl.fh)"_qs,
        u"式中:Pe--最不利设备总装置功率等于100 kW；"_qs,
        u"     Kby--发电机备用系数,取为 1.15；"_qs,
        u"     Kgl.fd--发电机功率因数,取为 0.8；"_qs,
        u"     Kxl--电动机效率，取为 0.9；"_qs,
        u"     Kgl.fh--电动机功率因数，取为 0.84。"_qs,
        u"故，"_qs,
        u"    Pe.f = 1.15 * 0.8 * 100 / (0.9 * 0.84)"_qs,
        u"         ≈ 120 kW"_qs,
        u"    ◆按启动情况校验"_qs,
        u"    发电机母线上的瞬时启动负荷，"_qs,
        u"    Sqg = Sfh + Sq"_qs,
        u"式中:Sfh--电动机启动时，发电机母线上已接负荷（kVA），等于 1.25 * (100 - 16) = 105 kVA；"_qs,
        u"     kp--启动方式最不利之单台电动机启动方式的电动机的启动系数(机端电压的平方)，当启动方式为全压启动时，等于1；"_qs,
        u"     Sqm--发电机启动时发电机母线上的起动负荷，等于7 * 16/ 0.8 = 140 kVA；"_qs,
        u"     XL--电动机至发电机配线线路（铜芯）选择为10mm2时，其阻抗约等于(0.07 + 6.3 / 10) * 0.05/ 1000 = 3.5E-05 kΩ；"_qs,
        u"     Sq--电动机启动时，启动回路的额定输入容量，等于 1 / (1 / (kp * Sqm) + XL / (0.4 * 0.4)) =  1 / (1 / (1 * 140) + 3.5E-05/ (0.4 * 0.4)) = 135.84 kVA。"_qs,
        u"故，"_qs,
        u"    Sqg = 105 + 135.84"_qs,
        u"        = 240.84 kVA"_qs,
        u"    Pqg = 240.84 * 0.8"_qs,
        u"        = 192.67 kW"_qs,
        u"    为保证电动机机端残压大于或等于0.8，发电机母线上的稳态电压相对值应大于，"_qs,
        u"    Uwg = Uwm * kp * Sqm / Sq"_qs,
        u"式中:Uwm--电动机启动时，其端子上所要求的稳态电压相对值，取为0.8。"_qs,
        u"故，"_qs,
        u"    Uwg = 0.8 * 1 * 140/135.84"_qs,
        u"        = 0.82"_qs,
        u"    按启动时满足电动机机端残压，要求带电压调整器(励磁电流倍数等于1)发电机的额定容量，当启动容量相对值在0.75-0.95范围内，可以下列计算式计算(相互关系为0.8/1, 1/0.95, 1.2/0.85, 1.5/0.75, 2/0.6)，"_qs,
        u"    Srg = Sqg / (5 * Uwg * Uwg - 11 * Uwg + 6.9375)"_qs,
        u"        =  240.84/ (5 * 0.82 * 0.82- 11 * 0.82 + 6.9375)"_qs,
        u"        = 190.09 kVA"_qs,
        u"    Prg = 190.09 * 0.8"_qs,
        u"        = 152.07 kW"_qs,
        u"    按上述计算结果取其较大者，并参照柴油发电机组产品系列，其额定功率选择为150 kW。"_qs,
    };
}

// Every line followed by CR LF, in GBK, without a byte-order mark.
inline QByteArray fileBytes(const QStringList &lines) {
    QString text;
    // The last line gets its line end too, so the file ends in CR LF.
    for (const QString &line : lines) text += line + u"\r\n"_qs;
    // Chosen by name, since Qt's Encoding enum has no entry for GBK.
    QStringEncoder gbk("GBK");
    return gbk.encode(text);
}

}  // namespace gensetsize::fixture
