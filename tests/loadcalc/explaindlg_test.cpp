// The explanation viewer, opened from the main dialog's two buttons and used as a user uses it.
#include "dialogdriver.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/dialogs/shuomingdlg.h"
#include "loadcalc/dialogs/shuomingdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

using namespace loadcalc;
using platform::dialogs::IDOK;
using platform::testing::MessageRecorder;

namespace {

// Each heading serves twice: as the caption of the viewer and as the first line of the shipped
// document, so a change to that line in the document shows up here.
const QString kCapacityHeading = QStringLiteral("容量计算说明");
const QString kSinglePhaseHeading = QStringLiteral("单相设备负荷确定说明");

// Null while the host has no view. In a viewer opened from the main dialog there is one, even when
// its document could not be loaded.
CShuoMingView *view(CShuoMingDlg &d) { return d.m_wndHost.m_pView; }
QString shownText(CShuoMingDlg &d) { return view(d)->document()->toPlainText(); }
QString firstLine(CShuoMingDlg &d) { return view(d)->document()->firstBlock().text(); }
// The button labelled 返回 carries the id IDOK.
QPushButton *backButton(CShuoMingDlg &d) { return d.item<QPushButton>(IDOK); }

// Creates missing folders and replaces an existing file. It cannot write where a folder has the
// file's name, so such a folder has to be removed first.
void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Before each test the shipped documents are copied to the temporary drive C: and a new main
// dialog is created. run() clicks one of its two explanation buttons and hands the viewer to the
// scenario. Checks on the open viewer stand in the scenario; those on messages and on what
// outlives the viewer come after it. hostControl alone works on the host control without any
// dialog.
class ExplainDlgTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *main = nullptr;
    // Compared in the tests both for the messages that must come and, when empty, for the lack of
    // them.
    MessageRecorder *boxes = nullptr;
    QTemporaryDir folders;  // drive C: and the registry file

    QString imageFile(const QString &name) const { return folders.filePath(QStringLiteral("c/Kta40/Image/") + name); }
    void shipDocuments() {
        for (const QString &name : {QStringLiteral("Rljs.RTF"), QStringLiteral("dxfhqd.RTF")}) {
            // A former data row may have left an ordinary file or a folder under this name.
            // QFile::remove deals with the first and rmdir with the second; the call that does not
            // apply simply fails.
            QFile::remove(imageFile(name));
            QDir().rmdir(imageFile(name));
            QFile shipped(QStringLiteral(ELECSUITE_DATA_DIR "/Kta40/Image/") + name);
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            writeFile(imageFile(name), shipped.readAll());
        }
    }
    // Returns after the viewer has closed. False means that the click brought up no active viewer.
    bool run(int button, const std::function<void(CShuoMingDlg &)> &scenario) {
        return dialogdriver::whileOpen<CShuoMingDlg>(main->item<QPushButton>(button), scenario);
    }
    bool runCapacity(const std::function<void(CShuoMingDlg &)> &scenario) {
        return run(IDC_CAPACITY_EXPLAIN, scenario);
    }

private slots:
    void initTestCase() {
        dialogdriver::startSuite(folders);
    }

    // Documents are restored before the dialog exists, since some tests replace or remove them.
    void init() {
        shipDocuments();
        boxes = new MessageRecorder;
        main = new CLoadcalcDlg;
        main->Create();
        QVERIFY(QTest::qWaitForWindowActive(main));
    }

    void cleanup() {
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        delete main;
        delete boxes;
        // documentsComeFromTheProgramFolder points the program at another folder through this
        // file. Left in place, it would send the following tests there too, instead of to the
        // documents under Kta40.
        QFile::remove(folders.filePath(QStringLiteral("registry.reg")));
    }

    void buttonsShowTheirDocument_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("other");  // the heading of the other document
        QTest::newRow("capacity") << IDC_CAPACITY_EXPLAIN << kCapacityHeading << kCapacityHeading
                                  << kSinglePhaseHeading;
        QTest::newRow("single-phase") << IDC_SINGLE_PHASE_EXPLAIN << kSinglePhaseHeading << kSinglePhaseHeading
                                      << kCapacityHeading;
    }
    void buttonsShowTheirDocument() {
        QFETCH(int, button);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QString, other);
        QVERIFY(run(button, [&](CShuoMingDlg &d) {
            QCOMPARE(d.windowTitle(), caption);
            QCOMPARE(d.parentWidget(), main);
            const auto &tpl = explainDialogTemplate();
            QCOMPARE(d.size(), platform::dialogs::mapDialogSize(d.baseUnits(), tpl.cx, tpl.cy));
            // Every control of this template has an id of its own to look up, so none is skipped.
            for (const auto &c : tpl.controls)
                QCOMPARE(d.GetDlgItem(c.id)->geometry(),
                         platform::dialogs::mapDialogRect(d.baseUnits(), c.x, c.y, c.cx, c.cy));
            QCOMPARE(backButton(d)->text(), QStringLiteral("返回"));
            QVERIFY(backButton(d)->isDefault());
            QCOMPARE(QApplication::focusWidget(), backButton(d));
            // Tab finds no other stop and comes back to the button. The view gets the focus
            // through a mouse click instead.
            QTest::keyClick(backButton(d), Qt::Key_Tab);  // the view is no tab stop
            QCOMPARE(QApplication::focusWidget(), backButton(d));

            // The view fills the frame, which the host control has taken over.
            QWidget *frame = d.GetDlgItem(IDC_EXPLAIN_FRAME);
            QCOMPARE(d.m_wndHost.GetSafeHwnd(), frame);
            CShuoMingView *v = view(d);
            QVERIFY(v);
            QCOMPARE(v->parentWidget(), frame);
            QCOMPARE(v->geometry(), frame->rect());
            // The view's object name is its window id written as a decimal number.
            QCOMPARE(v->objectName(), QString::number(AFX_IDW_PANE_FIRST));
            QVERIFY(v->isVisible());
            QCOMPARE(v->GetDocument(), d.m_wndHost.m_pDoc);
            // Two levels of document: the host's m_pDoc object holds the text document, and the
            // view must show that very one, not a copy.
            QCOMPARE(v->document(), &d.m_wndHost.m_pDoc->document());
            QVERIFY(v->isReadOnly());
            QCOMPARE(v->lineWrapMode(), QTextEdit::NoWrap);
            // The viewer opens at the top with the caret at the start, wherever loading the text
            // may have left it.
            QCOMPARE(v->textCursor().position(), 0);
            QCOMPARE(v->verticalScrollBar()->value(), 0);

            QCOMPARE(firstLine(d), heading);
            // Guards against both buttons opening the same document or one text being appended to
            // the other.
            QVERIFY(!shownText(d).contains(other));
            dialogdriver::grabIfAsked(&d, QStringLiteral("explain-") + QString(QTest::currentDataTag()));
            QTest::mouseClick(backButton(d), Qt::LeftButton);
            QVERIFY(!d.isVisible());
        }));
        QVERIFY(boxes->boxes.empty());
        QVERIFY(main->isVisible());
    }

    // The program folder comes from the product's registry key.
    void documentsComeFromTheProgramFolder() {
        // The backslashes are escaped twice, once for C++ and once for the .reg format: four in
        // the source are two in the file and one in the value, C:\Elsewhere.
        writeFile(folders.filePath(QStringLiteral("registry.reg")),
                  "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brevant\\Kantra4.0\\KTAMain]\r\n"
                  "\"KtaSys\"=\"C:\\\\Elsewhere\"\r\n");
        writeFile(folders.filePath(QStringLiteral("c/Elsewhere/Image/Rljs.RTF")), "{\\rtf1\\ansi Elsewhere\\par}");
        QVERIFY(runCapacity([](CShuoMingDlg &d) {
            QCOMPARE(d.m_strPath, QStringLiteral("C:\\Elsewhere\\Image\\Rljs.RTF"));
            QCOMPARE(firstLine(d), QStringLiteral("Elsewhere"));
        }));
        QVERIFY(boxes->boxes.empty());
    }

    // Typing, pasting and input-method text change nothing; neither do Enter and Esc close the
    // viewer from inside the view.
    void viewIsReadOnly() {
        QVERIFY(runCapacity([](CShuoMingDlg &d) {
            CShuoMingView *v = view(d);
            const QString before = shownText(d);
            // The click moves the focus into the view; without it the keys below would go to the
            // button, where Enter and Esc close the viewer.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(QApplication::focusWidget(), v);
            // Gives the paste attempts something to insert. With an empty clipboard they would
            // change nothing in an editable view either.
            QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

            platform::testing::typeText(v, QStringLiteral("typed text"));
            for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(v, Qt::Key(key));
            QTest::keyClick(v, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(v, Qt::Key_Insert, Qt::ShiftModifier);
            QTest::keyClick(v, Qt::Key_X, Qt::ControlModifier);
            // On X11 a middle click pastes the current selection, a way in that the keyboard
            // checks do not cover.
            QTest::mouseClick(v->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
            platform::testing::commitText(v, QStringLiteral("输入"));

            QCOMPARE(shownText(d), before);
            // Comparing the text alone would miss an edit that was made and then reversed; an
            // empty undo history rules that out.
            QVERIFY(!v->document()->isUndoAvailable());
            QVERIFY(d.isVisible());
            QCOMPARE(QApplication::focusWidget(), v);
            QTest::keyClick(v, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), backButton(d));
        }));
        QVERIFY(boxes->boxes.empty());
    }

    // Keys move the caret and the selection; keys with Ctrl held and double-clicks do nothing;
    // Shift+F10 opens the context menu, which offers no editing.
    void keysAndMouseInTheView() {
        QVERIFY(runCapacity([](CShuoMingDlg &d) {
            CShuoMingView *v = view(d);
            // Clicks where the caret of a fresh cursor, position 0, would be drawn, so the test
            // knows its starting point whatever the font.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->cursorRect(QTextCursor(v->document())).center());
            QCOMPARE(v->textCursor().position(), 0);
            QTest::keyClick(v, Qt::Key_Right);
            QCOMPARE(v->textCursor().position(), 1);
            QTest::keyClick(v, Qt::Key_Right, Qt::ShiftModifier);
            // Right has moved the caret to 1, so extending by one selects the second character of
            // the heading, which is mid(1, 1).
            QCOMPARE(v->textCursor().selectedText(), kCapacityHeading.mid(1, 1));
            QTest::keyClick(v, Qt::Key_Down);
            QCOMPARE(v->textCursor().blockNumber(), 1);

            // Remembers the caret before Shift+Home. It becomes the anchor of the selection, and
            // the Ctrl keys must leave it there.
            const int at = v->textCursor().position();
            // A known text on the clipboard shows whether Ctrl+C or Ctrl+Insert copied the
            // selection: it must still be there afterwards.
            QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
            QTest::keyClick(v, Qt::Key_Home, Qt::ShiftModifier);
            QVERIFY(v->textCursor().hasSelection());
            QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(v, Qt::Key_Insert, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
            // textCursor() returns a copy, so this one keeps the old position while the keys act
            // on the view.
            const QTextCursor selected = v->textCursor();
            for (int key : {Qt::Key_A, Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Down})
                QTest::keyClick(v, Qt::Key(key), Qt::ControlModifier);
            QCOMPARE(v->textCursor().position(), selected.position());
            QCOMPARE(v->textCursor().anchor(), at);

            // A double-click on a word of the heading selects nothing.
            const QPoint word = v->cursorRect(QTextCursor(v->document())).center() + QPoint(20, 0);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, word);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, word);
            QVERIFY(!v->textCursor().hasSelection());

            QTest::keyClick(v, Qt::Key_F10, Qt::ShiftModifier);
            // The menu does not block: control returns here while it is open, so it can be
            // examined and then closed.
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QStringList actions;
            // Actions are compared by object name, which does not change with the language of
            // their labels.
            for (QAction *a : menu->actions())
                if (!a->isSeparator()) actions << a->objectName();
            QCOMPARE(actions, (QStringList{QStringLiteral("edit-copy"), QStringLiteral("select-all")}));
            menu->close();
            QVERIFY(d.isVisible());
        }));
    }

    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("返回") << QStringLiteral("click");
        QTest::newRow("Enter") << QStringLiteral("enter");
        QTest::newRow("Esc") << QStringLiteral("escape");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void closing() {
        QFETCH(QString, how);
        // Taken inside the scenario, because whileOpen cancels a viewer that is still open
        // afterwards. A check made after the run would pass even if the key or click had done
        // nothing.
        bool closed = false;
        QVERIFY(runCapacity([&](CShuoMingDlg &d) {
            QCOMPARE(QApplication::focusWidget(), backButton(d));
            if (how == u"click") QTest::mouseClick(backButton(d), Qt::LeftButton);
            if (how == u"enter") QTest::keyClick(backButton(d), Qt::Key_Return);
            if (how == u"escape") QTest::keyClick(backButton(d), Qt::Key_Escape);
            if (how == u"close") d.close();
            closed = !d.isVisible();
        }));
        QVERIFY(closed);
        QVERIFY(main->isVisible());
        QVERIFY(boxes->boxes.empty());
    }

    // The message comes before the viewer shows; the viewer then opens empty under its caption.
    void documentsThatCannotBeOpened_data() {
        QTest::addColumn<QString>("kind");
        // True where the message names the file, which is the missing one. The other three cases
        // get the general text without a path.
        QTest::addColumn<bool>("namesFile");
        QTest::newRow("missing") << QStringLiteral("missing") << true;
        QTest::newRow("folder") << QStringLiteral("folder") << false;
        QTest::newRow("structured storage") << QStringLiteral("storage") << false;
        QTest::newRow("nested too deep") << QStringLiteral("deep") << false;
    }
    void documentsThatCannotBeOpened() {
        QFETCH(QString, kind);
        QFETCH(bool, namesFile);
        const QString file = imageFile(QStringLiteral("Rljs.RTF"));
        // The shipped copy goes first in all four cases. "missing" stops there, while the others
        // put a folder or an unusable file in its place.
        QFile::remove(file);
        if (kind == u"folder") QVERIFY(QDir().mkpath(file));
        // Plain RTF follows the eight leading bytes, so it is the start of the file that must
        // cause the refusal. The length is given explicitly because these are raw bytes and not
        // text.
        if (kind == u"storage") writeFile(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "{\\rtf1 x}");
        // The 300 inner groups stand inside the outer one, which makes 301 levels. The braces
        // balance, so the depth is what is wrong with the file and not its syntax.
        if (kind == u"deep") writeFile(file, "{\\rtf1 " + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "}");
        // Starts as true so that the final check also fails when no box was shown and the callback
        // never ran.
        bool viewerShownDuringBox = true;
        boxes->onShow = [&](const platform::MessageRequest &) {
            viewerShownDuringBox = false;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<CShuoMingDlg *>(w) && w->isVisible()) viewerShownDuringBox = true;
        };
        // The viewer comes up in spite of the failure, with its usual caption and an existing but
        // empty document.
        QVERIFY(runCapacity([](CShuoMingDlg &d) {
            QCOMPARE(d.windowTitle(), kCapacityHeading);
            QVERIFY(view(d));
            QVERIFY(view(d)->document()->isEmpty());
        }));
        QCOMPARE(boxes->boxes.size(), size_t(1));
        const auto &box = boxes->boxes.front();
        QCOMPARE(box.text, namesFile ? QStringLiteral("没有找到 %1。").arg(file) : QStringLiteral("打开文档失败。"));
        QCOMPARE(box.caption, QString::fromUtf16(kAppTitle));
        QCOMPARE(box.icon, platform::MsgIcon::Warning);
        QVERIFY(!viewerShownDuringBox);
    }

    // A document whose lines are longer than the view shows them unwrapped, scrolling sideways.
    void longLinesScrollSideways() {
        // 500 characters without a space are wider than the view at the size given by the
        // template.
        writeFile(imageFile(QStringLiteral("Rljs.RTF")), "{\\rtf1\\ansi " + QByteArray(500, 'x') + "\\par short\\par}");
        QVERIFY(runCapacity([](CShuoMingDlg &d) {
            CShuoMingView *v = view(d);
            const QTextBlock first = v->document()->firstBlock();
            QCOMPARE(first.text(), QString(500, u'x'));
            // One layout line for the whole paragraph shows that it was not wrapped.
            QCOMPARE(first.layout()->lineCount(), 1);
            QVERIFY(v->horizontalScrollBar()->isVisible());
            QVERIFY(v->horizontalScrollBar()->maximum() > 0);
            dialogdriver::grabIfAsked(&d, QStringLiteral("explain-long-lines"));
        }));
    }

    // Each opening builds its own view and document, and both go when the viewer goes.
    void eachOpeningIsFresh() {
        // A QPointer turns null when its object is deleted, so after the run these two tell
        // whether the view and its document are gone.
        QPointer<CShuoMingView> firstView;
        QPointer<QTextDocument> firstDocument;
        QVERIFY(runCapacity([&](CShuoMingDlg &d) {
            firstView = view(d);
            firstDocument = view(d)->document();
            QTest::mouseClick(view(d)->viewport(), Qt::LeftButton);
            // Leaves a selection behind in the first viewer; the second one must open without it.
            QTest::keyClick(view(d), Qt::Key_End, Qt::ShiftModifier);
        }));
        QVERIFY(!firstView);
        QVERIFY(!firstDocument);
        QVERIFY(run(IDC_SINGLE_PHASE_EXPLAIN, [](CShuoMingDlg &d) {
            QCOMPARE(firstLine(d), kSinglePhaseHeading);
            QVERIFY(!shownText(d).contains(kCapacityHeading));
            QVERIFY(!view(d)->textCursor().hasSelection());
        }));
        QVERIFY(boxes->boxes.empty());
    }

    // The host's own frame, and its operations on a host that has no window or no document.
    void hostControl() {
        // This host was never given a window, so the calls below must do nothing: no view, no
        // document and no message, even for a path that exists.
        CShuoMingCtrl idle;
        idle.CreateViewAndDoc();
        QVERIFY(!idle.m_pView);
        QVERIFY(!idle.m_pDoc);
        idle.OpenFile(QStringLiteral("C:\\Kta40\\Image\\Rljs.RTF"));
        idle.NewFile();
        QVERIFY(boxes->boxes.empty());

        QWidget parent;
        parent.resize(400, 300);
        QPointer<QTextDocument> document;
        {
            // The inner scope ends the host's life before that of its frame, which separates what
            // the host owns from what the frame owns.
            CShuoMingCtrl host;
            QVERIFY(host.Create(QRect(10, 20, 300, 200), &parent));
            QWidget *frame = host.GetSafeHwnd();
            QCOMPARE(frame->parentWidget(), &parent);
            // The frame is found again by this name once the host is gone, so the lookup near the
            // end depends on it.
            QCOMPARE(frame->objectName(), QStringLiteral("65535"));
            QCOMPARE(frame->geometry(), QRect(10, 20, 300, 200));
            QVERIFY(host.m_pView);
            // The view fills the frame as soon as Create returns, although the parent has not been
            // shown.
            QCOMPARE(host.m_pView->geometry(), QRect(0, 0, 300, 200));
            host.OpenFile(QStringLiteral("C:\\Kta40\\Image\\dxfhqd.RTF"));
            QCOMPARE(host.m_pView->document()->firstBlock().text(), kSinglePhaseHeading);
            host.NewFile();
            // NewFile empties the document and keeps the view usable.
            QVERIFY(host.m_pView->document()->isEmpty());
            document = host.m_pView->document();
        }
        QVERIFY(document);  // the host owns neither; they go with the frame
        // Deleting the frame takes its child view and the document with it. The frame must be
        // looked up through the parent because the host that knew it no longer exists.
        delete parent.findChild<QFrame *>(QStringLiteral("65535"));
        QVERIFY(!document);
    }
};

// Supplies main() for this test program. The moc output is included after it because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(ExplainDlgTest)
#include "explaindlg_test.moc"
