/*
 * Edits the coefficient library in a list whose items are the only copy of the rows while the
 * dialog is open. Opening reads the file into the list; selecting a row copies it to the fields,
 * and the add and replace buttons copy the fields back. Row changes end in UpdateButtons, which
 * reads the fields and enables what the selection and the texts allow. OK sets the demand factor
 * to hand back and rewrites the file from the list, while cancelling leaves the file alone.
 */
#include "loadcalc/dialogs/coefficientdlg.h"

#include "loadcalc/dialogs/coefficientdlg_template.h"
#include "platform/charclass.h"
#include "platform/dialogs/appmessage.h"
#include "platform/dialogs/ddv.h"
#include "platform/gbk.h"
#include "platform/winpath.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>

namespace loadcalc {
namespace {

// The values are the list's column numbers and must match the order of the header labels and of
// the texts insertRow puts in an item.
enum Column { NameColumn, DemandColumn, PowerColumn };

// The library's texts end up in a GBK file, one row a line: the name and demand-factor
// fields take no character that GBK lacks, and no line break.
class GbkLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        // QLineEdit rejects input judged Invalid, so such a character never enters the field,
        // whether typed or pasted.
        if (input.contains(u'\n') || input.contains(u'\r')) return Invalid;
        return platform::toGbk(input) ? Acceptable : Invalid;
    }
};

using platform::isBlank;

// Empty text counts as blank because all_of is true for an empty range.
bool blankOrEmpty(const QString &text) { return std::all_of(text.begin(), text.end(), isBlank); }

}  // namespace

CCoefficientDlg::CCoefficientDlg(QWidget *parent) : Dialog(coefficientDialogTemplate(), parent) {
    m_btnDown = item<QPushButton>(IDC_ROW_DOWN);
    m_btnUp = item<QPushButton>(IDC_ROW_UP);
    m_btnReplace = item<QPushButton>(IDC_REPLACE_ROW);
    m_btnDelete = item<QPushButton>(IDC_DELETE_ROW);
    m_btnAdd = item<QPushButton>(IDC_ADD_ROW);
    m_list = item<QTreeWidget>(IDC_LIBRARY_LIST);

    // Each validator has its field as parent and is deleted with it.
    for (int id : {IDC_GROUP_NAME, IDC_DEMAND_TEXT})
        item<QLineEdit>(id)->setValidator(new GbkLineValidator(GetDlgItem(id)));
    // Mouse events of an item view arrive at its viewport, so a filter on the list itself would
    // miss them.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTreeWidget::clicked, this, [this] { runHandler([this] { OnClickList(); }); });

    onChange(IDC_GROUP_NAME, [this] { UpdateButtons(); });
    onChange(IDC_DEMAND_TEXT, [this] { UpdateButtons(); });
    // The power factor has no change handler: typing in it does not set off the range check at
    // every keystroke, only leaving the field does.
    onKillFocus(IDC_DEMAND_TEXT, [this] { UpdateButtons(); });
    onKillFocus(IDC_LIBRARY_COS, [this] { UpdateButtons(); });
    onClicked(IDC_ADD_ROW, [this] { OnAdd(); });
    onClicked(IDC_DELETE_ROW, [this] { OnDelete(); });
    onClicked(IDC_REPLACE_ROW, [this] { OnReplace(); });
    onClicked(IDC_ROW_UP, [this] { OnMoveUp(); });
    onClicked(IDC_ROW_DOWN, [this] { OnMoveDown(); });
}

void CCoefficientDlg::DoDataExchange(platform::dialogs::DataExchange &dx) {
    dx.text(IDC_GROUP_NAME, m_strName);
    dx.number(IDC_LIBRARY_COS, m_dCos);
    // The range check follows the exchange of the number it checks, so that it sees the value just
    // read.
    platform::dialogs::minMaxDouble(dx, m_dCos, 0.1, 1);
    dx.text(IDC_DEMAND_TEXT, m_strKx);
}

bool CCoefficientDlg::OnInitDialog() {
    Dialog::OnInitDialog();
    // The selection stays visible while the focus is elsewhere.
    QPalette palette = m_list->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_list->setPalette(palette);

    m_list->setHeaderLabels({QStringLiteral("用电设备组名称"), QStringLiteral("需用系数"), QStringLiteral("功率因数")});
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->header()->setStretchLastSection(false);
    // The name takes three fifths and the factors one fifth each: a width of 500 gives 300, 100
    // and 100.
    const int width = m_list->width();
    m_list->setColumnWidth(NameColumn, width * 3 / 5);
    m_list->setColumnWidth(DemandColumn, width / 5);
    m_list->setColumnWidth(PowerColumn, width / 5);

    const LibraryReading library = readLibraryFile(platform::nativePath(libraryPath()));
    if (library.error.isEmpty()) {
        for (const CoefficientRow &r : library.rows) insertRow(m_list->topLevelItemCount(), r);
        if (!library.rows.empty()) selectRow(0);
    } else {
        platform::dialogs::appMessageBox(this, library.error);
        // Ending with cancel keeps OnOK from running, which would write the empty list over the
        // file that could not be read.
        EndDialog(platform::dialogs::IDCANCEL);
    }
    // This fills the fields from the first row if there is one, and sets the buttons in either
    // case.
    OnClickList();
    return true;
}

bool CCoefficientDlg::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_list->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                          event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A click beside the rows leaves no row selected; a click on a row reaches
        // OnClickList through the list's own click, once the row is selected.
        if (!m_list->itemAt(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonPress) m_list->clearSelection();
            else if (mouse->button() == Qt::LeftButton) runHandler([this] { OnClickList(); });
        }
    }
    return Dialog::eventFilter(watched, event);
}

void CCoefficientDlg::UpdateButtons() {
    // Adding and replacing use the fields, so they are disabled when the fields cannot be read.
    // Delete and the two move buttons depend on the selection alone and keep their state.
    if (!UpdateData(true)) {
        m_btnAdd->setEnabled(false);
        m_btnReplace->setEnabled(false);
        return;
    }
    const bool named = !blankOrEmpty(m_strName);
    const int s = selectedRow();
    // Adding needs a name and a demand factor, replacing only a name and a selected row. With
    // three rows, row 0 can only move down and row 2 only up.
    m_btnAdd->setEnabled(named && !blankOrEmpty(m_strKx));
    m_btnDelete->setEnabled(s >= 0);
    m_btnReplace->setEnabled(named && s >= 0);
    m_btnUp->setEnabled(s > 0);
    m_btnDown->setEnabled(s >= 0 && s < m_list->topLevelItemCount() - 1);
}

void CCoefficientDlg::OnClickList() {
    const int s = selectedRow();
    if (s >= 0) {
        const CoefficientRow r = row(s);
        m_strName = r.name;
        m_strKx = r.demandFactor;
        m_dCos = powerFactorValue(r.powerFactor);
        UpdateData(false);
    }
    UpdateButtons();
}

void CCoefficientDlg::OnAdd() {
    if (!UpdateData(true)) return;
    const int s = selectedRow();
    // The new row goes directly below the selected one, or at the end when none is selected. As it
    // is then selected itself, rows added one after another keep their order.
    const int at = s >= 0 ? s + 1 : m_list->topLevelItemCount();
    insertRow(at, fieldsRow());
    selectRow(at);
    UpdateButtons();
}

void CCoefficientDlg::OnDelete() {
    const int s = selectedRow();
    if (s >= 0) {
        // takeTopLevelItem gives up ownership of the item, so it has to be deleted here.
        delete m_list->takeTopLevelItem(s);
        // The list may have selected a neighbour by itself. Starting from no selection, the row
        // that moved up into index `s` is chosen, and deleting the last row leaves none selected.
        m_list->clearSelection();
        if (s < m_list->topLevelItemCount()) selectRow(s);
    }
    UpdateButtons();
}

void CCoefficientDlg::OnReplace() {
    if (!UpdateData(true)) return;
    const int s = selectedRow();
    if (s >= 0) setRow(s, fieldsRow());
    UpdateButtons();
}

void CCoefficientDlg::OnMoveUp() {
    const int s = selectedRow();
    if (s > 0) {
        // The rows trade their texts while the items stay put. The copy is needed because the next
        // line overwrites the upper row, and the selection then follows the moved text.
        const CoefficientRow above = row(s - 1);
        setRow(s - 1, row(s));
        setRow(s, above);
        selectRow(s - 1);
    }
    UpdateButtons();
}

void CCoefficientDlg::OnMoveDown() {
    const int s = selectedRow();
    // The last row has nothing below it to trade with.
    if (s >= 0 && s < m_list->topLevelItemCount() - 1) {
        const CoefficientRow below = row(s + 1);
        setRow(s + 1, row(s));
        setRow(s, below);
        selectRow(s + 1);
    }
    UpdateButtons();
}

// A library that cannot be written brings its message and keeps its old content; the chosen
// factors are handed back all the same.
void CCoefficientDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The factor comes from the field, not the selected row, so a text typed but never added to
    // the list counts too. The power factor needs no step of its own, as m_dCos was just read and
    // checked.
    m_dResult = demandFactorValue(m_strKx);
    const QString error = writeLibraryFile(platform::nativePath(libraryPath()), rows());
    if (!error.isEmpty()) platform::dialogs::appMessageBox(this, error);
    Dialog::OnOK();
}

std::vector<CoefficientRow> CCoefficientDlg::rows() const {
    std::vector<CoefficientRow> all;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) all.push_back(row(i));
    return all;
}

int CCoefficientDlg::selectedRow() const {
    // The selection is asked for, not the current item, because clearSelection leaves the current
    // item in place.
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

CoefficientRow CCoefficientDlg::row(int index) const {
    const QTreeWidgetItem *it = m_list->topLevelItem(index);
    return {it->text(NameColumn), it->text(DemandColumn), it->text(PowerColumn)};
}

void CCoefficientDlg::setRow(int index, const CoefficientRow &r) {
    QTreeWidgetItem *it = m_list->topLevelItem(index);
    it->setText(NameColumn, r.name);
    it->setText(DemandColumn, r.demandFactor);
    it->setText(PowerColumn, r.powerFactor);
}

void CCoefficientDlg::insertRow(int index, const CoefficientRow &r) {
    // The list takes ownership of the new item.
    m_list->insertTopLevelItem(index, new QTreeWidgetItem(QStringList{r.name, r.demandFactor, r.powerFactor}));
}

void CCoefficientDlg::selectRow(int index) { m_list->setCurrentItem(m_list->topLevelItem(index)); }

// The power factor is rounded to two decimals on its way into the list: 0.856 becomes "0.86".
CoefficientRow CCoefficientDlg::fieldsRow() const { return {m_strName, m_strKx, powerFactorText(m_dCos)}; }

}  // namespace loadcalc
