#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnCapacityCalc() {}

}  // namespace loadcalc
