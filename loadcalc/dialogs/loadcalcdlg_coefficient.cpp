#include "loadcalc/dialogs/coefficientdlg.h"
#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

// The library's factors go into the fields as they are handed back, past the fields' own
// checks: a demand factor outside 0..1 taken from the library stays.
void CLoadcalcDlg::OnChooseCoefficient() {
    CCoefficientDlg dlg(this);
    if (dlg.DoModal() != platform::dialogs::IDOK) return;
    UpdateData(true);
    m_dKx = dlg.m_dResult;
    m_dCos = dlg.m_dCos;
    UpdateData(false);
    currentGroup().m_dKx = m_dKx;
    currentGroup().m_dCos = m_dCos;
}

}  // namespace loadcalc
