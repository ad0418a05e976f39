// "输出计算文件": the calculation report of the set as a new word-processor document, by
// automation: a centred heading, a table with a heading row, one row per group and a totals
// row, and a note naming Kt and the method's source. The word processor keeps the document;
// the program keeps nothing of it.
#include "loadcalc/dialogs/loadcalcdlg.h"

#include "loadcalc/calculationset.h"
#include "platform/dialogs/appmessage.h"
#include "platform/numbers/fixed.h"
#include "platform/word/word.h"

#include <QApplication>

#include <cmath>
#include <memory>

namespace loadcalc {
namespace {

using namespace platform::word;

inline constexpr int kReportColumns = 9;

// "%.2f" of a value; one that is no number (never formed by the calculation) reads 0.
QString f2(double v) { return platform::numbers::fixedFormat(std::isfinite(v) ? v : 0.0, 2); }

// Shows and ends the wait cursor; ends it at the latest when it goes out of scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { end(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
    void end() {
        if (shown_) QApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = true;
};

void SetWordStyle(const Application &app, const QString &styleName, int alignment) {
    const Selection selection = app.selection();
    selection.setStyle(styleName);
    selection.paragraphFormat().setAlignment(alignment);
}

// Inserts text after the selection and collapses the selection to its end.
void InsertWordText(const Application &app, const QString &text) {
    const Selection selection = app.selection();
    selection.insertAfter(text);
    selection.setStart(selection.end());
}

void SetWordCell(const Table &table, int row, int column, const QString &text) {
    const Cell cell = table.cell(row, column);
    cell.setVerticalAlignment(CellAlignVerticalCenter);
    cell.range().setText(text);
}

QString noteText(double kt) {
    return QStringLiteral("*同时系数为Kt=") + f2(kt) +
           QStringLiteral("\n*计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。");
}

// The message for a failed member call: with Word's description when it gave one.
QString automationFailure(const AutomationError &e) {
    const QString scode = QStringLiteral("%1").arg(e.scode(), 8, 16, QLatin1Char('0'));
    if (e.description())
        return QStringLiteral("COleDispatchException. SCODE: %1,Description: \"%2\".").arg(scode, *e.description());
    return QStringLiteral("COleException. SCODE: %1.").arg(scode);
}

// The report's member calls in their order; the first failing call ends it.
void writeReport(const Application &app, const CLoadcalcDlg &dlg) {
    app.setVisible(true);
    const Document document = app.documents().add();
    const Selection selection = app.selection();

    SetWordStyle(app, QStringLiteral("标题 1"), AlignParagraphCenter);
    InsertWordText(app, QStringLiteral("需要系数法负荷计算书"));
    selection.typeParagraph();

    const Tables tables = document.tables();
    tables.add(selection.range(), static_cast<int>(dlg.m_groups.size()) + 2, kReportColumns);
    const Table table = tables.item(1);  // the new document's first table, the one just added
    table.select();
    selection.paragraphFormat().setAlignment(AlignParagraphCenter);

    // The note after the table.
    const Selection after = app.selection();
    after.setStart(after.range().end());
    after.insertAfter(noteText(dlg.m_dKt));
    after.collapse(CollapseEnd);

    QStringList cells;
    dlg.BuildReportCells(cells);
    for (qsizetype i = 0; i < cells.size(); ++i)
        SetWordCell(table, static_cast<int>(i / kReportColumns) + 1, static_cast<int>(i % kReportColumns) + 1, cells[i]);
}

}  // namespace

void CLoadcalcDlg::BuildReportCells(QStringList &cells) const {
    cells << QStringLiteral("序\n号") << QStringLiteral("设\n备\n容\n量\n(kW)") << QStringLiteral("需\n要\n系\n数\n(Kx)")
          << QStringLiteral("功\n率\n因\n数\n(Cosφ)") << QStringLiteral("有\n功\n负\n荷\n(kW)")
          << QStringLiteral("无\n功\n负\n荷\n(kvar)") << QStringLiteral("视\n在\n负\n荷\n(kVA)")
          << QStringLiteral("计\n算\n电\n流\n(A)") << QStringLiteral("相\n位");
    for (size_t k = 0; k < m_groups.size(); ++k) {
        const CEquipGroup &g = m_groups[k];
        cells << QString::number(k + 1) << f2(g.m_dPs) << f2(g.m_dKx) << f2(g.m_dCos) << f2(g.m_dPjs) << f2(g.m_dQjs)
              << f2(g.m_dSjs) << f2(g.m_dIjs) << (isThreePhase(g) ? QStringLiteral("三相") : QStringLiteral("单相"));
    }
    // The report divides the total current by root 3 when any group is three-phase, at the
    // dialog's voltage; the totals cannot give an infinity or NaN.
    const SetTotals t = reportTotals(*this);
    cells << QStringLiteral("总计") << f2(t.ps) << QStringLiteral("---") << QStringLiteral("---") << f2(t.p) << f2(t.q)
          << f2(t.s) << f2(t.i) << QStringLiteral("---");
}

void CLoadcalcDlg::OnOutputWordFile() {
    if (!UpdateData(true)) return;
    Calculate();

    QString failure;
    WaitCursor wait;
    std::unique_ptr<Application> app;
    try {
        app = Application::create();
        if (app) writeReport(*app, *this);
        else failure = QStringLiteral("Create Word Instance Failed!");
    } catch (const AutomationError &e) {
        failure = automationFailure(e);
    } catch (...) {
        failure = QStringLiteral("Catch All Other ERROR");
    }
    // No box under the wait cursor. Releasing the application hands the document, as far
    // as it was written, to the word processor before a failure is told.
    wait.end();
    app.reset();
    if (!failure.isEmpty()) platform::dialogs::appMessageBox(this, failure);
}

}  // namespace loadcalc
