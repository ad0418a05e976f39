#pragma once
// The main dialog: the calculation set (its equipment groups and the simultaneity factor
// Kt), one group shown at a time, and the buttons of every road of the program. The print
// view, the frame, the report and the parameter sets read and write its state directly.
#include "loadcalc/equipgroup.h"
#include "platform/dialogs/dialog.h"

#include <QStringList>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace loadcalc {

// A set holds at most the groups that a parameter set can store: a node of the parameter
// store has at most 32767 children, two of them the set's own keys.
inline constexpr int kMaxGroupCount = 32765;

class CLoadcalcDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    CLoadcalcDlg();

    // Creates the window modeless, centred on the desktop, and shows it.
    void Create();

    void ShowGroup();
    void SaveCurrentGroup();
    void UpdateGroupButtons();
    void AddGroup(const CEquipGroup &group);
    void RemoveLastGroup();
    void Calculate();
    // Appends the Word report's cell texts, row by row, 9 a row: heading, groups, totals.
    void BuildReportCells(QStringList &cells) const;
    // Parameter sets in the parameter file: the set-wide values and every group as they stand.
    void LoadParamSet(const QString &name);
    void SaveParamSet(const QString &name);

    // Handlers of the message map.
    void OnKillfocusGroupCount();
    void OnDeltaposGroupCount(int delta);
    void OnKillfocusVoltage();
    void OnSelchangeVoltage();
    void OnKillfocusKt();
    void OnDeltaposKt(int delta);
    void OnPrevGroup();
    void OnNextGroup();
    void OnKillfocusPs();
    void OnKillfocusKx();
    void OnDeltaposKx(int delta);
    void OnKillfocusPowerFactor();
    void OnDeltaposPowerFactor(int delta);
    void OnCapacityCalc();
    void OnCapacityExplain();
    void OnChooseCoefficient();
    void OnSinglePhaseExplain();
    void OnClear();
    void OnPrintDetail();
    void OnReadParams();
    void OnSaveParams();
    void OnOutputWordFile();
    void OnHelpButton();

    // The set: the records in group order (never empty) and the shown group, from 1.
    std::vector<CEquipGroup> m_groups;
    int m_nCurGroup = 1;

    QComboBox *m_cbVoltage;
    QGroupBox *m_grpResults;
    QPushButton *m_btnPrevGroup;
    QPushButton *m_btnNextGroup;
    QGroupBox *m_grpParams;

    // Members exchanged with the fields, in the exchange order.
    int m_nGroupCount = 1;
    QString m_strVoltage = QStringLiteral("0.38");
    double m_dKt = 1.0;
    double m_dPs = 0;
    double m_dKx = 1.0;
    double m_dCos = 1.0;
    int m_nPhase = 0;  // indicator of the shown voltage: 0 "三相", 1 "单相"
    double m_dPjs = 0;
    double m_dQjs = 0;
    double m_dSjs = 0;
    double m_dIjs = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    // The cancel command ("退出", Esc, the close box) ends the program.
    void OnCancel() override;

private:
    CEquipGroup &currentGroup() { return m_groups[static_cast<size_t>(m_nCurGroup - 1)]; }
    // Makes the records match m_nGroupCount; a shown group that is gone gives way to group 1.
    void ApplyGroupCount();
    void SetPhaseFromVoltage(const QString &voltage);
};

}  // namespace loadcalc
