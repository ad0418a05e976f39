/*
 * Runs the main dialog, which shows one equipment group at a time out of the list in m_groups. The
 * field members are a working copy of the current group: SaveCurrentGroup copies them into it and
 * ShowGroup fills them from it, so a change of group saves, moves the one-based m_nCurGroup, then
 * shows. The group count and Kt belong to the whole set rather than to a group. Calculate saves
 * the current group, has calculateSet work on the dialog as the set, and shows the current group's
 * results.
 */
#include "loadcalc/dialogs/loadcalcdlg.h"

#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/leading.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace loadcalc {
namespace {

// These are compared as text, so they carry the two decimals that OnKillfocusVoltage gives a typed
// voltage.
const QString k380 = QStringLiteral("0.38");
const QString k220 = QStringLiteral("0.22");

}  // namespace

CLoadcalcDlg::CLoadcalcDlg() : Dialog(mainDialogTemplate()) {
    setObjectName(QStringLiteral("CLoadcalcDlg"));
    m_cbVoltage = item<QComboBox>(IDC_VOLTAGE);
    m_grpResults = item<QGroupBox>(IDC_GROUP_RESULTS);
    m_btnPrevGroup = item<QPushButton>(IDC_PREV_GROUP);
    m_btnNextGroup = item<QPushButton>(IDC_NEXT_GROUP);
    m_grpParams = item<QGroupBox>(IDC_GROUP_PARAMS);

    onKillFocus(IDC_GROUP_COUNT, [this] { OnKillfocusGroupCount(); });
    onDeltaPos(IDC_SPIN_GROUP_COUNT, [this](int d) { OnDeltaposGroupCount(d); });
    onKillFocus(IDC_VOLTAGE, [this] { OnKillfocusVoltage(); });
    onSelChange(IDC_VOLTAGE, [this] { OnSelchangeVoltage(); });
    onKillFocus(IDC_KT, [this] { OnKillfocusKt(); });
    onDeltaPos(IDC_SPIN_KT, [this](int d) { OnDeltaposKt(d); });
    onClicked(IDC_PREV_GROUP, [this] { OnPrevGroup(); });
    onClicked(IDC_NEXT_GROUP, [this] { OnNextGroup(); });
    onKillFocus(IDC_PS, [this] { OnKillfocusPs(); });
    onKillFocus(IDC_KX, [this] { OnKillfocusKx(); });
    onDeltaPos(IDC_SPIN_KX, [this](int d) { OnDeltaposKx(d); });
    onKillFocus(IDC_POWER_FACTOR, [this] { OnKillfocusPowerFactor(); });
    onDeltaPos(IDC_SPIN_POWER_FACTOR, [this](int d) { OnDeltaposPowerFactor(d); });
    onClicked(IDC_CAPACITY_CALC, [this] { OnCapacityCalc(); });
    onClicked(IDC_CAPACITY_EXPLAIN, [this] { OnCapacityExplain(); });
    onClicked(IDC_CHOOSE_COEFFICIENT, [this] { OnChooseCoefficient(); });
    onClicked(IDC_SINGLE_PHASE_EXPLAIN, [this] { OnSinglePhaseExplain(); });
    onClicked(IDC_CALCULATE, [this] { Calculate(); });
    onClicked(IDC_CLEAR, [this] { OnClear(); });
    onClicked(IDC_PRINT_DETAIL, [this] { OnPrintDetail(); });
    onClicked(IDC_READ_PARAMS, [this] { OnReadParams(); });
    onClicked(IDC_SAVE_PARAMS, [this] { OnSaveParams(); });
    onClicked(IDC_OUTPUT_WORD_FILE, [this] { OnOutputWordFile(); });
    onClicked(IDC_HELP_BUTTON, [this] { OnHelpButton(); });
}

void CLoadcalcDlg::Create() {
    CenterWindow();
    CreateModeless();
}

void CLoadcalcDlg::DoDataExchange(platform::dialogs::DataExchange &dx) {
    dx.integer(IDC_GROUP_COUNT, m_nGroupCount);
    dx.cbString(IDC_VOLTAGE, m_strVoltage);
    dx.number(IDC_KT, m_dKt);
    dx.number(IDC_PS, m_dPs);
    dx.number(IDC_KX, m_dKx);
    dx.number(IDC_POWER_FACTOR, m_dCos);
    dx.radio(IDC_THREE_PHASE, m_nPhase);
    dx.number(IDC_PJS, m_dPjs);
    dx.number(IDC_QJS, m_dQjs);
    dx.number(IDC_SJS, m_dSjs);
    dx.number(IDC_IJS, m_dIjs);
}

bool CLoadcalcDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // ShowGroup needs a current group, so the first one is added before it.
    AddGroup(CEquipGroup());
    ShowGroup();
    UpdateGroupButtons();
    return true;
}

void CLoadcalcDlg::OnCancel() {
    hide();
    // deleteLater waits for the event loop, so the object still exists when the signal goes out.
    deleteLater();
    emit cancelled();
}

void CLoadcalcDlg::ShowGroup() {
    // The writes below refresh all the fields, so the ones outside the group, the count and Kt,
    // are read first to keep what was typed in them.
    UpdateData(true);
    const CEquipGroup &g = currentGroup();
    m_dPs = g.m_dPs;
    m_dKx = g.m_dKx;
    m_dCos = g.m_dCos;
    m_strVoltage = g.m_strVoltage;
    m_dPjs = g.m_dPjs;
    m_dQjs = g.m_dQjs;
    m_dSjs = g.m_dSjs;
    m_dIjs = g.m_dIjs;
    const QString n = QString::number(m_nCurGroup);
    m_grpParams->setTitle(QStringLiteral("第") + n + QStringLiteral("组设备参数"));
    m_grpResults->setTitle(QStringLiteral("第") + n + QStringLiteral("组计算结果"));
    UpdateData(false);
    // The phase follows the voltage the combo box now shows, so the first write has to come before
    // this and a second one is needed to show the phase.
    SetPhaseFromVoltage(m_cbVoltage->currentText());
    UpdateData(false);
}

void CLoadcalcDlg::SaveCurrentGroup() {
    // The values go into whichever group m_nCurGroup names, so this must run before that number
    // changes.
    UpdateData(true);
    CEquipGroup &g = currentGroup();
    g.m_dPs = m_dPs;
    g.m_dKx = m_dKx;
    g.m_dCos = m_dCos;
    g.m_strVoltage = m_strVoltage;
    g.m_dPjs = m_dPjs;
    g.m_dQjs = m_dQjs;
    g.m_dSjs = m_dSjs;
    g.m_dIjs = m_dIjs;
}

void CLoadcalcDlg::UpdateGroupButtons() {
    // OnPrevGroup and OnNextGroup do not check the range themselves; these states keep the number
    // between 1 and the group count. Of three groups, the first offers only the next and the third
    // only the previous.
    m_btnNextGroup->setEnabled(m_nCurGroup < static_cast<int>(m_groups.size()));
    m_btnPrevGroup->setEnabled(m_nCurGroup > 1);
}

void CLoadcalcDlg::AddGroup(const CEquipGroup &group) { m_groups.push_back(group); }

void CLoadcalcDlg::RemoveLastGroup() { m_groups.pop_back(); }

void CLoadcalcDlg::SetPhaseFromVoltage(const QString &voltage) {
    // Any other voltage leaves the chosen phase as it is.
    if (voltage == k380) m_nPhase = 0;
    else if (voltage == k220) m_nPhase = 1;
}

void CLoadcalcDlg::ApplyGroupCount() {
    // Callers make sure the count is at least 1; a negative one would turn into a huge unsigned
    // number here.
    const auto count = static_cast<size_t>(m_nGroupCount);
    while (m_groups.size() < count) AddGroup(CEquipGroup());
    if (m_groups.size() > count) {
        while (m_groups.size() > count) RemoveLastGroup();
        // Groups are dropped from the end, so the current one may be among them. With group 4 of 5
        // shown and the count set to 3, group 1 is shown instead, without saving the fields, as
        // their group is gone.
        if (m_nCurGroup > m_nGroupCount) {
            m_nCurGroup = 1;
            ShowGroup();
        }
    }
    UpdateGroupButtons();
}

void CLoadcalcDlg::OnKillfocusGroupCount() {
    const int old = m_nGroupCount;
    UpdateData(true);
    // A refused count returns before ApplyGroupCount, so no group is added or lost.
    if (m_nGroupCount < 1 || m_nGroupCount > kMaxGroupCount) {
        m_nGroupCount = old;
        UpdateData(false);
        return;
    }
    ApplyGroupCount();
}

void CLoadcalcDlg::OnDeltaposGroupCount(int delta) {
    const int old = m_nGroupCount;
    UpdateData(true);
    // The wider type keeps the subtraction from overflowing when a very large count was typed.
    const long long count = static_cast<long long>(m_nGroupCount) - delta;
    // A step below 1 stops at 1, whereas one above the maximum goes back to the count held before
    // the field was read.
    if (count < 1) m_nGroupCount = 1;
    else if (count > kMaxGroupCount) m_nGroupCount = old;
    else m_nGroupCount = static_cast<int>(count);
    UpdateData(false);
    ApplyGroupCount();
}

void CLoadcalcDlg::OnKillfocusVoltage() {
    UpdateData(true);
    // A typed voltage is brought to two decimals, so "0.4" becomes "0.40".
    m_strVoltage = platform::numbers::fixedFormat(platform::numbers::leadingDouble(m_cbVoltage->currentText()), 2);
    UpdateData(false);
    currentGroup().m_strVoltage = m_strVoltage;
}

void CLoadcalcDlg::OnSelchangeVoltage() {
    UpdateData(true);
    // The text is taken from the list entry by its index and replaces what the exchange read.
    m_strVoltage = m_cbVoltage->itemText(m_cbVoltage->currentIndex());
    SetPhaseFromVoltage(m_strVoltage);
    UpdateData(false);
}

void CLoadcalcDlg::OnKillfocusKt() {
    // Kept so that a value outside 0 to 1 can be undone.
    const double old = m_dKt;
    UpdateData(true);
    if (m_dKt < 0 || m_dKt > 1) {
        m_dKt = old;
        UpdateData(false);
    }
}

void CLoadcalcDlg::OnDeltaposKt(int delta) {
    UpdateData(true);
    // A positive delta steps down by 0.1, and the result is held within 0 to 1.
    m_dKt -= delta * 0.1;
    if (m_dKt < 0) m_dKt = 0;
    if (m_dKt > 1) m_dKt = 1;
    UpdateData(false);
}

void CLoadcalcDlg::OnPrevGroup() {
    // Saving comes first; after the number has moved, the fields would be written into the
    // neighbouring group.
    SaveCurrentGroup();
    --m_nCurGroup;
    ShowGroup();
    UpdateGroupButtons();
}

void CLoadcalcDlg::OnNextGroup() {
    SaveCurrentGroup();
    ++m_nCurGroup;
    ShowGroup();
    UpdateGroupButtons();
}

void CLoadcalcDlg::OnKillfocusPs() {
    const double old = m_dPs;
    UpdateData(true);
    // The capacity has no upper limit; only a negative entry is undone.
    if (m_dPs < 0) {
        m_dPs = old;
        UpdateData(false);
    }
    currentGroup().m_dPs = m_dPs;
}

void CLoadcalcDlg::OnKillfocusKx() {
    const double old = m_dKx;
    UpdateData(true);
    if (m_dKx < 0 || m_dKx > 1) {
        m_dKx = old;
        UpdateData(false);
    }
    // By now the member holds either the accepted entry or the restored one, so the group never
    // receives a refused value.
    currentGroup().m_dKx = m_dKx;
}

void CLoadcalcDlg::OnDeltaposKx(int delta) {
    UpdateData(true);
    m_dKx -= delta * 0.1;
    if (m_dKx < 0) m_dKx = 0;
    if (m_dKx > 1) m_dKx = 1;
    UpdateData(false);
    currentGroup().m_dKx = m_dKx;
}

void CLoadcalcDlg::OnKillfocusPowerFactor() {
    const double old = m_dCos;
    UpdateData(true);
    // Zero is refused here, unlike for Kx.
    if (m_dCos <= 0 || m_dCos > 1) {
        m_dCos = old;
        UpdateData(false);
    }
    currentGroup().m_dCos = m_dCos;
}

void CLoadcalcDlg::OnDeltaposPowerFactor(int delta) {
    UpdateData(true);
    m_dCos -= delta * 0.1;
    // Stepping down from 0.1 stays at 0.1, because a power factor of 0 is not accepted.
    if (m_dCos <= 0) m_dCos = 0.1;
    if (m_dCos > 1) m_dCos = 1;
    UpdateData(false);
    currentGroup().m_dCos = m_dCos;
}

void CLoadcalcDlg::OnClear() {
    while (m_groups.size() > 1) RemoveLastGroup();
    m_nCurGroup = 1;
    m_groups.front() = CEquipGroup(0, 1.0, 1.0, 0, 0, 0, 0, 0, k380);
    m_nGroupCount = 1;
    m_strVoltage = k380;
    m_dKt = 1.0;
    // ShowGroup starts by reading the fields, so the reset count and Kt must be written to them
    // first or the old entries would come back.
    UpdateData(false);
    ShowGroup();
    UpdateGroupButtons();
}

void CLoadcalcDlg::Calculate() {
    UpdateData(true);
    // The current group's entries must be in m_groups before calculateSet works on the set.
    SaveCurrentGroup();
    calculateSet(*this);
    // Only the current group's results are copied to the fields; those of another group appear
    // when ShowGroup brings it up.
    const CEquipGroup &g = currentGroup();
    m_dPjs = g.m_dPjs;
    m_dQjs = g.m_dQjs;
    m_dSjs = g.m_dSjs;
    m_dIjs = g.m_dIjs;
    UpdateData(false);
}

void CLoadcalcDlg::OnPrintDetail() {
    // Calculating first means the receiver of the signal finds results that match the current
    // entries.
    Calculate();
    hide();
    emit printDetailRequested();
}

}  // namespace loadcalc
