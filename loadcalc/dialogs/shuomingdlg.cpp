#include "loadcalc/dialogs/shuomingdlg.h"

#include "loadcalc/dialogs/shuomingdlg_template.h"

namespace loadcalc {

CShuoMingDlg::CShuoMingDlg(QWidget *parent) : Dialog(explainDialogTemplate(), parent) {}

// The host takes over the frame at the first exchange and keeps it.
void CShuoMingDlg::DoDataExchange(platform::dialogs::DataExchange &dx) {
    Dialog::DoDataExchange(dx);
    if (!m_wndHost.GetSafeHwnd()) m_wndHost.SubclassWindow(GetDlgItem(IDC_EXPLAIN_FRAME));
}

// The document is read once, before the dialog shows; the focus goes to "返回".
bool CShuoMingDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    setWindowTitle(m_strTitle);
    m_wndHost.CreateViewAndDoc();
    m_wndHost.OpenFile(m_strPath);
    return true;
}

}  // namespace loadcalc
