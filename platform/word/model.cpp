/*
 * Keeps a document as a flat list of blocks and edits it by character position. An edit by
 * position takes a fresh list from places(), finds the paragraph that holds the position, and
 * changes it there, adding new paragraphs beside it in blocks_ or in its cell. Blocks store no
 * positions, so places(), blockLength(), tableSpan() and cellSpan() must all count marks the same
 * way or positions drift apart. The last block is always a paragraph: the constructor starts with
 * one, and tables go in ahead of a paragraph.
 */
#include "platform/word/model.h"

#include <QStringList>

namespace platform::word {

// Built on first use and never changed afterwards, so the pointers that the two lookups below
// return stay valid.
const std::vector<BuiltinStyle> &builtinStyles() {
    static const std::vector<BuiltinStyle> styles{
        {NormalStyle, QStringLiteral("Normal"), QStringLiteral("正文"), NormalStyle},
        {QStringLiteral("Heading1"), QStringLiteral("heading 1"), QStringLiteral("标题 1"), NormalStyle},
    };
    return styles;
}

// The match is exact, including the space in "标题 1"; an unknown name gives null, which the caller
// must test for.
const BuiltinStyle *styleByLocalName(const QString &localName) {
    for (const BuiltinStyle &s : builtinStyles())
        if (s.localName == localName) return &s;
    return nullptr;
}

const BuiltinStyle *styleById(const QString &styleId) {
    for (const BuiltinStyle &s : builtinStyles())
        if (s.styleId == styleId) return &s;
    return nullptr;
}

QString CellModel::text() const {
    QStringList texts;
    for (const Paragraph &p : paragraphs) texts << p.text;
    return texts.join(u'\n');
}

namespace {

// A cell's last paragraph has no mark besides the end-of-cell mark, so one character per paragraph
// covers both; an empty cell counts 1.
int cellLength(const CellModel &cell) {
    int n = 0;
    for (const Paragraph &p : cell.paragraphs) n += static_cast<int>(p.text.size()) + 1;
    return n;
}

int blockLength(const Block &block) {
    if (const auto *p = std::get_if<Paragraph>(&block)) return static_cast<int>(p->text.size()) + 1;
    const TableModel &t = std::get<TableModel>(block);
    // An empty 2 by 2 table is 2 row marks plus 4 cells of 1, so 6 characters.
    int n = t.rows;  // end-of-row marks
    for (const CellModel &c : t.cells) n += cellLength(c);
    return n;
}

// The text split at its line breaks; "\r\n" counts as one break.
QStringList lines(const QString &text) {
    // Starts with one empty entry, so even empty text gives one part; callers use front() and
    // back() without a check.
    QStringList out{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out << QString();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Each break counts as the one paragraph mark it becomes, whatever its length in the source:
// "a\r\nb" has 2 parts and gives 1 + 1 + 1 = 3, not 4.
int insertedLength(const QStringList &parts) {
    int n = static_cast<int>(parts.size()) - 1;
    for (const QString &s : parts) n += static_cast<int>(s.size());
    return n;
}

// New paragraphs take the style and alignment of the one they are split from or replace.
std::vector<Paragraph> paragraphsOf(const QStringList &parts, const Paragraph &like) {
    std::vector<Paragraph> out;
    for (const QString &s : parts) out.push_back(Paragraph{s, like.style, like.alignment});
    return out;
}

}  // namespace

// Where one paragraph sits: a top-level block (cell -1) or paragraph `index` of a table cell.
struct DocumentModel::Place {
    int block;
    int cell;
    int index;
    int start;
    int length;
};

DocumentModel::DocumentModel() : blocks_{Paragraph{}} {}

std::vector<const Paragraph *> DocumentModel::paragraphs() const {
    std::vector<const Paragraph *> out;
    for (const Block &b : blocks_)
        if (const auto *p = std::get_if<Paragraph>(&b)) out.push_back(p);
    return out;
}

std::vector<const TableModel *> DocumentModel::tables() const {
    std::vector<const TableModel *> out;
    for (const Block &b : blocks_)
        if (const auto *t = std::get_if<TableModel>(&b)) out.push_back(t);
    return out;
}

int DocumentModel::length() const {
    int n = 0;
    for (const Block &b : blocks_) n += blockLength(b);
    return n;
}

// Lists the paragraphs in document order with their positions. The result is a copy of indices and
// numbers, so it goes stale as soon as an edit adds blocks or changes text; take a new one for
// each edit.
std::vector<DocumentModel::Place> DocumentModel::places() {
    std::vector<Place> out;
    int pos = 0;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
        if (const auto *p = std::get_if<Paragraph>(&blocks_[b])) {
            out.push_back({b, -1, 0, pos, static_cast<int>(p->text.size())});
            pos += static_cast<int>(p->text.size()) + 1;
            continue;
        }
        const TableModel &t = std::get<TableModel>(blocks_[b]);
        for (int c = 0; c < static_cast<int>(t.cells.size()); ++c) {
            const CellModel &cell = t.cells[c];
            for (int i = 0; i < static_cast<int>(cell.paragraphs.size()); ++i) {
                const int n = static_cast<int>(cell.paragraphs[i].text.size());
                out.push_back({b, c, i, pos, n});
                pos += n + 1;
            }
            // The row mark is skipped without a Place, so no edit can land on it. In an empty 2 by
            // 2 table at 0 the cells start at 0, 1, 3 and 4, the row marks are 2 and 5, and the
            // next paragraph starts at 6.
            if ((c + 1) % t.columns == 0) ++pos;  // end-of-row mark
        }
    }
    return out;
}

// Calls f on the paragraphs the range touches, in order. f must not add or remove paragraphs or
// blocks, since the indices were taken before its first call.
template <class F>
void DocumentModel::forParagraphs(int start, int end, F &&f) {
    for (const Place &pl : places()) {
        const int mark = pl.start + pl.length;
        // An empty range touches the paragraph it stands in, its mark included. Otherwise end is
        // exclusive: with "abc" at 0 and the next paragraph at 4, [0, 4) touches just the first,
        // while [3, 5) touches both.
        const bool touched = start == end ? (pl.start <= start && start <= mark) : (pl.start < end && start <= mark);
        if (!touched) continue;
        if (pl.cell < 0)
            f(std::get<Paragraph>(blocks_[pl.block]));
        else
            f(std::get<TableModel>(blocks_[pl.block]).cells[pl.cell].paragraphs[pl.index]);
    }
}

// A position on a paragraph's mark inserts at the end of its text. Where no paragraph holds pos,
// as on a row mark or past the last mark, the loop runs out and gives -1 with nothing changed.
int DocumentModel::insertText(int pos, const QString &text) {
    const QStringList parts = lines(text);
    for (const Place &pl : places()) {
        if (pos < pl.start || pos > pl.start + pl.length) continue;
        const int offset = pos - pl.start;
        if (pl.cell < 0) {
            Paragraph &p = std::get<Paragraph>(blocks_[pl.block]);
            std::vector<Paragraph> added = paragraphsOf(parts, p);
            // The tail must be appended before front() is read, because with a single part front
            // and back are the same paragraph. "abcd" at offset 2 with "X\nY" becomes "abX" and
            // "Ycd"; with just "X" it becomes "abXcd".
            added.back().text += p.text.mid(offset);
            p.text = p.text.left(offset) + added.front().text;
            // The first part is already merged into p, so insertion starts from the second; p must
            // not be used after this, as the insert may move the blocks.
            blocks_.insert(blocks_.begin() + pl.block + 1, added.begin() + 1, added.end());
        } else {
            std::vector<Paragraph> &ps = std::get<TableModel>(blocks_[pl.block]).cells[pl.cell].paragraphs;
            Paragraph &p = ps[pl.index];
            std::vector<Paragraph> added = paragraphsOf(parts, p);
            added.back().text += p.text.mid(offset);
            p.text = p.text.left(offset) + added.front().text;
            ps.insert(ps.begin() + pl.index + 1, added.begin() + 1, added.end());
        }
        return insertedLength(parts);
    }
    return -1;
}

// Splits the paragraph at pos; unlike insertText() with a line break, this may change the style of
// the new paragraph.
int DocumentModel::typeParagraph(int pos) {
    for (const Place &pl : places()) {
        if (pos < pl.start || pos > pl.start + pl.length) continue;
        const int offset = pos - pl.start;
        const auto split = [offset](Paragraph &p) {
            Paragraph next{p.text.mid(offset), p.style, p.alignment};
            // At the end of a paragraph whose style names another for the next one, the new
            // paragraph takes that style with its own formatting, as after a heading.
            const BuiltinStyle *style = styleById(p.style);
            if (next.text.isEmpty() && style && style->nextStyleId != p.style)
                next = Paragraph{QString(), style->nextStyleId, AlignParagraphLeft};
            // The tail was copied into next above, so the cut has to come after it.
            p.text.truncate(offset);
            return next;
        };
        if (pl.cell < 0) {
            Paragraph next = split(std::get<Paragraph>(blocks_[pl.block]));
            blocks_.insert(blocks_.begin() + pl.block + 1, std::move(next));
        } else {
            std::vector<Paragraph> &ps = std::get<TableModel>(blocks_[pl.block]).cells[pl.cell].paragraphs;
            Paragraph next = split(ps[pl.index]);
            ps.insert(ps.begin() + pl.index + 1, std::move(next));
        }
        // The split adds one mark, so pos + 1 is the start of the new paragraph.
        return pos + 1;
    }
    return -1;
}

// rows and columns must be at least 1, as places() takes a remainder by columns; Tables::add
// checks this before calling.
int DocumentModel::addTable(int pos, int rows, int columns) {
    for (const Place &pl : places()) {
        if (pos < pl.start || pos > pl.start + pl.length) continue;
        if (pl.cell >= 0) return -1;
        const int offset = pos - pl.start;
        Paragraph &p = std::get<Paragraph>(blocks_[pl.block]);
        TableModel table;
        table.id = nextTableId_++;
        table.rows = rows;
        table.columns = columns;
        CellModel cell;
        cell.paragraphs = {Paragraph{QString(), p.style, p.alignment}};
        table.cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), cell);
        // The table takes the place of the paragraph's start; the paragraph's rest follows it.
        int at = pl.block;
        // At offset 0 the table goes before the whole paragraph. Further in, the paragraph is cut
        // and the rest follows the table, even when that rest is empty, so a paragraph always
        // comes after the table.
        if (offset > 0) {
            Paragraph rest{p.text.mid(offset), p.style, p.alignment};
            p.text.truncate(offset);
            blocks_.insert(blocks_.begin() + pl.block + 1, std::move(rest));
            at = pl.block + 1;
        }
        const int id = table.id;
        blocks_.insert(blocks_.begin() + at, std::move(table));
        return id;
    }
    return -1;
}

// Removes the old text, then inserts at start, which still lies in the same paragraph. Empty text
// therefore deletes the range and succeeds, since insertText() gives 0.
bool DocumentModel::replaceText(int start, int end, const QString &text) {
    if (start == end) return insertText(start, text) >= 0;
    for (const Place &pl : places()) {
        // end may reach the paragraph's mark but not pass it, so marks are never removed and
        // paragraphs never merged.
        if (start < pl.start || end > pl.start + pl.length) continue;
        Paragraph &p = pl.cell < 0 ? std::get<Paragraph>(blocks_[pl.block])
                                   : std::get<TableModel>(blocks_[pl.block]).cells[pl.cell].paragraphs[pl.index];
        p.text.remove(start - pl.start, end - start);
        return insertText(start, text) >= 0;
    }
    return false;
}

void DocumentModel::setStyle(int start, int end, const QString &styleId) {
    forParagraphs(start, end, [&](Paragraph &p) { p.style = styleId; });
}

void DocumentModel::setAlignment(int start, int end, int alignment) {
    forParagraphs(start, end, [&](Paragraph &p) { p.alignment = alignment; });
}

TableModel *DocumentModel::table(int id) {
    for (Block &b : blocks_)
        if (auto *t = std::get_if<TableModel>(&b); t && t->id == id) return t;
    return nullptr;
}

// The end is the position after the last row mark, where the next block starts. An unknown id
// gives an empty span at the end of the document.
DocumentModel::Span DocumentModel::tableSpan(int id) const {
    int pos = 0;
    for (const Block &b : blocks_) {
        const int n = blockLength(b);
        if (const auto *t = std::get_if<TableModel>(&b); t && t->id == id) return {pos, pos + n};
        pos += n;
    }
    return {pos, pos};
}

DocumentModel::Span DocumentModel::cellSpan(int id, int row, int column) const {
    int pos = tableSpan(id).start;
    for (const Block &b : blocks_) {
        const auto *t = std::get_if<TableModel>(&b);
        if (!t || t->id != id) continue;
        // Cells are stored row by row and row and column count from 1: row 2, column 1 of a
        // 2-column table is index (2 - 1) * 2 + 1 - 1 = 2, so two cells and one row mark are
        // passed over.
        const int target = (row - 1) * t->columns + column - 1;
        for (int c = 0; c < target; ++c) {
            pos += cellLength(t->cells[c]);
            if ((c + 1) % t->columns == 0) ++pos;
        }
        return {pos, pos + cellLength(t->cells[target])};
    }
    return {pos, pos};
}

// The id must name a table of this document and row and column must lie within it; neither is
// checked here.
void DocumentModel::setCellText(int id, int row, int column, const QString &text) {
    CellModel &cell = table(id)->cell(row, column);
    // The new paragraphs are built in full before the assignment, so taking the format from the
    // cell's old first paragraph is sound. Empty text leaves one empty paragraph, and the vertical
    // alignment is kept.
    cell.paragraphs = paragraphsOf(lines(text), cell.paragraphs.front());
}

}  // namespace platform::word
