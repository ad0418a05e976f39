/*
 * Drives the start window, the design windows and the about window through a Session, with mouse
 * clicks, keys and menu triggers, and checks what is then visible. Widgets are found by object
 * name, so renaming one in the program breaks these tests. The environment is set once to a
 * registry file and a drive C inside a temporary folder, while session and start window are built
 * anew for each test and each data row. Recorders collect message boxes and started programs, and
 * QPointers turn null when a window is really deleted.
 */
#include "cablora/descriptions.h"
#include "cablora/designwindow.h"
#include "cablora/formmain.h"
#include "cablora/frmabout.h"
#include "cablora/session.h"
#include "platform/application.h"
#include "platform/shell.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/shellrecorder.h"
#include "platform/winpath.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using cablora::Design;
using platform::MsgResult;
using platform::testing::MessageRecorder;
using platform::testing::ShellRecorder;

namespace {

// Saves a window's picture when ELECSUITE_GRAB_DIR names a folder, to look at it.
void grabIfAsked(QWidget *w, const QString &name) {
    // With the variable unset the text is empty and nothing is written. The folder must exist
    // already, because saving a picture does not create it.
    const QString dir = qEnvironmentVariable("ELECSUITE_GRAB_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration, calling init and cleanup
// around each one and around each row of a _data slot. The temporary folder is the one thing
// shared by the whole run, so files left by one test are still there for the next unless they are
// removed or overwritten.
class StartWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir temp;
    std::unique_ptr<cablora::Session> session;
    // The test does not own this window. The pointer becomes null once the window is deleted,
    // which the closing tests wait for; the helpers below use it unchecked and may only be called
    // while the window exists.
    QPointer<cablora::FormMain> form;

    QPushButton *button(const char *name) { return form->findChild<QPushButton *>(QLatin1String(name)); }
    QString panel() { return form->findChild<QLabel *>(QStringLiteral("Label1"))->text(); }
    QAction *menuItem(const char *name) { return form->findChild<QAction *>(QLatin1String(name)); }
    // Adds the file header, so callers pass only keys and values. Truncating makes each call
    // replace the whole content, and the bytes reach the disk when f goes out of scope.
    void writeRegistry(const QByteArray &body) {
        QFile f(temp.filePath(QStringLiteral("registry.reg")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("REGEDIT4\r\n\r\n" + body);
    }
    // Creates an empty file along with its folders; the tests need only its existence. The path is
    // given in Windows form and converted, so the same test data serves on other hosts.
    void makeFile(const QString &windowsPath) {
        const QString path = platform::nativePath(windowsPath);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Opens the window through the menu, as a user would. Called again with the window already
    // open, it returns the existing one.
    cablora::frmAbout *openAbout() {
        menuItem("ABOUT")->trigger();
        return session->about();
    }

private slots:
    void initTestCase() {
        platform::initApplication();
        // The file does not exist until writeRegistry is called; here only its place is fixed. The
        // variables hold for the whole run.
        qputenv("ELECSUITE_REGISTRY", temp.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
        qputenv("ELECSUITE_DRIVE_C", temp.filePath(QStringLiteral("C")).toLocal8Bit());
    }
    void init() {
        session = std::make_unique<cablora::Session>();
        form = session->showStart();
        // Key events and focus need an active window, so a test must not start before the window
        // system has made it one.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() { session.reset(); }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("照明系统电缆设计程序"));
        QCOMPARE(panel(), QString());
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("   动力照明系统电缆设计"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("v1.0.0"));
        // Starting at -1 lets the first button sit at 0 and still pass the strict comparison.
        int previousTop = -1;
        for (const char *name : {"Command1", "Command2", "Command3", "Command4", "CmdExit"}) {
            QVERIFY(button(name)->y() > previousTop);  // one column, top to bottom
            QCOMPARE(button(name)->x(), button("Command1")->x());
            previousTop = button(name)->y();
        }
        QStringList items;
        // Separators are actions too, which is why CC appears among the items. The comparison
        // fixes the order as well as the names.
        for (QAction *a : form->findChild<QMenu *>(QStringLiteral("file"))->actions()) items << a->objectName();
        QCOMPARE(items, (QStringList{"new", "open", "save", "saveas", "CC", "PAGE", "PRINT", "WE", "EXIT"}));
        QVERIFY(menuItem("EXIT")->isChecked());
        QVERIFY(menuItem("CC")->isSeparator() && menuItem("AAA")->isSeparator() && menuItem("AA")->isSeparator());
        grabIfAsked(form, QStringLiteral("FormMain"));
    }

    void inactiveMenuItemsDoNothing() {
        MessageRecorder boxes;
        for (const char *name : {"new", "open", "save", "saveas", "PAGE", "PRINT", "HELP"}) {
            // These items look usable but have no effect. Checking that they are enabled first
            // matters: trigger() does nothing on a disabled action, and the test would pass for
            // the wrong reason.
            QVERIFY(menuItem(name)->isEnabled());
            menuItem(name)->trigger();
        }
        QVERIFY(boxes.boxes.empty());
        QVERIFY(!session->about() && !session->design(Design::SingleLoad));
    }

    void designButtonOpensItsWindowOnce() {
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kSingleLoadText);
        QPointer<cablora::DesignWindow> w = session->design(Design::SingleLoad);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("单负荷电缆设计程序"));
        // The typed text marks this very window. Finding it again after the second click shows
        // that the window was neither replaced nor reset.
        w->findChild<QLineEdit *>(QStringLiteral("Txtgl"))->setText(QStringLiteral("12"));
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(session->design(Design::SingleLoad), w.data());
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("Txtgl"))->text(), QStringLiteral("12"));
        QVERIFY(form->isVisible());  // the start window stays beside it

        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kStreetLightingText);
        QCOMPARE(session->design(Design::StreetLighting)->windowTitle(), QStringLiteral("路灯系统电缆设计程序"));
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kMultiLoadText);
        QCOMPARE(session->design(Design::MultiLoad)->windowTitle(), QStringLiteral("多负荷系统电缆设计"));
    }

    void otherMouseButtonsOnlyDescribe() {
        // The description follows a press of any of these mouse buttons, while opening a window
        // takes the left one. The panel therefore changes here and no design window appears.
        QTest::mouseClick(button("Command2"), Qt::RightButton);
        QCOMPARE(panel(), cablora::kStreetLightingText);
        QTest::mouseClick(button("Command3"), Qt::MiddleButton);
        QCOMPARE(panel(), cablora::kMultiLoadText);
        QVERIFY(!session->design(Design::StreetLighting) && !session->design(Design::MultiLoad));
    }

    void keyboardOpensWithoutDescribing() {
        QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
        // Qt answers a button's mnemonic with an animated click that fires a moment later, so this
        // check has to poll. The Space and Return keys below take effect at once and are checked
        // directly.
        QTRY_VERIFY(session->design(Design::SingleLoad));
        button("Command2")->setFocus();
        QTest::keyClick(button("Command2"), Qt::Key_Space);
        QVERIFY(session->design(Design::StreetLighting));
        // The design windows opened so far may have taken the activation, so the start window asks
        // for it again before its button gets the focus.
        form->activateWindow();
        button("Command3")->setFocus();
        QTest::keyClick(button("Command3"), Qt::Key_Return);
        QVERIFY(session->design(Design::MultiLoad));
        // The panel is still empty after three windows were opened, so the description hangs on
        // the mouse and not on the button's click as such.
        QCOMPARE(panel(), QString());
    }

    void helpShowsTheGeneralDescription() {
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kGeneralText);
        QVERIFY(panel().startsWith(QStringLiteral("     本软件")));
        grabIfAsked(form, QStringLiteral("FormMainGeneralText"));
    }

    // Runs the question once for each way out, as both must behave alike.
    void exitQuestion_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    void exitQuestion() {
        QFETCH(bool, fromMenu);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::SingleLoad);
        // Unsaved input in an open design window must neither raise a question of its own nor be
        // lost when the user answers No.
        design->findChild<QLineEdit *>(QStringLiteral("Txtjl"))->setText(QStringLiteral("80"));
        QPointer<cablora::frmAbout> about = openAbout();
        const auto ask = [&] {
            if (fromMenu) menuItem("EXIT")->trigger();
            else QTest::mouseClick(button("CmdExit"), Qt::LeftButton);
        };
        MessageRecorder boxes;
        // The answer is set before the question is raised, since the box needs its result while
        // ask() is still running.
        boxes.answer(MsgResult::No);
        ask();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("真的想退出吗？")});
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        QCOMPARE(boxes.boxes[0].icon, platform::MsgIcon::None);
        QCOMPARE(boxes.boxes[0].buttons, platform::MsgButtons::YesNo);
        // Lets pending events run first. A window wrongly queued for closing or deletion would
        // otherwise still look alive in the next check.
        QTest::qWait(0);
        QVERIFY(form && form->isVisible() && design && design->isVisible() && about && about->isVisible());
        QCOMPARE(design->findChild<QLineEdit *>(QStringLiteral("Txtjl"))->text(), QStringLiteral("80"));
        // trigger() toggles a checkable action, so in the menu row the tick must be put back after
        // a No.
        QVERIFY(menuItem("EXIT")->isChecked());

        boxes.answer(MsgResult::Yes);
        ask();
        QCOMPARE(boxes.boxes.size(), size_t(2));  // no further questions
        // Deletion may wait for the event loop, so the pointers are polled until the start, design
        // and about windows are all gone.
        QTRY_VERIFY(!form && !design && !about);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void closingTheStartWindowLeavesTheOthers() {
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::MultiLoad);
        QPointer<cablora::frmAbout> about = openAbout();
        MessageRecorder boxes;
        // Closing the window directly asks nothing, unlike the exit button and menu item, and ends
        // only this window.
        form->close();
        QTRY_VERIFY(!form);
        QVERIFY(boxes.boxes.empty());
        QVERIFY(design && design->isVisible() && about && about->isVisible());

        QTest::mouseClick(design->findChild<QPushButton *>(QStringLiteral("CmdRETURN")), Qt::LeftButton);
        QTRY_VERIFY(!design);
        QVERIFY(session->start() && session->start()->isVisible());  // opened again
        // An empty panel shows that this is a new window: the old one still carried the multi-load
        // text from the click above. panel() cannot be used here, as form is null by now.
        QCOMPARE(session->start()->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QString());
    }

    void returnKeepsAnOpenStartWindow() {
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::StreetLighting);
        QTest::mouseClick(design->findChild<QPushButton *>(QStringLiteral("CmdRETURN")), Qt::LeftButton);
        QTRY_VERIFY(!design);
        // With the start window still open, returning must reuse it: same object, and the
        // description from the earlier click is still there. Compare the test above, where a new
        // one is made.
        QCOMPARE(session->start(), form.data());
        QCOMPARE(panel(), cablora::kStreetLightingText);
    }

    void aboutWindow() {
        QPointer<cablora::frmAbout> about = openAbout();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("关于 main"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("main"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("版本 1.0.0"));
        const QString description = about->findChild<QLabel *>(QStringLiteral("lblDescription"))->text();
        QVERIFY(description.startsWith(QStringLiteral("    本软件")));
        // The two texts differ by one leading blank: the label starts with four, the general text
        // with five. Everything after that has to be identical.
        QCOMPARE(QStringLiteral(" ") + description, cablora::kGeneralText);
        QVERIFY(about->windowFlags().testFlag(Qt::Tool));      // out of the task bar
        QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));     // yet it keeps the program running
        QCOMPARE(about->size(), QSize(382, 237));
        QVERIFY(about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->isDefault());
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().width() > 0);
        grabIfAsked(about, QStringLiteral("frmAbout"));

        openAbout();
        QCOMPARE(session->about(), about.data());  // brought to the front, not a second one
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!about);
        QVERIFY(openAbout() != nullptr);  // made anew
    }

    void aboutClosesByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aboutClosesByKeyboard() {
        QFETCH(int, key);
        QPointer<cablora::frmAbout> about = openAbout();
        // The key goes to the widget that has the focus, as real typing would. Until the window is
        // active, focusWidget() may be null or belong to another window.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!about);
        QVERIFY(form->isVisible());
    }

    // The rows fix the order of the search. A PATH value that can be read is started as it stands,
    // and its failure is final; the MSINFO folder counts only when there is no PATH. A folder is
    // completed with the program's file name and checked first, so a folder without the program
    // starts nothing. In each row without a successful start, the user gets the message.
    void systemInformation_data() {
        QTest::addColumn<QByteArray>("registry");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tried");  // programs started, as Windows paths
        QTest::addColumn<bool>("unavailable");
        const QByteArray msinfo = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
        const QByteArray location = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
        const QString program = QStringLiteral("C:\\Tools\\MSInfo\\msinfo32.exe");
        const QString inFolder = QStringLiteral("C:\\Tools\\Shared\\MSINFO32.EXE");
        QTest::newRow("nothing registered") << QByteArray() << QStringList() << QStringList() << true;
        QTest::newRow("PATH") << msinfo + "\"PATH\"=\"C:\\\\Tools\\\\MSInfo\\\\msinfo32.exe\"\r\n" << QStringList{program}
                              << QStringList{program} << false;
        // The program does exist in the MSINFO folder here, yet only PATH is tried. This row
        // breaks if someone adds a fallback after a failed start.
        QTest::newRow("PATH names no file") << msinfo + "\"PATH\"=\"C:\\\\Tools\\\\MSInfo\\\\msinfo32.exe\"\r\n" +
                                                   location + "\"MSINFO\"=\"C:\\\\Tools\\\\Shared\"\r\n"
                                            << QStringList{inFolder} << QStringList{program} << true;
        // A number is turned into text first: dword 00000010 becomes &h10, and that text is then
        // tried as a program.
        QTest::newRow("PATH a number") << msinfo + "\"PATH\"=dword:00000010\r\n" << QStringList()
                                       << QStringList{QStringLiteral("&h10")} << true;
        // The bytes of another type are not used. The text stays empty, and the empty text is
        // still tried once.
        QTest::newRow("PATH of another type") << msinfo + "\"PATH\"=hex:43,3a\r\n" << QStringList() << QStringList{QString()}
                                              << true;
        QTest::newRow("MSINFO folder") << location + "\"MSINFO\"=\"C:\\\\Tools\\\\Shared\"\r\n" << QStringList{inFolder}
                                       << QStringList{inFolder} << false;
        QTest::newRow("MSINFO folder without the program")
            << location + "\"MSINFO\"=\"C:\\\\Tools\\\\Empty\"\r\n" << QStringList() << QStringList() << true;
    }
    void systemInformation() {
        QFETCH(QByteArray, registry);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tried);
        QFETCH(bool, unavailable);
        writeRegistry(registry);
        // The temporary folder outlives the rows. Without this, a program file made for one row
        // would let a later row succeed that expects a failure.
        QDir(platform::driveFolder(QLatin1Char('C'))).removeRecursively();
        for (const QString &f : files) makeFile(f);
        QPointer<cablora::frmAbout> about = openAbout();
        MessageRecorder boxes;
        ShellRecorder shell;
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);
        // The expected programs are listed as Windows paths, while the recorder holds the
        // converted ones, so they are converted before comparing.
        for (QString &t : tried) t = platform::nativePath(t);
        QCOMPARE(shell.started, tried);
        QCOMPARE(boxes.texts(), unavailable ? QStringList{QStringLiteral("此时系统信息不可用")} : QStringList());
        // Only looked at when a box is expected, because boxes[0] needs an entry to exist.
        if (unavailable) QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        QVERIFY(about && about->isVisible());
    }

    void readingRegistryValues() {
        // The sizes sit around a limit of 1024 bytes. A string also needs room for its end: 1023
        // characters fill the buffer exactly, 1024 are one too many. The blob has 1024 repeated
        // bytes and one more, 1025 in all.
        writeRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Number\"=dword:0000002a\r\n\"Bytes\"=hex:01\r\n"
                      "\"Long\"=\"" + QByteArray(1023, 'x') + "\"\r\n\"Longest\"=\"" + QByteArray(1024, 'x') + "\"\r\n"
                      "\"Blob\"=hex:" + QByteArray("00,").repeated(1024) + "00\r\n");
        // The text is passed by reference because the tests also check what a call leaves in it
        // when it fails or finds an unsupported type.
        const auto read = [](const char *name, QString &text) {
            return cablora::frmAbout::GetKeyValue(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Vendor"),
                                                  QLatin1String(name), text);
        };
        QString text = QStringLiteral("before");
        QVERIFY(read("Number", text));
        // The value 0000002a becomes &h2A, with capital digits and no leading zeros.
        QCOMPARE(text, QStringLiteral("&h2A"));
        // Setting a known text again before a call tells apart the three outcomes: replaced, left
        // alone and cleared.
        text = QStringLiteral("before");
        QVERIFY(read("Bytes", text));
        QCOMPARE(text, QStringLiteral("before"));  // another type leaves the text as it was
        QVERIFY(read("Long", text));
        QCOMPARE(text.size(), 1023);
        // A failed read clears the text, so a caller that ignores the result does not go on with
        // the value of the previous call.
        QVERIFY(!read("Longest", text));  // no room for it and its end in the value buffer
        QCOMPARE(text, QString());
        text = QStringLiteral("before");
        QVERIFY(!read("Blob", text));  // 1025 bytes of another type do not fit either
        QCOMPARE(text, QString());
        text = QStringLiteral("before");
        QVERIFY(!read("Missing", text));
        QCOMPARE(text, QString());
        // A key that does not exist fails in the same way as a missing value.
        QVERIFY(!cablora::frmAbout::GetKeyValue(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\None"),
                                                QStringLiteral("Number"), text));
    }
};

// Creates the application object and runs the slots. The generated file is included below because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(StartWindowTest)
#include "start_test.moc"
