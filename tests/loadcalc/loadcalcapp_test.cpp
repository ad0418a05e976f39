// Start-up, the move between dialog and print frame, the end of the program and the one
// copy per session.
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "loadcalc/print/commands.h"
#include "loadcalc/print/loadcalcview.h"
#include "loadcalc/print/mainframe.h"
#include "platform/application.h"
#include "platform/ole.h"
#include "platform/singleinstance.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace loadcalc;
using platform::testing::MessageRecorder;

// Qt Test runs each private slot between init() and cleanup(), so a test gets a fresh CLoadcalcApp
// and a fresh MessageRecorder. start() brings the dialog up and the tests then act through its
// controls or the frame's commands. The runtime folder is shared by the whole run.
class LoadcalcAppTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    // Built before app and released after it, so a message shown while the application is being
    // taken down is still recorded.
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<CLoadcalcApp> app;

    // Read from app at each call, because a test may replace app; null when InitInstance() failed
    // before making the windows.
    CLoadcalcDlg *dlg() { return app->dialog(); }
    CMainFrame *frame() { return app->mainFrame(); }
    // The frame's actions carry their command number as object name, so ID_APP_EXIT is found by
    // its digits. An unknown id gives null.
    QAction *command(int id) { return frame()->findChild<QAction *>(QString::number(id)); }
    // A real mouse click, not a call of the handler: a disabled button does not react to it.
    void click(int id) { QTest::mouseClick(dlg()->item<QPushButton>(id), Qt::LeftButton); }

    // For tests that need the normal start. Waiting for the active window matters because typed
    // keys and focus checks depend on it.
    void start() {
        QVERIFY(app->InitInstance());
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
    }

    // Runs a second copy of the program, as a user starting it again would.
    int startSecondCopy() {
        // The child inherits this process's environment, including the XDG_RUNTIME_DIR set in
        // initTestCase(), and so looks for the first copy in the same folder.
        QProcess second;
        second.start(QStringLiteral(LOADCALC_EXE), {});
        if (!second.waitForStarted(10000)) return -1;
        // The first copy answers from its event loop while the second runs.
        if (!QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000)) {
            // A copy still running after 20 seconds is killed and waited for, so that it does not
            // outlive the test.
            second.kill();
            second.waitForFinished();
            return -2;
        }
        // The negative values tell the failures apart: -1 not started, -2 timed out, -3 crashed.
        // Callers expect 0, the exit code of a copy that found the first one.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -3;
    }

private slots:
    void initTestCase() {
        // A runtime folder of this run's own: the one-copy socket lives there.
        QVERIFY(runtime.isValid());
        // Set before any application object is made, since both this process and its children take
        // the folder from the environment.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        platform::initApplication();
    }

    void init() {
        boxes = std::make_unique<MessageRecorder>();
        app = std::make_unique<CLoadcalcApp>();
    }

    void cleanup() {
        app.reset();
        // Objects given to deleteLater() normally wait for the event loop. Sending their events
        // here destroys them now, before the next test builds its own windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        boxes.reset();
        // The switch is global to the process; left on, it would make the next test's start fail
        // too.
        platform::setOleInitializeFails(false);
    }

    void startsWithTheDialogOnly() {
        start();
        QVERIFY(dlg()->isVisible());
        QVERIFY(!frame()->isVisible());
        QCOMPARE(frame()->windowTitle(), QStringLiteral("负荷计算打印"));
        // Addresses are compared: the print view works on the dialog's own set, not on a copy.
        QCOMPARE(app->view()->set(), &dlg()->set());
        QVERIFY(dlg()->parent() == nullptr);
        // Centred on the desktop.
        const QRect area = dlg()->screen()->availableGeometry();
        // QRect::center() rounds to whole pixels, so one pixel of difference is allowed. A dialog
        // 800 wide at x 560 has its centre at 959, while an area 1921 wide has it at 960.
        QVERIFY(qAbs(dlg()->geometry().center().x() - area.center().x()) <= 1);
        // The frame is linked to the dialog: hiding the frame brings this dialog back.
        dlg()->hide();
        frame()->OnClose();
        QVERIFY(dlg()->isVisible());
        QVERIFY(boxes->boxes.empty());
    }

    void frameMenuAndStatusBar() {
        start();
        const QList<QAction *> menus = frame()->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QStringLiteral("文件(&F)"));
        QStringList items;
        // A separator is written as "-", so the comparison covers its place as well as the order
        // of the commands.
        for (QAction *a : menus[0]->menu()->actions()) items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"打印(&P)...", "打印预览(&V)", "打印设置(&R)...", "-", "退出(&X)"}));
        QCOMPARE(command(ID_FILE_PRINT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(command(ID_FILE_PRINT_SETUP)->statusTip(), QStringLiteral("改变打印机及打印选项"));
        QCOMPARE(command(ID_FILE_PRINT)->statusTip(), QStringLiteral("打印活动文档"));
        QCOMPARE(command(ID_FILE_PRINT_PREVIEW)->statusTip(), QStringLiteral("显示整页"));
        QCOMPARE(command(ID_APP_EXIT)->statusTip(), QStringLiteral("退出应用程序；提示保存文档"));
        QStringList panes;
        for (QLabel *l : frame()->statusBar()->findChildren<QLabel *>()) panes << l->text();
        QCOMPARE(panes, (QStringList{"就绪", "大写", "数字", "滚动"}));
    }

    void oleFailureEndsTheStart() {
        platform::setOleInitializeFails(true);
        QVERIFY(!app->InitInstance());
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("OLE 程序初始化失败。请确认 OLE 程序库是正确的版本。")});
        QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
        QCOMPARE(boxes->boxes[0].buttons, platform::MsgButtons::Ok);
        QVERIFY(!app->dialog());
        QVERIFY(!app->mainFrame());
    }

    // A document named on the command line is opened (and reads nothing); one that cannot
    // be opened ends the start with the file message, before any window is made.
    void documentOnTheCommandLine() {
        // An empty file is enough, as opening only has to find it.
        const QString existing = runtime.filePath(QStringLiteral("set.doc"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // "-switch" comes first to show that it is not taken for the document name; otherwise the
        // start would end with the message for a missing file.
        QVERIFY(app->InitInstance({QStringLiteral("-switch"), existing}));
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
        QVERIFY(!frame()->isVisible());
        QVERIFY(boxes->boxes.empty());

        // The same release as in cleanup(), needed because this test starts the program twice and
        // the second start must not meet the first one's windows.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app = std::make_unique<CLoadcalcApp>();
        const QString missing = runtime.filePath(QStringLiteral("missing.doc"));
        QVERIFY(!app->InitInstance({missing}));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("没有找到 %1。").arg(missing)});
        QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
        QVERIFY(!app->dialog());
        QVERIFY(!app->mainFrame());
    }

    // "打印详细结果" calculates and swaps the windows; closing the frame swaps them back
    // with the set as it was.
    void frameRoundTrip_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("closeBox") << false;
        QTest::newRow("exitCommand") << true;
    }
    // Group 2 is on show when the print button is clicked, yet group 1 must hold its current: 10 /
    // (√3 × 0.38) = 15.19. So the button calculates every group, and group 2 is still the current
    // one after the return.
    void frameRoundTrip() {
        QFETCH(bool, byMenu);
        start();
        platform::testing::typeOver(dlg()->item<QLineEdit>(IDC_GROUP_COUNT), QStringLiteral("3"));
        platform::testing::typeOver(dlg()->item<QLineEdit>(IDC_PS), QStringLiteral("10"));
        click(IDC_NEXT_GROUP);
        click(IDC_PRINT_DETAIL);
        QVERIFY(!dlg()->isVisible());
        QVERIFY(frame()->isVisible());
        QVERIFY(frame()->isMaximized());
        QCOMPARE(dlg()->m_groups[0].m_dIjs, 15.19);
        if (byMenu) command(ID_APP_EXIT)->trigger();
        else frame()->close();
        QVERIFY(!frame()->isVisible());
        QVERIFY(dlg()->isVisible());
        // Closing the frame, even by its exit command, leads back to the dialog and must not end
        // the program.
        QVERIFY(!app->hasEnded());
        QCOMPARE(dlg()->m_groups.size(), size_t(3));
        QCOMPARE(dlg()->m_nCurGroup, 2);
        QCOMPARE(dlg()->m_groups[0].m_dPs, 10.0);
        QCOMPARE(dlg()->m_grpParams->title(), QStringLiteral("第2组设备参数"));
    }

    void cancelEndsTheProgram_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("escape") << 0;
        QTest::newRow("closeBox") << 1;
        QTest::newRow("exitButton") << 2;
    }
    void cancelEndsTheProgram() {
        QFETCH(int, way);
        start();
        QSignalSpy ended(app.get(), &CLoadcalcApp::ended);
        // Guarded pointers are taken while both windows live; they turn null when the objects are
        // destroyed.
        QPointer<CLoadcalcDlg> dialog = dlg();
        QPointer<CMainFrame> mainFrame = frame();
        if (way == 0) QTest::keyClick(dlg()->item<QLineEdit>(IDC_PS), Qt::Key_Escape);
        if (way == 1) dlg()->close();
        if (way == 2) click(IDCANCEL);
        // The frame is gone as soon as the program has ended, while the dialog, whose own event is
        // still being handled, goes only with the deferred deletion below.
        QCOMPARE(ended.count(), 1);
        QVERIFY(mainFrame.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
        QVERIFY(boxes->boxes.empty());
    }

    void secondCopyRaisesTheFirst() {
        start();
        // Another window takes the activation first, otherwise the dialog would be active already
        // and the check would prove nothing.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(startSecondCopy(), 0);
        // Activation comes through the window system with a delay, so the check is repeated until
        // it holds or times out.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dlg()));
        QVERIFY(!frame()->isVisible());
    }

    void secondCopyLeavesTheHiddenDialogHidden() {
        start();
        click(IDC_PRINT_DETAIL);
        QCOMPARE(startSecondCopy(), 0);
        // There is no event to wait for when nothing should happen; the pause gives a wrong raise
        // time to show itself.
        QTest::qWait(200);
        QVERIFY(!dlg()->isVisible());
        QVERIFY(frame()->isVisible());
    }

    void staleSocketIsReplaced() {
        // A plain file is put where the socket belongs, under the name derived from the dialog's
        // caption. The start must get past it, and the second copy's 0 shows that a working socket
        // took its place.
        QFile stale(platform::SingleInstance::socketPath(mainDialogTemplate().caption));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        start();
        QVERIFY(dlg()->isVisible());
        QCOMPARE(startSecondCopy(), 0);
    }
};

QTEST_MAIN(LoadcalcAppTest)
#include "loadcalcapp_test.moc"
