/*
 * Runs the capacity conversion dialog, whose fields and members are kept in step by
 * DoDataExchange. Handlers first read the fields into the members, then check or change them, and
 * write them back when something changed. The duty radio buttons decide which half of the dialog
 * is enabled and which value OnOK hands back in m_dResult. The conversion itself is left to
 * convertedCapacity and runs only on the calculate button.
 */
#include "loadcalc/dialogs/capacitydlg.h"

#include "loadcalc/dialogs/capacitydlg_template.h"

#include <QGroupBox>
#include <QLineEdit>

namespace loadcalc {
namespace {

double clampedToUnit(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

CCapacityDlg::CCapacityDlg(QWidget *parent, double cos) : Dialog(capacityDialogTemplate(), parent), m_dCos(cos) {
    // The two frames come last in the template; they must not cover the controls they frame.
    for (QGroupBox *frame : findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly)) frame->lower();

    onClicked(IDC_DUTY_CONTINUOUS, [this] { UpdateControls(); });
    onClicked(IDC_DUTY_INTERMITTENT, [this] { UpdateControls(); });
    onSelChange(IDC_GROUP_KIND, [this] { OnSelchangeGroup(); });
    onKillFocus(IDC_KNOWN_RATIO, [this] { OnKillfocusKnownRatio(); });
    onDeltaPos(IDC_SPIN_KNOWN_RATIO, [this](int d) { OnDeltaposKnownRatio(d); });
    onKillFocus(IDC_TARGET_RATIO, [this] { OnKillfocusTargetRatio(); });
    onKillFocus(IDC_DUTY_COS, [this] { OnKillfocusCos(); });
    onDeltaPos(IDC_SPIN_DUTY_COS, [this](int d) { OnDeltaposCos(d); });
    onClicked(IDC_CONVERT, [this] { OnCalculate(); });
}

void CCapacityDlg::DoDataExchange(platform::dialogs::DataExchange &dx) {
    dx.radio(IDC_DUTY_CONTINUOUS, m_nDuty);
    dx.number(IDC_RATED_PE, m_dPe);
    dx.cbString(IDC_GROUP_KIND, m_strGroup);
    dx.number(IDC_KNOWN_RATIO, m_dKnownRatio);
    dx.number(IDC_TARGET_RATIO, m_dTargetRatio);
    dx.number(IDC_RATING, m_dRating);
    dx.number(IDC_DUTY_COS, m_dCos);
    dx.number(IDC_CONVERTED_PS, m_dPs);
}

bool CCapacityDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // This comes after the base initialization because UpdateControls begins by reading the fields
    // back into the members.
    UpdateControls();
    return true;
}

void CCapacityDlg::UpdateControls() {
    UpdateData(true);
    const bool repetitive = m_nDuty == 1;
    // The loops run over consecutive control ids, so a control given an id inside one of these
    // ranges is switched with it.
    for (int id = IDC_STATIC_PE; id <= IDC_STATIC_PE_KW; ++id) GetDlgItem(id)->setEnabled(!repetitive);
    for (int id = IDC_STATIC_GROUP_KIND; id <= IDC_CONVERT; ++id) GetDlgItem(id)->setEnabled(repetitive);
    // The power factor controls lie inside the range just enabled, so this exception for crane
    // motors has to come after that loop.
    if (repetitive && m_strGroup == kCraneMotors)
        for (int id = IDC_STATIC_DUTY_COS; id <= IDC_SPIN_DUTY_COS; ++id) GetDlgItem(id)->setEnabled(false);
    // The result field is enabled with the rest of its half but takes no typing.
    item<QLineEdit>(IDC_CONVERTED_PS)->setReadOnly(true);
}

void CCapacityDlg::OnSelchangeGroup() {
    const QString old = m_strGroup;
    UpdateData(true);
    // Choosing the same group again keeps the target ratio and the result as they are.
    if (m_strGroup == old) return;
    m_dTargetRatio = defaultTargetRatio(m_strGroup);
    // The old result was calculated for the other group, so it is cleared rather than left for OK
    // to hand back.
    m_dPs = 0;
    UpdateData(false);
    // UpdateControls reads the fields first, so the new values must already have been written to
    // them.
    UpdateControls();
}

void CCapacityDlg::OnKillfocusKnownRatio() {
    // The member still holds the value from before this read, which is what an entry outside 0 to
    // 1 falls back to.
    const double old = m_dKnownRatio;
    UpdateData(true);
    if (m_dKnownRatio < 0 || m_dKnownRatio > 1) {
        m_dKnownRatio = old;
        UpdateData(false);
    }
}

void CCapacityDlg::OnDeltaposKnownRatio(int delta) {
    UpdateData(true);
    // A positive delta lowers the value: delta 1 takes 0.5 to 0.4, while delta -1 takes 0.95 to
    // 1.05, which is cut to 1.
    m_dKnownRatio = clampedToUnit(m_dKnownRatio - delta * 0.1);
    UpdateData(false);
}

void CCapacityDlg::OnKillfocusTargetRatio() {
    const double old = m_dTargetRatio;
    UpdateData(true);
    // Unlike the known ratio, the target ratio may not be 0.
    if (m_dTargetRatio <= 0 || m_dTargetRatio > 1) {
        m_dTargetRatio = old;
        UpdateData(false);
    }
}

void CCapacityDlg::OnKillfocusCos() {
    const double old = m_dCos;
    UpdateData(true);
    if (m_dCos < 0 || m_dCos > 1) {
        m_dCos = old;
        UpdateData(false);
    }
}

void CCapacityDlg::OnDeltaposCos(int delta) {
    UpdateData(true);
    m_dCos = clampedToUnit(m_dCos - delta * 0.1);
    UpdateData(false);
}

void CCapacityDlg::OnCalculate() {
    // When the fields cannot be read, the last result stays in place.
    if (!UpdateData(true)) return;
    m_dPs = convertedCapacity(m_strGroup, m_dKnownRatio, m_dTargetRatio, m_dRating, m_dCos);
    UpdateData(false);
}

// OK does not calculate: repetitive duty hands back the Ps last calculated and shown, the
// other duty Pe as typed (the rated capacity and the rating have no range of their own).
void CCapacityDlg::OnOK() {
    if (!UpdateData(true)) return;
    m_dResult = m_nDuty == 1 ? m_dPs : m_dPe;
    Dialog::OnOK();
}

}  // namespace loadcalc
