#pragma once
// A word processor reached as Word's automation object model is: an application with its
// documents and selection, ranges, paragraph formats, tables and cells, with the members a
// calculation report uses. Every member call may fail with an AutomationError (status code,
// and Word's description where Word gives one); a failure leaves the document as it was.
//
// The document is built in memory. When the Application is destroyed (released), each
// document of a visible application is written as a .docx under a new name into the user's
// Documents folder and opened in the desktop's word processor; an application never made
// visible leaves nothing behind. A document that cannot be written or opened is reported in
// a message box naming its file, with the application's display name as caption.
#include "platform/word/automation.h"
#include "platform/word/model.h"

#include <QString>

#include <memory>

namespace platform::word {

struct Session;

// A handle on one object of one document; copies name the same object.
class Object {
protected:
    Object(std::shared_ptr<Session> session, int document) : s_(std::move(session)), doc_(document) {}
    std::shared_ptr<Session> s_;
    int doc_;
};

class Range : public Object {
public:
    void setText(const QString &text) const;  // Range.Text
    int end() const;                          // Range.End

private:
    friend class Selection;
    friend class Cell;
    friend class Tables;
    Range(std::shared_ptr<Session> s, int doc, int start, int end);
    Range(std::shared_ptr<Session> s, int doc, int tableId, int row, int column);
    DocumentModel::Span span() const;
    QString describe() const;
    int start_ = 0;
    int end_ = 0;
    int tableId_ = 0;  // a cell's range when not 0
    int row_ = 0;
    int column_ = 0;
};

class ParagraphFormat : public Object {
public:
    void setAlignment(int alignment) const;  // ParagraphFormat.Alignment

private:
    friend class Selection;
    ParagraphFormat(std::shared_ptr<Session> s, int doc, int start, int end);
    int start_;
    int end_;
};

class Selection : public Object {
public:
    void setStyle(const QString &styleName) const;  // Selection.Style, by the style's name
    ParagraphFormat paragraphFormat() const;         // Selection.ParagraphFormat
    Range range() const;                             // Selection.Range
    void setStart(int position) const;               // Selection.Start
    int end() const;                                 // Selection.End
    void insertAfter(const QString &text) const;     // Selection.InsertAfter
    void collapse(int direction) const;              // Selection.Collapse (CollapseEnd, CollapseStart)
    void typeParagraph() const;                      // Selection.TypeParagraph

private:
    friend class Application;
    using Object::Object;
};

class Cell : public Object {
public:
    void setVerticalAlignment(int alignment) const;  // Cell.VerticalAlignment
    Range range() const;                             // Cell.Range

private:
    friend class Table;
    Cell(std::shared_ptr<Session> s, int doc, int tableId, int row, int column);
    int tableId_;
    int row_;
    int column_;
};

class Table : public Object {
public:
    void select() const;                     // Table.Select
    Cell cell(int row, int column) const;    // Table.Cell, rows and columns from 1

private:
    friend class Tables;
    Table(std::shared_ptr<Session> s, int doc, int tableId);
    int tableId_;
};

class Tables : public Object {
public:
    void add(const Range &range, int numRows, int numColumns) const;  // Tables.Add
    Table item(int index) const;                                      // Tables.Item, from 1

private:
    friend class Document;
    using Object::Object;
};

class Document : public Object {
public:
    Tables tables() const;  // Document.Tables

private:
    friend class Documents;
    using Object::Object;
};

class Documents : public Object {
public:
    // Documents.Add with Template and NewTemplate omitted: a new empty document, which
    // becomes the active one.
    Document add() const;

private:
    friend class Application;
    using Object::Object;
};

class Application {
public:
    // Starts the application; none (nullptr) when the desktop has no default application
    // for .docx documents.
    static std::unique_ptr<Application> create();
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    void setVisible(bool visible) const;  // Application.Visible
    Documents documents() const;          // Application.Documents
    Selection selection() const;          // Application.Selection, of the active document

private:
    explicit Application(std::shared_ptr<Session> session);
    std::shared_ptr<Session> s_;
};

}  // namespace platform::word
