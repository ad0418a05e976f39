/*
 * Adds the inputs of a single load and a starting-current multiple to the shared layout, and turns
 * them into the load moment and factor that CalculateSection needs. readLoadInputs stores the
 * numbers in members that checkLoadInputs and formLoad then use, so it must have succeeded before
 * they run.
 */
#include "cablora/formdfh.h"

#include "platform/forms/combobox.h"

#include <QGroupBox>
#include <QLineEdit>

namespace cablora {

Formdfh::Formdfh(Session &session)
    : DesignWindow(session, Design::SingleLoad, QStringLiteral("单负荷电缆设计程序"),
                   Geometry{10635, 7320, QRect(240, 240, 4815, 2295), QRect(5280, 240, 5115, 2295),
                            QRect(240, 2775, 4815, 2880), QRect(5280, 2775, 5115, 2520), QStringLiteral("三相"),
                            QStringLiteral("单相"), "Txtysjs"}) {
    setObjectName(QStringLiteral("Formdfh"));
    const int rows[] = {480, 1080, 1680};
    label(Frame2, QStringLiteral("功率："), 360, rows[0] + 45, 1215, 255);
    Txtgl = textBox(Frame2, "Txtgl", QStringLiteral("0"), QStringLiteral("功率"), 1680, rows[0], 1575, 300);
    label(Frame2, QStringLiteral("kW"), 3360, rows[0] + 45, 855, 255);
    label(Frame2, QStringLiteral("功率因数："), 360, rows[1] + 45, 1215, 255);
    Txtglys = textBox(Frame2, "Txtglys", QStringLiteral("1"), QStringLiteral("功率因数"), 1680, rows[1], 1575, 300);
    label(Frame2, QStringLiteral("配电距离："), 360, rows[2] + 45, 1215, 255);
    Txtjl = textBox(Frame2, "Txtjl", QStringLiteral("0"), QStringLiteral("配电距离"), 1680, rows[2], 1575, 300);
    label(Frame2, QStringLiteral("M"), 3360, rows[2] + 45, 855, 255);

    const int row = kRequirementRows[3];
    label(Frame3, QStringLiteral("考虑启动电流："), 240, row + 45, 1440, 255);
    CmbQD = comboBox(Frame3, "CmbQD", kRequirementControlLeft, row, 1335, 300);
    CmbQD->setEditText(QStringLiteral("1.0"));
    // comboBox takes no input name, so it is set here; without it accept would refuse the text
    // with a message that names no input.
    CmbQD->setProperty("inputName", QStringLiteral("考虑启动电流"));
    label(Frame3, QStringLiteral("倍"), kRequirementControlLeft + 1395, row + 45, 375, 255);

    finishSetup({Txtgl, Txtglys, Txtjl}, {CmbQD});
}

void Formdfh::fillOwnLists() {
    addItemsKeepingText(CmbQD, {QStringLiteral("1.0"), QStringLiteral("1.5"), QStringLiteral("2.0"), QStringLiteral("2.5"),
                                QStringLiteral("3.0"), QStringLiteral("3.5"), QStringLiteral("4.0"), QStringLiteral("4.5"),
                                QStringLiteral("5.0")});
}

// The && chain stops at the first refused box, so the user gets one message at a time. The factor
// may carry a unit: 1.5倍 reads 1.5.
bool Formdfh::readLoadInputs() {
    return readDecimal(Txtgl, P_) && readDecimal(Txtjl, L_) &&
           accept(CmbQD, readLeadingNumber(CmbQD->currentText()), k_);
}

// The box starts at 0, so this appears when the power was left untouched; the calculation then
// goes on and gives a section of 0.
void Formdfh::checkLoadInputs() {
    if (P_ == 0) message(QStringLiteral("请输入原始数据"));
}

// For example, 10 kW at 100 m give a moment of 1000 kW m.
DesignWindow::Load Formdfh::formLoad() {
    return {L_ * P_, k_};
}

}  // namespace cablora
