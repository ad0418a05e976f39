#include "loadcalc/wordreport.h"

#include "platform/numbers/fixed.h"
#include "platform/word/word.h"

#include <cmath>

namespace loadcalc {
namespace {

using namespace platform::word;

inline constexpr int kReportColumns = 9;

// "%.2f" of a value; one that is no number (never formed by the calculation) reads 0.
QString f2(double v) { return platform::numbers::fixedFormat(std::isfinite(v) ? v : 0.0, 2); }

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

}  // namespace

void BuildReportCells(const CalculationSet &set, QStringList &cells) {
    cells << QStringLiteral("序\n号") << QStringLiteral("设\n备\n容\n量\n(kW)") << QStringLiteral("需\n要\n系\n数\n(Kx)")
          << QStringLiteral("功\n率\n因\n数\n(Cosφ)") << QStringLiteral("有\n功\n负\n荷\n(kW)")
          << QStringLiteral("无\n功\n负\n荷\n(kvar)") << QStringLiteral("视\n在\n负\n荷\n(kVA)")
          << QStringLiteral("计\n算\n电\n流\n(A)") << QStringLiteral("相\n位");
    for (size_t k = 0; k < set.m_groups.size(); ++k) {
        const CEquipGroup &g = set.m_groups[k];
        cells << QString::number(k + 1) << f2(g.m_dPs) << f2(g.m_dKx) << f2(g.m_dCos) << f2(g.m_dPjs) << f2(g.m_dQjs)
              << f2(g.m_dSjs) << f2(g.m_dIjs) << (isThreePhase(g) ? QStringLiteral("三相") : QStringLiteral("单相"));
    }
    // The report divides the total current by root 3 when any group is three-phase, at the
    // set's voltage text; the totals cannot give an infinity or NaN.
    const SetTotals t = reportTotals(set);
    cells << QStringLiteral("总计") << f2(t.ps) << QStringLiteral("---") << QStringLiteral("---") << f2(t.p) << f2(t.q)
          << f2(t.s) << f2(t.i) << QStringLiteral("---");
}

void writeReport(const Application &app, const CalculationSet &set) {
    app.setVisible(true);
    const Document document = app.documents().add();
    const Selection selection = app.selection();

    SetWordStyle(app, QStringLiteral("标题 1"), AlignParagraphCenter);
    InsertWordText(app, QStringLiteral("需要系数法负荷计算书"));
    selection.typeParagraph();

    const Tables tables = document.tables();
    tables.add(selection.range(), static_cast<int>(set.m_groups.size()) + 2, kReportColumns);
    const Table table = tables.item(1);  // the new document's first table, the one just added
    table.select();
    selection.paragraphFormat().setAlignment(AlignParagraphCenter);

    // The note after the table.
    const Selection after = app.selection();
    after.setStart(after.range().end());
    after.insertAfter(noteText(set.m_dKt));
    after.collapse(CollapseEnd);

    QStringList cells;
    BuildReportCells(set, cells);
    for (qsizetype i = 0; i < cells.size(); ++i)
        SetWordCell(table, static_cast<int>(i / kReportColumns) + 1, static_cast<int>(i % kReportColumns) + 1, cells[i]);
}

}  // namespace loadcalc
