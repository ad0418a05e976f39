#include "loadcalc/dialogs/readparamdlg.h"

#include "loadcalc/dialogs/readparamdlg_template.h"
#include "loadcalc/paramsets.h"
#include "platform/dialogs/appmessage.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace loadcalc {

using platform::dialogs::IDOK;

CReadParamDlg::CReadParamDlg(QWidget *parent) : Dialog(readParamDialogTemplate(), parent) {
    m_btnDelete = item<QPushButton>(IDC_PARAM_DELETE);
    m_lstNames = item<QListWidget>(IDC_PARAM_NAMES);
    m_lstNames->setSelectionMode(QAbstractItemView::SingleSelection);
    onClicked(IDC_PARAM_DELETE, [this] { OnDeleteSet(); });
    // A double click only selects: the list has no default action.
    connect(m_lstNames, &QListWidget::itemSelectionChanged, this,
            [this] { runHandler([this] { UpdateReadButtons(); }); });
}

void CReadParamDlg::DoDataExchange(platform::dialogs::DataExchange &dx) {
    // Towards the list this exchange runs only while the dialog opens, on the empty list,
    // and selects nothing.
    if (!dx.saveAndValidate()) return;
    const QList<QListWidgetItem *> selected = m_lstNames->selectedItems();
    m_strName = selected.isEmpty() ? QString() : selected.first()->text();
}

bool CReadParamDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // A file that is not there yet is an empty list; one that is there but cannot be read
    // is said so, and stays untouched: with no names listed nothing is deleted or written.
    const ParamFile file;
    const FileOutcome read = readSetFile(file, m_ParamData);
    if (read != FileOutcome::Done && read != FileOutcome::Missing)
        platform::dialogs::appMessageBox(parentWidget(), fileProblemMessage(read, file));
    m_lstNames->addItems(listedSetNames(m_ParamData));
    UpdateReadButtons();
    return true;
}

void CReadParamDlg::UpdateReadButtons() {
    const bool selected = !m_lstNames->selectedItems().isEmpty();
    m_btnDelete->setEnabled(selected);
    item<QPushButton>(IDOK)->setEnabled(selected);
}

void CReadParamDlg::OnDeleteSet() {
    UpdateData(true);
    const QList<QListWidgetItem *> selected = m_lstNames->selectedItems();
    if (selected.isEmpty()) return;
    const int index = m_lstNames->row(selected.first());
    {
        // The list notifies only the user's own choices, not the program's changes.
        const QSignalBlocker quiet(m_lstNames);
        delete m_lstNames->takeItem(index);
        m_lstNames->clearSelection();
        if (index < m_lstNames->count()) m_lstNames->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        else m_lstNames->setCurrentItem(nullptr);
    }
    if (const auto name = setNameBytes(m_strName)) {
        m_ParamData.DeleteSubKey(name->constData());
        deleted_.push_back(*name);
    }
    m_bModified = 1;
    UpdateReadButtons();
}

// The deletions go to the file as it is now, so that sets another copy of the program
// saved while the list was open stay.
void CReadParamDlg::WriteBackSets() {
    const ParamFile file;
    const FileOutcome outcome = deleteSets(file, deleted_);
    if (outcome != FileOutcome::Done)
        platform::dialogs::appMessageBox(this, fileProblemMessage(outcome, file) +
                                                   QStringLiteral("删除的计算参数仍留在文件中。"));
}

void CReadParamDlg::OnOK() {
    if (m_bModified == 1) WriteBackSets();
    Dialog::OnOK();
}

void CReadParamDlg::OnCancel() {
    if (m_bModified == 1) WriteBackSets();
    EndDialog(platform::dialogs::IDCANCEL);
}

}  // namespace loadcalc
