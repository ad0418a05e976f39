#pragma once
// The main dialog: it holds the calculation set and edits it one group at a time, and its
// buttons start every road of the program. The set is its base, so the set's members are
// the dialog's own; whoever reads the set (the print view, the report) is handed set().
#include "loadcalc/calculationset.h"
#include "platform/dialogs/dialog.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace loadcalc {

class CLoadcalcDlg : public platform::dialogs::Dialog, public CalculationSet {
    Q_OBJECT
public:
    CLoadcalcDlg();

    // Creates the window modeless, centred on the desktop, and shows it.
    void Create();
    // The set as it stands: the records, Kt, and the voltage text and phase indicator shown.
    const CalculationSet &set() const { return *this; }

    void ShowGroup();
    void SaveCurrentGroup();
    void UpdateGroupButtons();
    void AddGroup(const CEquipGroup &group);
    void RemoveLastGroup();
    void Calculate();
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

    // The shown group, from 1; the set's records (m_groups) are never empty.
    int m_nCurGroup = 1;

    QComboBox *m_cbVoltage;
    QGroupBox *m_grpResults;
    QPushButton *m_btnPrevGroup;
    QPushButton *m_btnNextGroup;
    QGroupBox *m_grpParams;

    // Members exchanged with the fields, in the exchange order: the count, then the set's
    // m_strVoltage and m_dKt, the group's fields, the set's m_nPhase, the group's results.
    int m_nGroupCount = 1;
    double m_dPs = 0;
    double m_dKx = 1.0;
    double m_dCos = 1.0;
    double m_dPjs = 0;
    double m_dQjs = 0;
    double m_dSjs = 0;
    double m_dIjs = 0;

signals:
    // "打印详细结果" calculated the set and hid the dialog: the print frame is to show it.
    void printDetailRequested();
    // The cancel command took the dialog down: the program is to end.
    void cancelled();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    // The cancel command ("退出", Esc, the close box): the dialog hides, deletes itself and
    // tells cancelled().
    void OnCancel() override;

private:
    CEquipGroup &currentGroup() { return m_groups[static_cast<size_t>(m_nCurGroup - 1)]; }
    // Makes the records match m_nGroupCount; a shown group that is gone gives way to group 1.
    void ApplyGroupCount();
    void SetPhaseFromVoltage(const QString &voltage);
};

}  // namespace loadcalc
