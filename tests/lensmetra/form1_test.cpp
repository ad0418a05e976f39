/*
 * Drives a real lens calculator window through simulated clicks, typing, pasting and input-method
 * text, then reads the results back from its widgets. A fresh window is built before every test
 * function and data row, so text, tab and sensor choice never carry over. Widgets are found by
 * object name, and recorders capture the message boxes and opened addresses that the window
 * produces. The tests cover the starting state, both calculation modes, refused input, the key
 * filter, the link and the exit button.
 */
#include "lensmetra/form1.h"
#include "platform/application.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/tabstrip.h"
#include "platform/shell.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/shellrecorder.h"
#include "platform/testing/typing.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using platform::testing::MessageRecorder;
using platform::testing::ShellRecorder;

class LensmetraWindowTest : public QObject {
    Q_OBJECT

    QPointer<lensmetra::Form1> form;
    // The lookup goes by object name through all descendants, so it also finds boxes in hidden
    // frames. An unknown number gives null, which the callers do not check.
    QLineEdit *box(int n) { return form->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }
    QGroupBox *frame(int n) { return form->findChild<QGroupBox *>(QStringLiteral("Frame%1").arg(n)); }
    platform::forms::TabStrip *tabs() { return form->findChild<platform::forms::TabStrip *>(QStringLiteral("TabStrip1")); }
    void press() { QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton); }
    void option(int n) {
        QTest::mouseClick(form->findChild<platform::forms::OptionButton *>(QStringLiteral("Option%1").arg(n)),
                          Qt::LeftButton);
    }
    // Emptied without Ctrl+A, which the boxes' key filter would refuse as the letter "a".
    void type(int n, const char *text) { platform::testing::clearAndType(box(n), QLatin1String(text)); }

private slots:
    void initTestCase() { platform::initApplication(); }
    // Qt Test calls this before every test function and every data row. The wait for exposure
    // matters because the tests go on to check visibility and send mouse and key input.
    void init() {
        form = new lensmetra::Form1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // The guarded pointer turns null when the window destroys itself, as in exitClosesTheWindow,
    // and deleting null does nothing.
    void cleanup() { delete form; }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("监控镜头焦距及视场测算"));
        QVERIFY(form->findChild<platform::forms::OptionButton *>(QStringLiteral("Option2"))->isChecked());
        QCOMPARE(box(1)->text(), QStringLiteral("4.8"));
        QCOMPARE(box(2)->text(), QStringLiteral("3.6"));
        QVERIFY(frame(2)->isVisible() && frame(3)->isVisible());
        // Frames 2 and 3 belong to the first tab, 4 and 5 to the second.
        QVERIFY(!frame(4)->isVisible() && !frame(5)->isVisible());
        QCOMPARE(tabs()->selectedKey(), QStringLiteral("z1"));
        // Covers the inputs and results of both tabs: 3 to 5 and 8, 9 are typed into, while 6, 7,
        // 10 and 11 receive results.
        for (int n = 3; n <= 11; ++n) QVERIFY(box(n)->text().isEmpty());
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label16"))->text(),
                 QStringLiteral("网址：") + lensmetra::webLinkAddress());
    }

    void focalLengthMode() {
        MessageRecorder boxes;
        type(3, "4");
        type(4, "3");
        type(5, "10");
        press();
        // Sensor size times distance over object size: 4.8 * 10 / 4 = 12 from the width and 3.6 *
        // 10 / 3 = 12 from the height.
        QCOMPARE(box(6)->text(), QStringLiteral("12"));
        QCOMPARE(box(7)->text(), QStringLiteral("12"));
        option(1);  // another sensor shows its size but recomputes nothing
        QCOMPARE(box(1)->text(), QStringLiteral("3.2"));
        QCOMPARE(box(2)->text(), QStringLiteral("2.4"));
        QCOMPARE(box(6)->text(), QStringLiteral("12"));
        type(3, "3");
        press();
        // With the 3.2 by 2.4 sensor, 3.2 * 10 / 3 is shown to 15 significant digits, and 2.4 * 10
        // / 3 gives 8.
        QCOMPARE(box(6)->text(), QStringLiteral("10.6666666666667"));
        QCOMPARE(box(7)->text(), QStringLiteral("8"));
        QVERIFY(boxes.boxes.empty());
    }

    void fieldModeKeepsTheOtherTabsBoxes() {
        type(3, "4");
        tabs()->setCurrentIndex(1);
        QVERIFY(!frame(2)->isVisible() && !frame(3)->isVisible());
        QVERIFY(frame(4)->isVisible() && frame(5)->isVisible());
        type(8, "8");
        type(9, "10");
        press();
        // The inverse calculation, sensor size times distance over focal length: 4.8 * 10 / 8 = 6
        // and 3.6 * 10 / 8 = 4.5.
        QCOMPARE(box(10)->text(), QStringLiteral("6"));
        QCOMPARE(box(11)->text(), QStringLiteral("4.5"));
        tabs()->setCurrentIndex(0);
        QVERIFY(frame(2)->isVisible() && !frame(4)->isVisible());
        QCOMPARE(box(3)->text(), QStringLiteral("4"));
        // A result on the hidden tab must survive the switch just as the typed inputs do.
        QCOMPARE(box(10)->text(), QStringLiteral("6"));
    }

    void refusals_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("texts");  // boxes 3,4,5 or 8,9
        QTest::addColumn<QString>("message");
        // Two boxes are empty but one message is expected, which fixes the order: width is
        // reported before height.
        QTest::newRow("width and height empty") << 0 << QStringList{"", "", "10"} << "物宽不能为空！";
        QTest::newRow("height empty") << 0 << QStringList{"4", "", "10"} << "物高不能为空！";
        QTest::newRow("distance empty") << 0 << QStringList{"4", "3", ""} << "物距不能为空！";
        QTest::newRow("blank is no number") << 0 << QStringList{" ", "3", "10"} << "物宽必须是一个数字！";
        QTest::newRow("lone point") << 0 << QStringList{"4", ".", "10"} << "物高必须是一个数字！";
        QTest::newRow("two points") << 0 << QStringList{"4", "3", "1.2.3"} << "物距必须是一个数字！";
        QTest::newRow("zero width") << 0 << QStringList{"0", "3", "10"} << "物宽不能为零！";
        QTest::newRow("zero height") << 0 << QStringList{"4", "0.0", "10"} << "物高不能为零！";
        QTest::newRow("focal empty") << 1 << QStringList{"", ""} << "焦距不能为空！";
        QTest::newRow("field distance empty") << 1 << QStringList{"8", ""} << "物距不能为空！";
        QTest::newRow("zero focal") << 1 << QStringList{"0", "10"} << "焦距不能为零！";
        // A quotient beyond a double: a divisor too small, or a dividend already too large.
        const QString tiny = QStringLiteral("0.") + QString(319, QLatin1Char('0')) + QStringLiteral("1");  // 1e-320
        // The divisor is a nonzero subnormal, so this is not the zero case; 4.8 * 10 / 1e-320 is
        // about 4.8e321, beyond the largest double of about 1.8e308.
        QTest::newRow("tiny width") << 0 << QStringList{tiny, "3", "10"} << "物宽过小，无法测算！";
        QTest::newRow("tiny height") << 0 << QStringList{"4", "4.9e-324", "10"} << "物高过小，无法测算！";
        QTest::newRow("huge distance") << 0 << QStringList{"4", "3", "1e308"} << "输入的数值过大，无法测算！";
        // The product 4.8 * 1e308 overflows before the division, although the exact quotient would
        // be only 4.8. The general message is expected, not one naming the width.
        QTest::newRow("all huge") << 0 << QStringList{"1e308", "1e308", "1e308"} << "输入的数值过大，无法测算！";
        QTest::newRow("tiny focal") << 1 << QStringList{tiny, "10"} << "焦距过小，无法测算！";
        QTest::newRow("huge field distance") << 1 << QStringList{"8", "1e308"} << "输入的数值过大，无法测算！";
        // Numbers beyond the double range; one too small is refused, not read as 0, even where 0 is taken.
        const QString nines = QString(400, u'9');
        const QString belowOne = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
        QTest::newRow("width above range") << 0 << QStringList{"1e309", "3", "10"} << "物宽过大，无法测算！";
        QTest::newRow("height of 400 digits") << 0 << QStringList{"4", nines, "10"} << "物高过大，无法测算！";
        QTest::newRow("width below range") << 0 << QStringList{"1e-400", "3", "10"} << "物宽过小，无法测算！";
        QTest::newRow("distance below range") << 0 << QStringList{"4", "3", belowOne} << "物距过小，无法测算！";
        // The size is judged by magnitude: a negative number this far out is called too large, not
        // too small.
        QTest::newRow("focal above range") << 1 << QStringList{"-1e309", "10"} << "焦距过大，无法测算！";
        QTest::newRow("field distance below range") << 1 << QStringList{"8", "1e-400"} << "物距过小，无法测算！";
    }
    void refusals() {
        QFETCH(int, tab);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        tabs()->setCurrentIndex(tab);
        const QList<int> boxes = tab == 0 ? QList<int>{3, 4, 5} : QList<int>{8, 9};
        // Set directly, not typed, because the key filter would refuse characters such as the
        // minus sign in "-1e309".
        for (int i = 0; i < boxes.size(); ++i) box(boxes[i])->setText(texts[i]);
        // Must exist before the click, since it takes the place of the message box that the click
        // brings up.
        MessageRecorder recorder;
        press();
        // Comparing the whole list also proves that one click gives exactly one message, even when
        // several inputs are bad.
        QCOMPARE(recorder.texts(), QStringList{message});
        QCOMPARE(recorder.boxes.front().caption, QStringLiteral("出错了！"));
        QCOMPARE(recorder.boxes.front().icon, platform::MsgIcon::None);
        // The window is new for this row, so an empty first result box shows that the refused
        // calculation wrote nothing there.
        QVERIFY(box(tab == 0 ? 6 : 10)->text().isEmpty());
    }

    void keyFilter() {
        MessageRecorder boxes;
        for (int n : {3, 4, 5, 8, 9}) {
            // Boxes 8 and 9 are on the second tab, which has to be showing before they can be
            // typed into.
            tabs()->setCurrentIndex(n < 8 ? 0 : 1);
            platform::testing::clearAndType(box(n), QStringLiteral("1a-2. 3"));
            QTest::keyClick(box(n), Qt::Key_Backspace);
            // "a" and "-" are refused, leaving "12. 3"; Backspace passes the filter and removes
            // the 3. The point and the space are accepted as keys, even though a lone blank is
            // refused later, on calculation.
            QCOMPARE(box(n)->text(), QStringLiteral("12. "));
        }
        // Two refused keys in each of five boxes make ten messages.
        QCOMPARE(boxes.texts(), QStringList(10, QStringLiteral("请输入数字！")));
        QCOMPARE(boxes.boxes.front().caption, QStringLiteral("出错了！"));

        boxes.clear();
        // Text committed by an input method does not arrive as ordinary key presses, so the filter
        // has to catch it separately.
        platform::testing::commitText(box(9), QStringLiteral("米"));
        QCOMPARE(box(9)->text(), QStringLiteral("12. "));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入数字！")});

        box(9)->setFocus();
        platform::testing::paste(box(9), QStringLiteral("x"));  // pasted text is not filtered
        QCOMPARE(box(9)->text(), QStringLiteral("12. x"));

        boxes.clear();
        box(9)->setCursorPosition(0);
        // Here Delete carries character 127 as its text, so a filter looking only at the text
        // would refuse it. With the cursor at 0 it must remove the leading "1" and raise no
        // message.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));  // as X11 sends it
        QApplication::sendEvent(box(9), &del);
        QCOMPARE(box(9)->text(), QStringLiteral("2. x"));
        QVERIFY(boxes.boxes.empty());
    }

    void linkOpensTheAddress() {
        // Has to be in place before the click so that the address is recorded.
        ShellRecorder shell;
        QTest::mouseClick(form->findChild<QLabel *>(QStringLiteral("Label16")), Qt::LeftButton);
        QCOMPARE(shell.opened, QStringList{lensmetra::webLinkAddress()});
    }

    void exitClosesTheWindow() {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        // The window must be destroyed, not merely hidden. The check is retried while events are
        // processed, so a deferred deletion also passes.
        QTRY_VERIFY(form.isNull());
    }
};

// Creates the QApplication before the test object runs, so initTestCase can rely on it.
QTEST_MAIN(LensmetraWindowTest)
#include "form1_test.moc"
