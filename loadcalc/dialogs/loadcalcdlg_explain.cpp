#include "loadcalc/dialogs/loadcalcdlg.h"

namespace loadcalc {

void CLoadcalcDlg::OnCapacityExplain() {}

void CLoadcalcDlg::OnSinglePhaseExplain() {}

}  // namespace loadcalc
