/*
 * Offers a document model through small automation objects that are handles on one shared Session.
 * A handle keeps the session, a document index and, where needed, positions or a table id, so its
 * methods can be const while they change the session's state. A public member first calls
 * Session::enter(), then checks its arguments, then edits the DocumentModel, turning a refused
 * edit into an AutomationError. Nothing is written to disk until the Application is destroyed,
 * which hands each document over if the application was made visible.
 */
#include "platform/word/word.h"

#include "platform/dialogs/appmessage.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/word/docx.h"

#include <QDir>

#include <algorithm>

namespace platform::word {

// One open document and its selection, in the model's character positions; equal start and end
// mean an insertion point.
struct DocumentState {
    DocumentModel model;
    int selectionStart = 0;
    int selectionEnd = 0;
};

// What one started application holds: its documents, in the order they were added.
struct Session {
    // Read when the application is destroyed: documents are saved and opened just if this is set.
    bool visible = false;
    bool released = false;
    std::vector<DocumentState> documents;
    // Index into documents of the one Application::selection() works on; -1 until a document is
    // added.
    int active = -1;

    // Every member call starts here: it fails once the application is released, and the
    // environment sees it (and may fail it) before it acts.
    void enter(const QString &member, const QStringList &arguments = {}) const {
        if (released) throw AutomationError(scode::Disconnected);
        // Runs before the member checks its arguments, so a call that then fails on a bad value
        // has still been reported.
        environment().call(Call{member, arguments});
    }
    // Handles keep an index and look the document up each time, because adding a document may move
    // the others in the vector.
    DocumentState &document(int index) { return documents[static_cast<size_t>(index)]; }
    DocumentModel &model(int index) { return document(index).model; }
};

namespace {

// Word's own failures, with the descriptions a Chinese-language Word gives them.
[[noreturn]] void valueOutOfRange() { throw AutomationError(scode::ValueOutOfRange, QStringLiteral("数值超出范围。")); }
[[noreturn]] void noSuchMember() { throw AutomationError(scode::NoSuchMember, QStringLiteral("集合所要求的成员不存在。")); }
// Raised where the model cannot carry out an edit, as opposed to a value that is out of range.
[[noreturn]] void notImplemented() { throw AutomationError(scode::NotImplemented); }

QString number(int n) { return QString::number(n); }

// Where typing at the selection goes: its end, but never past the last paragraph mark.
int insertionPoint(DocumentState &d) { return std::min(d.selectionEnd, d.model.length() - 1); }

}  // namespace

// Range

Range::Range(std::shared_ptr<Session> s, int doc, int start, int end) : Object(std::move(s), doc), start_(start), end_(end) {}

Range::Range(std::shared_ptr<Session> s, int doc, int tableId, int row, int column)
    : Object(std::move(s), doc), tableId_(tableId), row_(row), column_(column) {}

// A cell's span is worked out anew on each call, so it follows edits made before or in the cell; a
// plain range gives the positions it was made with. Table ids start at 1, so 0 means no table.
DocumentModel::Span Range::span() const {
    if (tableId_) return s_->model(doc_).cellSpan(tableId_, row_, column_);
    return {start_, end_};
}

// Does not go through enter(), so Tables::add can put the range in its own report without causing
// a second one.
QString Range::describe() const {
    const DocumentModel::Span sp = span();
    return QStringLiteral("Range(%1,%2)").arg(sp.start).arg(sp.end);
}

void Range::setText(const QString &text) const {
    s_->enter(QStringLiteral("Range.Text"), {text});
    DocumentModel &m = s_->model(doc_);
    if (tableId_) {
        // Replaces the whole content of the cell, line breaks making new paragraphs within it.
        m.setCellText(tableId_, row_, column_, text);
        return;
    }
    const int length = m.length();
    // A range that spans paragraphs or starts on a row mark is refused by the model and ends up
    // here too.
    if (start_ > length || end_ > length || !m.replaceText(start_, end_, text)) notImplemented();
}

int Range::end() const {
    s_->enter(QStringLiteral("Range.End"));
    return span().end;
}

// ParagraphFormat

ParagraphFormat::ParagraphFormat(std::shared_ptr<Session> s, int doc, int start, int end)
    : Object(std::move(s), doc), start_(start), end_(end) {}

void ParagraphFormat::setAlignment(int alignment) const {
    s_->enter(QStringLiteral("ParagraphFormat.Alignment"), {number(alignment)});
    if (alignment < AlignParagraphLeft || alignment > AlignParagraphJustify) valueOutOfRange();
    // Applies to the positions taken when Selection::paragraphFormat() was called, not to where
    // the selection is now.
    s_->model(doc_).setAlignment(start_, end_, alignment);
}

// Selection

void Selection::setStyle(const QString &styleName) const {
    s_->enter(QStringLiteral("Selection.Style"), {styleName});
    // Takes the localised name, such as "标题 1"; the model and the saved file use the style id.
    const BuiltinStyle *style = styleByLocalName(styleName);
    if (!style) throw AutomationError(scode::NoSuchItem, QStringLiteral("指定名称的项目不存在。"));
    DocumentState &d = s_->document(doc_);
    d.model.setStyle(d.selectionStart, d.selectionEnd, style->styleId);
}

ParagraphFormat Selection::paragraphFormat() const {
    s_->enter(QStringLiteral("Selection.ParagraphFormat"));
    const DocumentState &d = s_->document(doc_);
    return ParagraphFormat(s_, doc_, d.selectionStart, d.selectionEnd);
}

Range Selection::range() const {
    s_->enter(QStringLiteral("Selection.Range"));
    const DocumentState &d = s_->document(doc_);
    // A snapshot: moving the selection later does not move the returned range.
    return Range(s_, doc_, d.selectionStart, d.selectionEnd);
}

// Moves the start alone, pulling the end along if the start passes it: from 5..5, position 2 gives
// 2..5 and position 8 gives 8..8.
void Selection::setStart(int position) const {
    s_->enter(QStringLiteral("Selection.Start"), {number(position)});
    DocumentState &d = s_->document(doc_);
    // The upper limit is one past the last mark; insertionPoint() brings such a position back
    // before that mark when text is typed.
    d.selectionStart = std::clamp(position, 0, d.model.length());
    d.selectionEnd = std::max(d.selectionEnd, d.selectionStart);
}

int Selection::end() const {
    s_->enter(QStringLiteral("Selection.End"));
    return s_->document(doc_).selectionEnd;
}

void Selection::insertAfter(const QString &text) const {
    s_->enter(QStringLiteral("Selection.InsertAfter"), {text});
    DocumentState &d = s_->document(doc_);
    const int at = insertionPoint(d);
    const int inserted = d.model.insertText(at, text);
    if (inserted < 0) notImplemented();
    // The selection grows to take in the new text.
    d.selectionStart = std::min(d.selectionStart, at);
    // inserted counts marks as well as letters, so after "ab\n" the end is at + 3, the start of
    // the new paragraph.
    d.selectionEnd = at + inserted;
}

// An unknown direction throws with the selection unchanged.
void Selection::collapse(int direction) const {
    s_->enter(QStringLiteral("Selection.Collapse"), {number(direction)});
    DocumentState &d = s_->document(doc_);
    if (direction == CollapseEnd)
        d.selectionStart = d.selectionEnd;
    else if (direction == CollapseStart)
        d.selectionEnd = d.selectionStart;
    else
        valueOutOfRange();
}

void Selection::typeParagraph() const {
    s_->enter(QStringLiteral("Selection.TypeParagraph"));
    DocumentState &d = s_->document(doc_);
    if (d.selectionStart != d.selectionEnd) notImplemented();  // would replace the selection
    // In a new document with the selection at 0 the split gives 1, the start of the second
    // paragraph, and the selection collapses there.
    const int after = d.model.typeParagraph(insertionPoint(d));
    if (after < 0) notImplemented();
    d.selectionStart = d.selectionEnd = after;
}

// Cell, Table, Tables

Cell::Cell(std::shared_ptr<Session> s, int doc, int tableId, int row, int column)
    : Object(std::move(s), doc), tableId_(tableId), row_(row), column_(column) {}

void Cell::setVerticalAlignment(int alignment) const {
    s_->enter(QStringLiteral("Cell.VerticalAlignment"), {number(alignment)});
    // The valid values are 0, 1 and 3, so a test of the range alone would let 2 through.
    if (alignment != CellAlignVerticalTop && alignment != CellAlignVerticalCenter && alignment != CellAlignVerticalBottom)
        valueOutOfRange();
    s_->model(doc_).table(tableId_)->cell(row_, column_).verticalAlignment = alignment;
}

Range Cell::range() const {
    s_->enter(QStringLiteral("Cell.Range"));
    return Range(s_, doc_, tableId_, row_, column_);
}

Table::Table(std::shared_ptr<Session> s, int doc, int tableId) : Object(std::move(s), doc), tableId_(tableId) {}

void Table::select() const {
    s_->enter(QStringLiteral("Table.Select"));
    DocumentState &d = s_->document(doc_);
    const DocumentModel::Span span = d.model.tableSpan(tableId_);
    d.selectionStart = span.start;
    // The end is the start of the paragraph after the table. Collapsing to the end therefore
    // leaves the table, and text inserted then goes below it.
    d.selectionEnd = span.end;
    // Selecting in a table makes its document the one that Application::selection() uses next.
    s_->active = doc_;
}

Cell Table::cell(int row, int column) const {
    s_->enter(QStringLiteral("Table.Cell"), {number(row), number(column)});
    const TableModel *t = s_->model(doc_).table(tableId_);
    // Checked here because the model indexes its cells without a check of its own; a Cell and the
    // Range made from it rely on it.
    if (row < 1 || row > t->rows || column < 1 || column > t->columns) noSuchMember();
    return Cell(s_, doc_, tableId_, row, column);
}

void Tables::add(const Range &range, int numRows, int numColumns) const {
    s_->enter(QStringLiteral("Tables.Add"), {range.describe(), number(numRows), number(numColumns)});
    // The range's positions mean something just in the document it came from, so one from another
    // session or document is refused.
    if (range.s_ != s_ || range.doc_ != doc_) throw AutomationError(scode::InvalidArgument);
    if (numRows < 1 || numRows > 32767 || numColumns < 1 || numColumns > 63) valueOutOfRange();
    const DocumentModel::Span at = range.span();
    // Catches ranges made from a cell; a plain position that falls inside a table is refused by
    // addTable() below.
    if (range.tableId_ || at.start != at.end) notImplemented();  // a table in a table, or in place of text
    DocumentModel &m = s_->model(doc_);
    // A range at the very end of the document is moved before the last mark, as no paragraph holds
    // the position after it.
    if (m.addTable(std::min(at.start, m.length() - 1), numRows, numColumns) < 0) notImplemented();
}

Table Tables::item(int index) const {
    s_->enter(QStringLiteral("Tables.Item"), {number(index)});
    const std::vector<const TableModel *> tables = s_->model(doc_).tables();
    if (index < 1 || index > static_cast<int>(tables.size())) noSuchMember();
    // The index counts from 1 and is turned into the table's id, so the handle keeps to its table
    // even if another is later inserted ahead of it.
    return Table(s_, doc_, tables[static_cast<size_t>(index - 1)]->id);
}

// Document, Documents

Tables Document::tables() const {
    s_->enter(QStringLiteral("Document.Tables"));
    return Tables(s_, doc_);
}

Document Documents::add() const {
    s_->enter(QStringLiteral("Documents.Add"));
    s_->documents.emplace_back();
    // The new document becomes the active one, with its selection at 0.
    s_->active = static_cast<int>(s_->documents.size()) - 1;
    return Document(s_, s_->active);
}

// Application

std::unique_ptr<Application> Application::create() {
    // With no program registered for .docx files there would be nothing to hand the documents to,
    // so no application is created and the caller gets null.
    if (environment().defaultApplication(QString::fromLatin1(DocxMimeType)).isEmpty()) return nullptr;
    return std::unique_ptr<Application>(new Application(std::make_shared<Session>()));
}

Application::Application(std::shared_ptr<Session> session) : s_(std::move(session)) {}

void Application::setVisible(bool visible) const {
    s_->enter(QStringLiteral("Application.Visible"), {visible ? QStringLiteral("true") : QStringLiteral("false")});
    s_->visible = visible;
}

Documents Application::documents() const {
    s_->enter(QStringLiteral("Application.Documents"));
    // The collection belongs to no single document, hence the index -1.
    return Documents(s_, -1);
}

Selection Application::selection() const {
    s_->enter(QStringLiteral("Application.Selection"));
    if (s_->active < 0) throw AutomationError(scode::NoDocumentOpen, QStringLiteral("该命令无效，因为没有打开的文档。"));
    // Tied to the document active now; one added later does not redirect this handle.
    return Selection(s_, s_->active);
}

namespace {

// The hand-over happens after the caller's operation: its box carries the program's title.
void tellUser(const QString &text) { platform::dialogs::appMessageBox(nullptr, text, MsgButtons::Ok, MsgIcon::Warning); }

// Hands one document to the desktop's word processor; gives the path it was written to.
QString handOver(const DocumentModel &model) {
    const QString folder = environment().documentsFolder();
    const std::optional<QByteArray> bytes = docxBytes(model);
    QString error;
    const QString path = bytes ? saveNewDocument(folder, *bytes, &error) : QString();
    // An empty path means either that no package was built or that it could not be saved; bytes
    // tells the two apart, and error is filled just in the second case.
    if (path.isEmpty()) {
        if (bytes) tellUser(QStringLiteral("无法在文件夹 %1 中保存 Word 文档：%2").arg(QDir::toNativeSeparators(folder), error));
        else tellUser(QStringLiteral("无法生成 Word 文档。"));
        return {};
    }
    if (!platform::openUrl(path))
        tellUser(QStringLiteral("Word 文档已保存为 %1，但无法用字处理程序打开它。").arg(QDir::toNativeSeparators(path)));
    // The path is returned even if opening failed, since the file has been written.
    return path;
}

}  // namespace

// Saving happens here, once the caller is done editing, so the files hold the final state of each
// document.
Application::~Application() {
    // Set first: handles that still share the session outlive the application, and their calls
    // must fail with Disconnected from now on.
    s_->released = true;
    for (const DocumentState &d : s_->documents) {
        QString path;
        // The try is inside the loop so that a failure with one document does not keep the next
        // from being handed over; path then stays empty.
        try {
            if (s_->visible) path = handOver(d.model);
        } catch (...) {
            // Releasing never throws; the document is lost only as a failed write would lose it.
        }
        // Reported for hidden documents as well; an empty path tells the environment that no saved
        // file is known.
        environment().released(d.model, path);
    }
}

}  // namespace platform::word
