/*
 * Drives a calculator window from the outside, setting its fields, clicking its buttons and
 * comparing the texts it then shows. Qt Test calls the private slots: initTestCase once, then init
 * and cleanup around every test and every data row, so no test sees values left by another.
 * Widgets are found by object name through the small helpers, and the helpers and tests share the
 * one form pointer that init fills. Message boxes are captured by a MessageRecorder that has to
 * exist before the click that raises them.
 */
#include "platform/application.h"
#include "platform/forms/combobox.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"
#include "tessel1/form1.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using platform::forms::ComboBox;
using platform::testing::clearAndType;
using platform::testing::MessageRecorder;
using platform::testing::typeAndLeave;
using platform::testing::typeOver;

// The form is held in a QPointer, which turns null by itself when the window is destroyed. That
// lets one test watch for the deletion and lets cleanup run after it.
class Tessel1WindowTest : public QObject {
    Q_OBJECT

    QPointer<tessel1::Form1> form;
    // findChild matches both the object name and the widget type, and gives null if either
    // differs, so a widget renamed in the form has to be renamed here too.
    QLineEdit *box(const char *name) { return form->findChild<QLineEdit *>(QLatin1String(name)); }
    ComboBox *combo(const char *name) { return form->findChild<ComboBox *>(QLatin1String(name)); }
    QString result() { return form->findChild<QLabel *>(QStringLiteral("Label16"))->text(); }
    void press() { QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton); }
    // Sets the three texts directly, without key events, for tests where the typing itself is not
    // under test.
    void fill(const char *l, const char *w, const char *h) {
        box("Text1")->setText(QLatin1String(l));
        box("Text2")->setText(QLatin1String(w));
        box("Text3")->setText(QLatin1String(h));
    }

private slots:
    void initTestCase() { platform::initApplication(); }
    void init() {
        form = new tessel1::Form1;
        form->show();
        // Mouse and key events need a window that is really on screen, so the test waits here and
        // fails early if it never appears.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // After the exit test the pointer is already null, and deleting null does nothing.
    void cleanup() { delete form; }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("年预计雷击次数计算"));
        QCOMPARE(combo("Combo1")->currentText(), QStringLiteral("赤峰"));
        QCOMPARE(combo("Combo1")->count(), 22);
        QCOMPARE(box("Text4")->text(), QStringLiteral("25"));
        QCOMPARE(combo("Combo2")->currentText(), QStringLiteral("1.0"));
        QVERIFY(box("Text1")->text().isEmpty() && box("Text2")->text().isEmpty() && box("Text3")->text().isEmpty());
        // The result label starts as a single space, not as an empty string.
        QCOMPARE(result(), QStringLiteral(" "));
        QCOMPARE(form->findChild<QGroupBox *>(QStringLiteral("Frame5"))->geometry(), QRect(16, 240, 353, 209));
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label7"))->text(), QStringLiteral("潮湿的建筑物取1.5。 "));
    }

    void typedInputsCalculate() {
        MessageRecorder boxes;
        typeAndLeave(box("Text1"), QStringLiteral("60"));
        typeAndLeave(box("Text2"), QStringLiteral("20"));
        typeOver(box("Text3"), QStringLiteral("30"));
        press();
        QCOMPARE(result(), QStringLiteral("0.0451"));
        box("Text3")->setText(QStringLiteral("120"));  // a changed input keeps the old result
        QCOMPARE(result(), QStringLiteral("0.0451"));
        press();
        QCOMPARE(result(), QStringLiteral("0.1034"));
        QVERIFY(boxes.boxes.empty());
    }

    void typedCorrectionFactorIsUsed() {
        fill("60", "20", "30");
        combo("Combo2")->setEditText(QStringLiteral("1.2"));
        press();
        // With factor 1.0 the same inputs show 0.0451. Multiplying that shown value by 1.2 gives
        // 0.05412, which would read 0.0541, so 0.0542 also proves that rounding comes after the
        // factor.
        QCOMPARE(result(), QStringLiteral("0.0542"));
    }

    void arrowKeysMoveOnFromTheInitialCity() {
        ComboBox *city = combo("Combo1");
        city->setFocus();
        QTest::keyClick(city, Qt::Key_Down);  // the entry after 赤峰
        QCOMPARE(city->currentText(), QStringLiteral("上海"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("46"));
    }

    void cityChosenFromTheListSetsThunderDays() {
        ComboBox *city = combo("Combo1");
        city->setCurrentIndex(0);  // the list opens at its top, so the second entry is in view

        city->showPopup();
        QAbstractItemView *list = city->view();
        const QModelIndex guiyang = list->model()->index(1, 0);
        // Item views take mouse events on their viewport, and visualRect is in viewport
        // coordinates, so the click must go there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(guiyang).center());
        QCOMPARE(city->currentText(), QStringLiteral("贵阳"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("50.2"));

        city->setFocus();
        // Two steps down from row 1 reach row 3, which shows that the arrows continue from the
        // entry picked with the mouse.
        QTest::keyClick(city, Qt::Key_Down);
        QTest::keyClick(city, Qt::Key_Down);
        QCOMPARE(city->currentText(), QStringLiteral("广州"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("90"));
    }

    void typedCityDoesNothing() {
        ComboBox *city = combo("Combo1");
        clearAndType(city, QStringLiteral("上海"));
        QCOMPARE(city->currentText(), QStringLiteral("上海"));
        QTest::keyClick(city, Qt::Key_Return);
        QTest::keyClick(city, Qt::Key_Tab);
        // Choosing this city by arrow key sets 46, but typing its name leaves the initial 25, even
        // after Return and Tab.
        QCOMPARE(box("Text4")->text(), QStringLiteral("25"));
    }

    void refusedInputKeepsTheResult_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "30" << "25" << "1.0" << "请输入建筑物长(L)！";
        QTest::newRow("blank") << "  " << "30" << "25" << "1.0" << "请输入建筑物长(L)！";
        // The second character is the letter o, not a zero.
        QTest::newRow("letters") << "6o" << "30" << "25" << "1.0" << "建筑物长(L)必须是一个数字，请重新输入！";
        QTest::newRow("k") << "60" << "30" << "25" << "abc" << "校正系数(k)必须是一个数字，请重新输入！";
        QTest::newRow("negative H") << "60" << "-1" << "25" << "1.0" << "建筑物高(H)不能为负数，请重新输入！";
        QTest::newRow("negative Td") << "60" << "30" << "-25" << "1.0" << "年平均雷暴日(Td)不能为负数，请重新输入！";
        // 3e38 still fits a single, whose maximum is about 3.4e38, so the field is accepted and
        // the calculation overflows. Hence the general message instead of the one naming the
        // length.
        QTest::newRow("overflow") << "3e38" << "30" << "25" << "1.0" << "输入的数值过大，无法计算，请重新输入！";
        QTest::newRow("height overflow") << "60" << "3.4e38" << "25" << "1.0" << "输入的数值过大，无法计算，请重新输入！";
        // An infinite area times k 0 is NaN, refused like the infinity.
        QTest::newRow("overflow times 0") << "3e38" << "30" << "25" << "0" << "输入的数值过大，无法计算，请重新输入！";
        // Numbers beyond the single range; one too small is refused, not read as 0, even where 0 is taken.
        QTest::newRow("length above range") << "1e39" << "30" << "25" << "1.0" << "建筑物长(L)数值过大，请重新输入！";
        // The size is judged before the sign: the message is the one for too large, not the one
        // for negative.
        QTest::newRow("negative length above range") << "-1e39" << "30" << "25" << "1.0" << "建筑物长(L)数值过大，请重新输入！";
        QTest::newRow("length of 400 digits") << QString(400, u'9') << "30" << "25" << "1.0" << "建筑物长(L)数值过大，请重新输入！";
        QTest::newRow("height below range") << "60" << "1e-50" << "25" << "1.0" << "建筑物高(H)数值过小，请重新输入！";
        // 1e309 is beyond even a double, whose maximum is about 1.8e308, yet it must be reported
        // as too large and not as something other than a number.
        QTest::newRow("days above double range") << "60" << "30" << "1e309" << "1.0" << "年平均雷暴日(Td)数值过大，请重新输入！";
        // The smallest positive single is about 1.4e-45, so 1e-46 would turn into 0.
        QTest::newRow("k below range") << "60" << "30" << "25" << "1e-46" << "校正系数(k)数值过小，请重新输入！";
    }
    void refusedInputKeepsTheResult() {
        QFETCH(QString, length);
        QFETCH(QString, height);
        QFETCH(QString, days);
        QFETCH(QString, k);
        QFETCH(QString, message);
        // A successful calculation comes first, so that there is a result of 0.0451 for the
        // refusal to leave in place. The width stays at 20 in every row.
        fill("60", "20", "30");
        press();
        MessageRecorder boxes;
        box("Text1")->setText(length);
        box("Text3")->setText(height);
        box("Text4")->setText(days);
        combo("Combo2")->setEditText(k);
        press();
        // Comparing the whole list demands exactly one message. QCOMPARE returns from the test on
        // a mismatch, so front() below is reached only when there is a box.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.boxes.front().caption, QStringLiteral("年预计雷击次数计算"));
        QCOMPARE(result(), QStringLiteral("0.0451"));
    }

    void exitClosesTheWindow() {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        // Polls while running the event loop, since the deletion need not have happened by the
        // time the click returns.
        QTRY_VERIFY(form.isNull());  // closed and deleted, which ends the program
    }
};

// Supplies main and creates the application object before any slot runs. The moc include after it
// is needed because a Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(Tessel1WindowTest)
#include "form1_test.moc"
