/*
 * Supplies the multi-load window's part of the shared calculation, treating five devices as one
 * summed load at a single distance. readLoadInputs fills powers_ and L_, which checkLoadInputs and
 * formLoad use straight afterwards. The starting method is read from CmbQD both when calculating
 * and when selecting.
 */
#include "cablora/formduofh.h"

#include "platform/forms/combobox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace cablora {

FormDUOFH::FormDUOFH(Session &session)
    : DesignWindow(session, Design::MultiLoad, QStringLiteral("多负荷系统电缆设计"),
                   Geometry{10500, 7800, QRect(240, 240, 3375, 2295), QRect(3840, 240, 6420, 2295),
                            QRect(240, 2775, 4815, 2880), QRect(5280, 2775, 4980, 2520), QStringLiteral("三相"),
                            QStringLiteral("单相"), "Txtsjys"}) {
    setObjectName(QStringLiteral("FormDUOFH"));
    const int rows[] = {660, 1200, 1740};
    label(Frame2, QStringLiteral("功率：KW"), 120, rows[0] + 45, 1335, 255);
    label(Frame2, QStringLiteral("功率因数："), 120, rows[1] + 45, 1335, 255);
    label(Frame2, QStringLiteral("配电距离：M"), 120, rows[2] + 45, 1335, 255);
    QList<QWidget *> columns;
    for (int i = 0; i < 5; ++i) {
        // One column per device, 960 twips apart: lefts run 1560, 2520, 3480, 4440, 5400, and the
        // last box ends at 6255, inside the 6420 of Frame2.
        const int left = 1560 + i * 960;
        const QString device = QStringLiteral("设备%1").arg(i + 1);
        label(Frame2, device, left, 300, 855, 255)->setAlignment(Qt::AlignCenter);
        // The byte arrays are named variables so that constData() stays valid during the textBox
        // calls, which copy the name into a QString.
        const QByteArray p = "Txtp" + QByteArray::number(i + 1), cos = "Txtcos" + QByteArray::number(i + 1);
        Txtp[i] = textBox(Frame2, p.constData(), QStringLiteral("0"), device + QStringLiteral("功率"), left, rows[0], 855, 300);
        Txtcos[i] = textBox(Frame2, cos.constData(), QStringLiteral("0.9"), device + QStringLiteral("功率因数"), left,
                            rows[1], 855, 300);
    }
    TxtL = textBox(Frame2, "TxtL", QStringLiteral("0"), QStringLiteral("配电距离"), 1560, rows[2], 855, 300);

    const int row = kRequirementRows[3];
    label(Frame3, QStringLiteral("启动方式："), 240, row + 45, 1335, 255);
    CmbQD = comboBox(Frame3, "CmbQD", kRequirementControlLeft, row, 1935, 300);
    CmbQD->setEditText(QStringLiteral("不考虑启动电流"));

    finishSetup({Txtp[0], Txtp[1], Txtp[2], Txtp[3], Txtp[4], Txtcos[0], Txtcos[1], Txtcos[2], Txtcos[3], Txtcos[4], TxtL},
                {CmbQD});
}

void FormDUOFH::fillOwnLists() {
    // The item text itself is what StartingMethodFactor receives, so a change of wording here has
    // to be matched there.
    addItemsKeepingText(CmbQD, {QStringLiteral("不考虑启动电流"), QStringLiteral("直接启动"), QStringLiteral("自偶启动"),
                                QStringLiteral("软启动")});
}

// Stops at the first refused box; powers_ may then be partly new, which does no harm because
// CalculateSection returns at once.
bool FormDUOFH::readLoadInputs() {
    for (int i = 0; i < 5; ++i)
        if (!readDecimal(Txtp[i], powers_[i])) return false;
    double powerFactor = 0;  // read as the loads' data, used in no result
    for (QLineEdit *box : Txtcos)
        if (!readDecimal(box, powerFactor)) return false;
    return readDecimal(TxtL, L_);
}

// The two notices are independent: both can appear in one calculation, and neither ends it.
void FormDUOFH::checkLoadInputs() {
    if (powers_[0] == 0) message(QStringLiteral("请输入原始数据"));
    if (L_ == 0) message(QStringLiteral("请输入原始数据"));
}

// Powers are added before the distance is applied: 10, 5, 0, 0, 0 kW at 200 m give 15 * 200 = 3000
// kW m. Unused devices stay at 0 and add nothing.
DesignWindow::Load FormDUOFH::formLoad() {
    double P = 0;
    for (double p : powers_) P += p;
    return {L_ * P, StartingMethodFactor(CmbQD->currentText())};
}

// Follows the method shown at selection time, even if it was changed after the calculation.
// keepsSelectionFactor_ stays false here, so kept_.k is not overwritten.
double FormDUOFH::selectionFactor() { return StartingMethodFactor(CmbQD->currentText()); }

}  // namespace cablora
