/*
 * Supplies the street-lighting window's part of the shared calculation, from lamp power, lamp
 * count, feed distance and spacing. readLoadInputs leaves these in members, and formLoad passes
 * them through StreetLightingPower and then StreetLightingMoment. The starting factor comes from a
 * check box, read again at selection.
 */
#include "cablora/formld.h"

#include "platform/forms/optionbutton.h"
#include "platform/numbers/int16_even.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace cablora {

Formld::Formld(Session &session)
    : DesignWindow(session, Design::StreetLighting, QStringLiteral("路灯系统电缆设计程序"),
                   Geometry{10635, 7320, QRect(240, 240, 4815, 2655), QRect(5280, 240, 5115, 2655),
                            QRect(240, 3135, 4815, 2880), QRect(5280, 3135, 5115, 2520), QStringLiteral("三相T接"),
                            QStringLiteral("单相并联"), "Txtysjs"}) {
    setObjectName(QStringLiteral("Formld"));
    // Makes SelectSection write its factor back to kept_.k, so the record follows the check box.
    keepsSelectionFactor_ = true;
    struct Row {
        const char *name;
        const char16_t *caption;
        const char16_t *initial;
        const char16_t *unit;
    };
    // The order fixes both the rows on screen and the indexes used to assign the box members
    // below; a new or moved row has to be changed in both places. A null unit leaves out the unit
    // label.
    const Row rows[] = {{"Txtgl", u"灯具功率", u"0", u"kW/套"},
                        {"Txtldsl", u"灯具数量", u"0", u"套"},
                        {"Txtglys", u"功率因数", u"1", nullptr},
                        {"Txtjl", u"配电距离", u"0", u"m"},
                        {"Txtjj", u"路灯间距", u"0", u"m"}};
    QLineEdit *boxes[5];
    for (int i = 0; i < 5; ++i) {
        // Rows are 420 twips apart: the tops run from 420 to 2100, and the last box ends at 2400
        // within the 2655 of Frame2.
        const int top = 420 + i * 420;
        const QString caption = QString::fromUtf16(rows[i].caption);
        label(Frame2, caption + QStringLiteral("："), 360, top + 45, 1215, 255);
        boxes[i] = textBox(Frame2, rows[i].name, QString::fromUtf16(rows[i].initial), caption, 1680, top, 1575, 300);
        if (rows[i].unit) label(Frame2, QString::fromUtf16(rows[i].unit), 3360, top + 45, 855, 255);
    }
    Txtgl = boxes[0];
    Txtldsl = boxes[1];
    Txtglys = boxes[2];
    Txtjl = boxes[3];
    Txtjj = boxes[4];

    const int row = kRequirementRows[3];
    label(Frame3, QStringLiteral("其 它："), 240, row + 45, 1335, 255);
    Chkqd = new QCheckBox(QStringLiteral("考虑启动电流"), Frame3);
    Chkqd->setObjectName(QStringLiteral("Chkqd"));
    platform::placeTwips(Chkqd, kRequirementControlLeft, row, 1815, 300);

    finishSetup({Txtgl, Txtldsl, Txtglys, Txtjl, Txtjj}, {Chkqd});
}

double Formld::startingFactor() const { return Chkqd->isChecked() ? 1.5 : 1.0; }

// The lamp count is typed as a decimal but used as an integer, so it is converted before the
// distances are read. A count that cannot be converted is refused like a bad text, and n_ keeps
// its old value.
bool Formld::readLoadInputs() {
    double lamps = 0;
    if (!readDecimal(Txtgl, p_) || !readDecimal(Txtldsl, lamps)) return false;
    const auto n = platform::numbers::roundInt16HalfEven(lamps);
    if (!n) {
        refuse(Txtldsl, QStringLiteral("灯具数量超出范围，请重新输入"));
        return false;
    }
    n_ = *n;
    return readDecimal(Txtjl, L_) && readDecimal(Txtjj, s_);
}

void Formld::checkLoadInputs() {
    if (p_ == 0) message(QStringLiteral("请输入原始数据"));
}

// The phase choice counts twice in a calculation: here for the power, and in CalculateSection for
// the coefficient C.
DesignWindow::Load Formld::formLoad() {
    const double P = StreetLightingPower(Optsan->isChecked() ? Phase::Three : Phase::Single, p_, n_);
    return {StreetLightingMoment(P, n_, L_, s_), startingFactor()};
}

// Ticking the box between calculation and selection changes the factor from 1.0 to 1.5 for the
// actual drop, while kept_.S stays as calculated.
double Formld::selectionFactor() { return startingFactor(); }

}  // namespace cablora
