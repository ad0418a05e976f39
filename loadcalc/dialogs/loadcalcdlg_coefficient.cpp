#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnChooseCoefficient() {}

}  // namespace loadcalc
