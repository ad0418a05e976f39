#pragma once
// The explanation document and its view: a rich-text file read once into a document and shown
// read-only in a view without word wrap, and the host control that puts the two into a frame
// of a dialog. No document template or frame window is involved: the host makes both by hand.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTextDocument>
#include <QTextEdit>
#include <vector>

namespace loadcalc {

class CShuoMingDoc;

// The id a view takes as the one pane of its frame.
inline constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class CShuoMingView : public QTextEdit {
    Q_OBJECT
public:
    // Creates the view's window as a visible child of `parent` at `rect`, with a border:
    // read-only, lines not wrapped (long lines scroll sideways), and no tab stop.
    CShuoMingView(QWidget *parent, const QRect &rect, int id);
    // The view leaves its document as its window goes; the document goes with its last view.
    ~CShuoMingView() override;

    CShuoMingDoc *GetDocument() const { return m_pDocument; }

protected:
    void keyPressEvent(QKeyEvent *event) override;            // OnKeyDown
    void mouseDoubleClickEvent(QMouseEvent *event) override;  // OnLButtonDblClk
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    friend class CShuoMingDoc;
    CShuoMingDoc *m_pDocument = nullptr;
};

// A rich-text document shown by its views. It deletes itself when its last view is removed.
class CShuoMingDoc {
public:
    CShuoMingDoc() = default;
    CShuoMingDoc(const CShuoMingDoc &) = delete;
    CShuoMingDoc &operator=(const CShuoMingDoc &) = delete;

    void AddView(CShuoMingView *view);
    void RemoveView(CShuoMingView *view);

    // Empties the document.
    bool OnNewDocument();
    // Reads the file at `path` (Windows form) as rich text and puts every view's caret at the
    // start. A file that cannot be read is reported in the application's message box, naming
    // the file's native path where the cause is that it is missing, and leaves the document
    // empty. Nothing is ever written back.
    bool OnOpenDocument(const QString &path);

    QTextDocument &document() { return m_document; }

private:
    ~CShuoMingDoc() = default;

    QTextDocument m_document;
    std::vector<CShuoMingView *> m_viewList;
};

// The host of the view: takes over a frame control's window, which then paints nothing of its
// own, and fills it with a view on a new document. It owns neither: the view goes with the
// frame's window, the document with the view.
class CShuoMingCtrl : public QObject {
public:
    ~CShuoMingCtrl() override;

    // Takes over the window of an existing control (the dialog's frame, bound by its data
    // exchange).
    void SubclassWindow(QWidget *window);
    QWidget *GetSafeHwnd() const { return m_hWnd; }

    // Creates a frame control of its own at `rect` in `parent`, id 0xFFFF, and fills it.
    virtual bool Create(const QRect &rect, QWidget *parent);
    // The view over the whole frame and the document it shows; nothing without a window.
    void CreateViewAndDoc();
    void OpenFile(const QString &path);
    void NewFile();

    CShuoMingView *m_pView = nullptr;
    CShuoMingDoc *m_pDoc = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;  // OnPaint

private:
    QPointer<QWidget> m_hWnd;
};

}  // namespace loadcalc
