#include "loadcalc/print/loadcalcview.h"

namespace loadcalc {

CLoadcalcView::CLoadcalcView() { setObjectName(QStringLiteral("CLoadcalcView")); }

void CLoadcalcView::OnFilePrint() {}

void CLoadcalcView::OnFilePrintPreview() {}

}  // namespace loadcalc
