/*
 * Asks for a set name and checks it in two stages: each edit copies the field into m_strName and
 * enables the confirm button if the text is not blank, and confirming applies the full name rules.
 */
#include "loadcalc/dialogs/saveparamdlg.h"

#include "loadcalc/dialogs/saveparamdlg_template.h"
#include "loadcalc/paramsets.h"
#include "platform/dialogs/appmessage.h"

#include <QLineEdit>
#include <QPushButton>

namespace loadcalc {
namespace {

// The C runtime's white space: space, tab, line feed, vertical tab, form feed, carriage return.
bool isWhiteSpace(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

using platform::dialogs::IDOK;

CSaveParamDlg::CSaveParamDlg(QWidget *parent) : Dialog(saveParamDialogTemplate(), parent) {
    m_edtName = item<QLineEdit>(IDC_PARAM_NAME);
    onChange(IDC_PARAM_NAME, [this] { UpdateSaveButton(); });
}

void CSaveParamDlg::DoDataExchange(platform::dialogs::DataExchange &dx) { dx.text(IDC_PARAM_NAME, m_strName); }

bool CSaveParamDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    m_edtName->setFocus(Qt::OtherFocusReason);
    UpdateSaveButton();
    // False tells the dialog base, as in the Windows convention, that the focus has already been
    // placed.
    return false;
}

void CSaveParamDlg::UpdateSaveButton() {
    UpdateData(true);
    qsizetype i = 0;
    while (i < m_strName.size() && isWhiteSpace(m_strName[i])) ++i;
    // The index stops at the first character that is not white space: two blanks and a letter give
    // 2 < 3, while three blanks give 3 < 3 and disable the button.
    item<QPushButton>(IDOK)->setEnabled(i < m_strName.size());
}

void CSaveParamDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (const SetNameProblem problem = checkSetName(m_strName); problem != SetNameProblem::None) {
        platform::dialogs::appMessageBox(this, setNameMessage(problem));
        m_edtName->setFocus(Qt::OtherFocusReason);
        m_edtName->selectAll();
        return;
    }
    EndDialog(IDOK);
}

}  // namespace loadcalc
