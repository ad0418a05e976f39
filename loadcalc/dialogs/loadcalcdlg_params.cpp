#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnReadParams() {}

void CLoadcalcDlg::OnSaveParams() {}

}  // namespace loadcalc
