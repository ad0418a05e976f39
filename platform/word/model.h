#pragma once
// The document the Word stand-in builds in memory: top-level paragraphs and tables, each
// table cell holding paragraphs of its own. Character positions count as Word counts them:
// every paragraph mark, end-of-cell mark and end-of-row mark is one character.
#include <QString>

#include <variant>
#include <vector>

namespace platform::word {

// Paragraph alignments, cell vertical alignments and collapse directions as Word numbers them.
inline constexpr int AlignParagraphLeft = 0;
inline constexpr int AlignParagraphCenter = 1;
inline constexpr int AlignParagraphRight = 2;
inline constexpr int AlignParagraphJustify = 3;
inline constexpr int CellAlignVerticalTop = 0;
inline constexpr int CellAlignVerticalCenter = 1;
inline constexpr int CellAlignVerticalBottom = 3;
inline constexpr int CollapseEnd = 0;
inline constexpr int CollapseStart = 1;

// A built-in paragraph style: its id in the .docx, its name there (which word processors
// show localised), and the name this Chinese-language stand-in knows it by.
struct BuiltinStyle {
    QString styleId;
    QString name;
    QString localName;
    QString nextStyleId;  // the style of a paragraph typed at the end of one of this style
};
const std::vector<BuiltinStyle> &builtinStyles();
const BuiltinStyle *styleByLocalName(const QString &localName);
const BuiltinStyle *styleById(const QString &styleId);
inline const QString NormalStyle = QStringLiteral("Normal");

struct Paragraph {
    QString text;  // without its mark; never holds a line break
    QString style = NormalStyle;
    int alignment = AlignParagraphLeft;
};

struct CellModel {
    std::vector<Paragraph> paragraphs{Paragraph{}};
    int verticalAlignment = CellAlignVerticalTop;
    // The cell's paragraphs joined by "\n".
    QString text() const;
};

struct TableModel {
    int id = 0;  // stays with the table while blocks move around it
    int rows = 0;
    int columns = 0;
    std::vector<CellModel> cells;  // row by row
    CellModel &cell(int row, int column) { return cells[static_cast<size_t>((row - 1) * columns + column - 1)]; }
    const CellModel &cell(int row, int column) const { return cells[static_cast<size_t>((row - 1) * columns + column - 1)]; }
};

using Block = std::variant<Paragraph, TableModel>;

class DocumentModel {
public:
    // A new document: one empty paragraph of the default style.
    DocumentModel();

    const std::vector<Block> &blocks() const { return blocks_; }
    std::vector<const Paragraph *> paragraphs() const;  // the top-level ones, in order
    std::vector<const TableModel *> tables() const;

    // Editing, in character positions. Each returns false where the position or range is
    // one the stand-in cannot edit (an end-of-row mark, a table in a table, a range that
    // spans paragraphs).
    int length() const;
    // Inserts text at pos; a "\r", "\n" or "\r\n" starts a new paragraph of the same style.
    // Gives the number of characters inserted, or -1.
    int insertText(int pos, const QString &text);
    // Ends the paragraph at pos; gives the position after the new mark, or -1.
    int typeParagraph(int pos);
    // Inserts an empty table at pos, splitting its paragraph there; gives the table's id or -1.
    int addTable(int pos, int rows, int columns);
    // Replaces [start, end) of one paragraph with text.
    bool replaceText(int start, int end, const QString &text);
    // Sets the style or alignment of every paragraph the range touches.
    void setStyle(int start, int end, const QString &styleId);
    void setAlignment(int start, int end, int alignment);

    // Tables by id, and their places.
    TableModel *table(int id);
    struct Span {
        int start;
        int end;
    };
    Span tableSpan(int id) const;
    Span cellSpan(int id, int row, int column) const;  // up to and with its end-of-cell mark
    void setCellText(int id, int row, int column, const QString &text);

private:
    struct Place;
    std::vector<Place> places();
    std::vector<Block> blocks_;
    int nextTableId_ = 1;

    template <class F>
    void forParagraphs(int start, int end, F &&f);
};

}  // namespace platform::word
