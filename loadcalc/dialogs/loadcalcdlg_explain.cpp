/*
 * Opens the explanatory RTF documents from the program folder in a modal dialog, one button
 * handler for each.
 */
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/shuomingdlg.h"
#include "loadcalc/folders.h"

namespace loadcalc {
namespace {

// The document is appended without a separator, so it must start with its own backslash.
void showExplanation(CLoadcalcDlg *parent, const QString &caption, const QString &document) {
    const QString folder = ProgramFolder();
    CShuoMingDlg dlg(parent);
    dlg.m_strTitle = caption;
    dlg.m_strPath = folder + document;
    dlg.DoModal();
}

}  // namespace

void CLoadcalcDlg::OnCapacityExplain() {
    showExplanation(this, QStringLiteral("容量计算说明"), QStringLiteral("\\Image\\Rljs.RTF"));
}

void CLoadcalcDlg::OnSinglePhaseExplain() {
    showExplanation(this, QStringLiteral("单相设备负荷确定说明"), QStringLiteral("\\Image\\dxfhqd.RTF"));
}

}  // namespace loadcalc
