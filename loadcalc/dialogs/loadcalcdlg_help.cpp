#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnHelpButton() {}

}  // namespace loadcalc
