#pragma once
// The capacity conversion dialog: a long-term or short-time rating passes through as it is;
// a repetitive short-time duty rating (welding sets, crane motors) is converted to the
// capacity the demand-factor method takes. The main dialog takes the result as the current
// group's installed capacity, and for repetitive duty the power factor too.
#include "loadcalc/capacity.h"
#include "platform/dialogs/dialog.h"

namespace loadcalc {

class CCapacityDlg : public platform::dialogs::Dialog {
    Q_OBJECT
public:
    // The power factor starts at the main dialog's, `cos`.
    CCapacityDlg(QWidget *parent, double cos);

    void UpdateControls();
    void OnSelchangeGroup();
    void OnKillfocusKnownRatio();
    void OnDeltaposKnownRatio(int delta);
    void OnKillfocusTargetRatio();
    void OnKillfocusCos();
    void OnDeltaposCos(int delta);
    void OnCalculate();

    double m_dResult = 0;  // the capacity handed back on OK, kW

    // Members exchanged with the fields, in the exchange order.
    int m_nDuty = 0;  // 0 "长期和短时工作制", 1 "反复短时工作制"
    double m_dPe = 0;
    QString m_strGroup = kWeldingSets;
    double m_dKnownRatio = 0;
    double m_dTargetRatio = 1.0;
    double m_dRating = 0;
    double m_dCos;
    double m_dPs = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::dialogs::DataExchange &dx) override;
    void OnOK() override;
};

}  // namespace loadcalc
