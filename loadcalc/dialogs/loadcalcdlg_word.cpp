#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnOutputWordFile() {}

}  // namespace loadcalc
