#include "loadcalc/dialogs/capacitydlg.h"
#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

// The converted capacity becomes Ps as it is handed back; the power factor of repetitive
// duty only under the power-factor field's rule (0 < cos phi <= 1).
void CLoadcalcDlg::OnCapacityCalc() {
    CCapacityDlg dlg(this, m_dCos);
    if (dlg.DoModal() != platform::dialogs::IDOK) return;
    UpdateData(true);
    m_dPs = dlg.m_dResult;
    if (dlg.m_nDuty == 1 && dlg.m_dCos > 0 && dlg.m_dCos <= 1) m_dCos = dlg.m_dCos;
    UpdateData(false);
    currentGroup().m_dPs = m_dPs;
    currentGroup().m_dCos = m_dCos;
}

}  // namespace loadcalc
