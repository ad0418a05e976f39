/*
 * Gives the Word tests one shared report and the list of calls it must produce. writeReport issues
 * the calls through the small helpers, and reportMembers names the same calls in the same order,
 * so a change to one needs the same change in the other. Tests also rely on fixed positions in
 * that list.
 */
#pragma once
// The member calls of a load calculation report, in the report's order, on sample figures:
// one group (heading row, group row, totals row) and its note.
#include "platform/word/word.h"

#include <QStringList>

namespace wordtest {

using namespace platform::word;

// Three rows of nine, row after row. A line break inside a string starts a new paragraph in its
// cell, which makes the column titles read downwards.
inline QStringList oneGroupCells() {
    return {u"序\n号"_qs, u"设\n备\n容\n量\n(kW)"_qs, u"需\n要\n系\n数\n(Kx)"_qs, u"功\n率\n因\n数\n(Cosφ)"_qs,
            u"有\n功\n负\n荷\n(kW)"_qs, u"无\n功\n负\n荷\n(kvar)"_qs, u"视\n在\n负\n荷\n(kVA)"_qs,
            u"计\n算\n电\n流\n(A)"_qs, u"相\n位"_qs,
            u"1"_qs, u"10.00"_qs, u"1.00"_qs, u"1.00"_qs, u"10.00"_qs, u"0.00"_qs, u"10.00"_qs, u"15.19"_qs, u"三相"_qs,
            u"总计"_qs, u"10.00"_qs, u"---"_qs, u"---"_qs, u"10.00"_qs, u"0.00"_qs, u"10.00"_qs, u"15.19"_qs, u"---"_qs};
}

inline const QString Heading = u"需要系数法负荷计算书"_qs;
inline const QString Note = u"*同时系数为Kt=1.00\n*计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。"_qs;

inline void setStyle(const Application &app, const QString &style, int alignment) {
    const Selection selection = app.selection();
    selection.setStyle(style);
    selection.paragraphFormat().setAlignment(alignment);
}

// insertAfter stretches the selection over the new text. Moving its start to its end leaves a bare
// insertion point behind the text, ready for the next call.
inline void insertText(const Application &app, const QString &text) {
    const Selection selection = app.selection();
    selection.insertAfter(text);
    selection.setStart(selection.end());
}

// The alignment goes first, so if setting the text fails the cell is already centred but empty.
inline void setCell(const Table &table, int row, int column, const QString &text) {
    const Cell cell = table.cell(row, column);
    cell.setVerticalAlignment(CellAlignVerticalCenter);
    cell.range().setText(text);
}

// The number of cells must be a multiple of 9: the row count is a whole-number division, and cells
// left over would ask for a row the table lacks.
inline void writeReport(const Application &app, const QStringList &cells = oneGroupCells(),
                        const QString &headingStyle = u"标题 1"_qs) {
    app.setVisible(true);
    const Document document = app.documents().add();
    const Selection selection = app.selection();
    setStyle(app, headingStyle, AlignParagraphCenter);
    insertText(app, Heading);
    selection.typeParagraph();
    const Tables tables = document.tables();
    tables.add(selection.range(), static_cast<int>(cells.size() / 9), 9);
    const Table table = tables.item(1);
    table.select();
    // The whole table is selected here, so this centres the paragraphs of its cells.
    selection.paragraphFormat().setAlignment(AlignParagraphCenter);
    const Selection after = app.selection();
    // The selection still covers the table, so its start is moved to the table's end to put the
    // note behind it.
    after.setStart(after.range().end());
    after.insertAfter(Note);
    after.collapse(CollapseEnd);
    // Cells are counted from 1: index 10 is row 2, column 2. They are reached through the table,
    // so the selection stays where it is.
    for (int i = 0; i < cells.size(); ++i) setCell(table, i / 9 + 1, i % 9 + 1, cells[i]);
}

// The report's calls up to its cells, then four per cell.
inline QStringList reportMembers(int cells) {
    // These are 26 calls, so 27 cells give 26 + 4 × 27 = 134.
    QStringList m{u"Application.Visible"_qs, u"Application.Documents"_qs, u"Documents.Add"_qs,
                  u"Application.Selection"_qs,
                  u"Application.Selection"_qs, u"Selection.Style"_qs, u"Selection.ParagraphFormat"_qs,
                  u"ParagraphFormat.Alignment"_qs,
                  u"Application.Selection"_qs, u"Selection.InsertAfter"_qs, u"Selection.End"_qs, u"Selection.Start"_qs,
                  u"Selection.TypeParagraph"_qs,
                  u"Document.Tables"_qs, u"Selection.Range"_qs, u"Tables.Add"_qs, u"Tables.Item"_qs, u"Table.Select"_qs,
                  u"Selection.ParagraphFormat"_qs, u"ParagraphFormat.Alignment"_qs,
                  u"Application.Selection"_qs, u"Selection.Range"_qs, u"Range.End"_qs, u"Selection.Start"_qs,
                  u"Selection.InsertAfter"_qs, u"Selection.Collapse"_qs};
    for (int i = 0; i < cells; ++i)
        m << u"Table.Cell"_qs << u"Cell.VerticalAlignment"_qs << u"Cell.Range"_qs << u"Range.Text"_qs;
    return m;
}

}  // namespace wordtest
