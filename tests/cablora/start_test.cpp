/*
 * Drives the start window of a cable design program as a user would, through mouse clicks, keys
 * and menu actions, and checks what the session then holds. The session is the hub: it hands out
 * the start window, the design windows and the About window, and the tests ask it which of them
 * exist. Controls are found by object name, so renaming one breaks the lookups here. Windows are
 * deleted after they close, possibly not at once, so the tests watch them through QPointer and
 * poll with QTRY_VERIFY until the pointer turns null.
 */
#include "cablora/descriptions.h"
#include "cablora/designwindow.h"
#include "cablora/formmain.h"
#include "cablora/session.h"
#include "platform/about/frmabout.h"
#include "platform/application.h"
#include "platform/testing/msgrecorder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

using cablora::Design;
using platform::MsgResult;
using platform::testing::MessageRecorder;

namespace {

// Saves a window's picture when ELECSUITE_GRAB_DIR names a folder, to look at it.
void grabIfAsked(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("ELECSUITE_GRAB_DIR");
    // The result of save() is not looked at, so a folder that can't be written leaves the test
    // result as it is.
    if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each test function and each
// of its data rows. Every test therefore begins with a new session and an untouched start window,
// and none may rely on what another one left open.
class StartWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<cablora::Session> session;
    // Turns null by itself when the window is deleted. The closing tests rely on this, and after
    // such a close the helpers below must not be used, since they go through this pointer.
    QPointer<cablora::FormMain> form;

    // Gives null when no button has that name, so a wrong name ends in a crash or a failed check,
    // not in a silent pass.
    QPushButton *button(const char *name) { return form->findChild<QPushButton *>(QLatin1String(name)); }
    QString panel() { return form->findChild<QLabel *>(QStringLiteral("Label1"))->text(); }
    QAction *menuItem(const char *name) { return form->findChild<QAction *>(QLatin1String(name)); }
    // Triggers the menu action directly, without opening the menu. The action runs before
    // trigger() returns, so the session can be asked for the window straight away.
    platform::about::frmAbout *openAbout() {
        menuItem("ABOUT")->trigger();
        return session->about();
    }

private slots:
    void initTestCase() { platform::initApplication(); }
    void init() {
        session = std::make_unique<cablora::Session>();
        form = session->showStart();
        // The window must be active before a test starts, because shortcuts and keyboard focus
        // work only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() { session.reset(); }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("照明系统电缆设计程序"));
        // The description panel stays empty until a button is used with the mouse.
        QCOMPARE(panel(), QString());
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("   动力照明系统电缆设计"));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("v1.0.0"));
        // Starts at -1 so that a first button at y = 0 still passes; after that each button must
        // lie strictly lower than the one before.
        int previousTop = -1;
        for (const char *name : {"Command1", "Command2", "Command3", "Command4", "CmdExit"}) {
            QVERIFY(button(name)->y() > previousTop);  // one column, top to bottom
            QCOMPARE(button(name)->x(), button("Command1")->x());
            previousTop = button(name)->y();
        }
        QStringList items;
        for (QAction *a : form->findChild<QMenu *>(QStringLiteral("file"))->actions()) items << a->objectName();
        // Compares the whole list, so an added, missing or moved menu entry fails here. The
        // separator CC counts as an entry too.
        QCOMPARE(items, (QStringList{"new", "open", "save", "saveas", "CC", "PAGE", "PRINT", "WE", "EXIT"}));
        QVERIFY(menuItem("EXIT")->isChecked());
        QVERIFY(menuItem("CC")->isSeparator() && menuItem("AAA")->isSeparator() && menuItem("AA")->isSeparator());
        grabIfAsked(form, QStringLiteral("FormMain"));
    }

    // These entries are enabled and can be chosen, yet they show no message and open no window.
    void inactiveMenuItemsDoNothing() {
        MessageRecorder boxes;
        for (const char *name : {"new", "open", "save", "saveas", "PAGE", "PRINT", "HELP"}) {
            QVERIFY(menuItem(name)->isEnabled());
            menuItem(name)->trigger();
        }
        QVERIFY(boxes.boxes.empty());
        QVERIFY(!session->about() && !session->design(Design::SingleLoad));
    }

    void designButtonOpensItsWindowOnce() {
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kSingleLoadText);
        // Kept to compare with the window the session returns after the second click.
        QPointer<cablora::DesignWindow> w = session->design(Design::SingleLoad);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("单负荷电缆设计程序"));
        // The typed 12 serves as a marker: if the second click rebuilt or reset the window, the
        // text would be gone.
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

    // A push button counts only the left mouse button as a click. The right and middle ones still
    // change the panel, so describing hangs on the mouse event and opening on the click.
    void otherMouseButtonsOnlyDescribe() {
        QTest::mouseClick(button("Command2"), Qt::RightButton);
        QCOMPARE(panel(), cablora::kStreetLightingText);
        QTest::mouseClick(button("Command3"), Qt::MiddleButton);
        QCOMPARE(panel(), cablora::kMultiLoadText);
        QVERIFY(!session->design(Design::StreetLighting) && !session->design(Design::MultiLoad));
    }

    // The counterpart of the test above: shortcut, Space and Return open the windows without a
    // mouse event, so the panel is still empty at the end.
    void keyboardOpensWithoutDescribing() {
        QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(session->design(Design::SingleLoad));
        button("Command2")->setFocus();
        QTest::keyClick(button("Command2"), Qt::Key_Space);
        QVERIFY(session->design(Design::StreetLighting));
        // The design windows opened so far may have taken the activation, so the start window is
        // brought back before its button gets the focus.
        form->activateWindow();
        button("Command3")->setFocus();
        QTest::keyClick(button("Command3"), Qt::Key_Return);
        QVERIFY(session->design(Design::MultiLoad));
        QCOMPARE(panel(), QString());
    }

    void helpShowsTheGeneralDescription() {
        QTest::mouseClick(button("Command4"), Qt::LeftButton);
        QCOMPARE(panel(), cablora::kGeneralText);
        // The text begins with five spaces, which are part of the constant and must survive in the
        // label.
        QVERIFY(panel().startsWith(QStringLiteral("     本软件")));
        grabIfAsked(form, QStringLiteral("FormMainGeneralText"));
    }

    // Runs the same test twice, since the button and the menu entry must ask the same question and
    // act alike on the answer.
    void exitQuestion_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu") << true;
    }
    void exitQuestion() {
        QFETCH(bool, fromMenu);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::SingleLoad);
        design->findChild<QLineEdit *>(QStringLiteral("Txtjl"))->setText(QStringLiteral("80"));
        QPointer<platform::about::frmAbout> about = openAbout();
        // Captures by reference, so the one lambda serves both the refused and the accepted
        // attempt.
        const auto ask = [&] {
            if (fromMenu) menuItem("EXIT")->trigger();
            else QTest::mouseClick(button("CmdExit"), Qt::LeftButton);
        };
        MessageRecorder boxes;
        // The answer has to be set before ask(), because the question is put and answered while
        // ask() runs.
        boxes.answer(MsgResult::No);
        ask();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("真的想退出吗？")});
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        QCOMPARE(boxes.boxes[0].icon, platform::MsgIcon::None);
        QCOMPARE(boxes.boxes[0].buttons, platform::MsgButtons::YesNo);
        // Lets waiting events run, so that a window wrongly told to close would be gone before the
        // next check.
        QTest::qWait(0);
        QVERIFY(form && form->isVisible() && design && design->isVisible() && about && about->isVisible());
        QCOMPARE(design->findChild<QLineEdit *>(QStringLiteral("Txtjl"))->text(), QStringLiteral("80"));
        // Triggering a checkable action flips its mark, so a refused exit has to leave EXIT
        // checked all the same.
        QVERIFY(menuItem("EXIT")->isChecked());

        boxes.answer(MsgResult::Yes);
        ask();
        // One question from each attempt makes two; the design window with its typed 80 closes
        // without asking for itself.
        QCOMPARE(boxes.boxes.size(), size_t(2));  // no further questions
        QTRY_VERIFY(!form && !design && !about);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // Closing the window directly differs from EXIT: no question is asked, and the design and
    // About windows stay.
    void closingTheStartWindowLeavesTheOthers() {
        QTest::mouseClick(button("Command3"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::MultiLoad);
        QPointer<platform::about::frmAbout> about = openAbout();
        MessageRecorder boxes;
        form->close();
        QTRY_VERIFY(!form);
        QVERIFY(boxes.boxes.empty());
        QVERIFY(design && design->isVisible() && about && about->isVisible());

        QTest::mouseClick(design->findChild<QPushButton *>(QStringLiteral("CmdRETURN")), Qt::LeftButton);
        QTRY_VERIFY(!design);
        QVERIFY(session->start() && session->start()->isVisible());  // opened again
        // It is a new window, so the description that Command3 had put in the panel is not there.
        QCOMPARE(session->start()->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QString());
    }

    // With the start window still open, returning must reuse it. The same pointer and the kept
    // panel text show that it was not made again.
    void returnKeepsAnOpenStartWindow() {
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QPointer<cablora::DesignWindow> design = session->design(Design::StreetLighting);
        QTest::mouseClick(design->findChild<QPushButton *>(QStringLiteral("CmdRETURN")), Qt::LeftButton);
        QTRY_VERIFY(!design);
        QCOMPARE(session->start(), form.data());
        QCOMPARE(panel(), cablora::kStreetLightingText);
    }

    void aboutWindow() {
        QPointer<platform::about::frmAbout> about = openAbout();
        QVERIFY(about && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("关于 main"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("main"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("版本 1.0.0"));
        const QString description = about->findChild<QLabel *>(QStringLiteral("lblDescription"))->text();
        QVERIFY(description.startsWith(QStringLiteral("    本软件")));
        // The description here has four leading spaces and the general text five; apart from that
        // one space they are equal.
        QCOMPARE(QStringLiteral(" ") + description, cablora::kGeneralText);
        QVERIFY(about->windowFlags().testFlag(Qt::Tool));      // out of the task bar
        // Qt sets this attribute by default for ordinary windows but not for tool windows, so it
        // has to be set explicitly here.
        QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));     // yet it keeps the program running
        QCOMPARE(about->size(), QSize(382, 237));
        QVERIFY(about->findChild<QPushButton *>(QStringLiteral("cmdOK"))->isDefault());
        QVERIFY(about->findChild<QLabel *>(QStringLiteral("picIcon"))->pixmap().width() > 0);
        QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->text(), QStringLiteral("系统信息(&S)..."));
        grabIfAsked(about, QStringLiteral("frmAbout"));

        openAbout();
        QCOMPARE(session->about(), about.data());  // brought to the front, not a second one
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!about);
        QVERIFY(openAbout() != nullptr);  // made anew
    }

    // The key travels as an int, because the test data columns use that type, and is turned back
    // into Qt::Key below.
    void aboutClosesByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aboutClosesByKeyboard() {
        QFETCH(int, key);
        QPointer<platform::about::frmAbout> about = openAbout();
        // Without an active window focusWidget() may be null, and the key would have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!about);
        QVERIFY(form->isVisible());
    }
};

// Supplies main() with a QApplication and runs the class. The moc file is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(StartWindowTest)
#include "start_test.moc"
