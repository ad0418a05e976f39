#include "loadcalc/dialogs/shuomingview.h"

#include "platform/dialogs/appmessage.h"
#include "platform/rtf/reader.h"
#include "platform/winpath.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QTextCursor>
#include <algorithm>

namespace loadcalc {
namespace {

// A structured-storage file keeps its rich text in a stream of the storage, which this viewer
// does not read: such a file is refused as a document that cannot be opened.
bool isCompoundFile(const QString &nativePath) {
    static const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QFile file(nativePath);
    return file.open(QIODevice::ReadOnly) && file.read(signature.size()) == signature;
}

}  // namespace

CShuoMingView::CShuoMingView(QWidget *parent, const QRect &rect, int id) : QTextEdit(parent) {
    setObjectName(QString::number(id));
    setLineWrapMode(QTextEdit::NoWrap);
    // Read-only as the rich-text control is read-only: the caret and the selection still move
    // by mouse and keys, nothing edits.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::ClickFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette border = palette();
    border.setColor(QPalette::WindowText, Qt::black);
    setPalette(border);
    setGeometry(rect);
    show();
}

CShuoMingView::~CShuoMingView() {
    if (!m_pDocument) return;
    // The editor lets go of the document before the document may delete itself.
    setDocument(nullptr);
    m_pDocument->RemoveView(this);
}

// Esc and every key pressed with Ctrl held are dropped; the rest moves the caret and the
// selection, and Shift+F10 opens the context menu. The view takes every key it is given, so
// neither Enter nor Esc reaches the dialog from here.
void CShuoMingView::keyPressEvent(QKeyEvent *event) {
    event->accept();
    if (event->key() == Qt::Key_Escape || (event->modifiers() & Qt::ControlModifier)) return;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        const QPoint at = cursorRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
        contextMenuEvent(&menu);
        return;
    }
    QTextEdit::keyPressEvent(event);
    event->accept();
}

// Neither selects a word nor opens an embedded object.
void CShuoMingView::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

// Text from an input method never enters the read-only view.
void CShuoMingView::inputMethodEvent(QInputMethodEvent *event) { event->accept(); }

void CShuoMingDoc::AddView(CShuoMingView *view) {
    m_viewList.push_back(view);
    view->m_pDocument = this;
    view->setDocument(&m_document);
}

void CShuoMingDoc::RemoveView(CShuoMingView *view) {
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
    view->m_pDocument = nullptr;
    if (m_viewList.empty()) delete this;
}

bool CShuoMingDoc::OnNewDocument() {
    m_document.clear();
    return true;
}

bool CShuoMingDoc::OnOpenDocument(const QString &path) {
    using platform::rtf::RtfResult;
    using platform::rtf::RtfStatus;
    const QString nativePath = platform::nativePath(path);
    RtfResult result{RtfStatus::Unreadable, nativePath};
    if (isCompoundFile(nativePath)) m_document.clear();
    else result = platform::rtf::readRtfFile(nativePath, m_document);
    for (CShuoMingView *view : m_viewList) view->moveCursor(QTextCursor::Start);
    if (result.ok()) return true;
    platform::dialogs::appMessageBox(QApplication::activeWindow(), result.failureText());
    return false;
}

CShuoMingCtrl::~CShuoMingCtrl() {
    if (m_hWnd) m_hWnd->removeEventFilter(this);
}

void CShuoMingCtrl::SubclassWindow(QWidget *window) {
    m_hWnd = window;
    window->installEventFilter(this);
}

bool CShuoMingCtrl::Create(const QRect &rect, QWidget *parent) {
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setObjectName(QString::number(0xFFFF));
    frame->setGeometry(rect);
    frame->show();
    SubclassWindow(frame);
    CreateViewAndDoc();
    return true;
}

void CShuoMingCtrl::CreateViewAndDoc() {
    if (!m_hWnd) return;
    m_pView = new CShuoMingView(m_hWnd, m_hWnd->rect(), AFX_IDW_PANE_FIRST);
    m_pDoc = new CShuoMingDoc;
    m_pDoc->AddView(m_pView);
}

void CShuoMingCtrl::OpenFile(const QString &path) {
    if (m_pDoc) m_pDoc->OnOpenDocument(path);
}

void CShuoMingCtrl::NewFile() {
    if (m_pDoc) m_pDoc->OnNewDocument();
}

// The frame draws nothing: the view covers it.
bool CShuoMingCtrl::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_hWnd && event->type() == QEvent::Paint) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace loadcalc
