/*
 * Checks a load calculator by typing into its numbered boxes, pressing its command buttons and
 * comparing the result boxes as text. Buttons 1 to 3 each compute one block and keep its
 * whole-number values; button 4 combines the kept values into a total and a capacity. Changed
 * inputs therefore have no effect until the button of their block is pressed, and a refused input
 * must leave both the shown and the kept values alone. Further tests cover a small table window
 * that follows the mouse and the About window, both reached through the form or its session.
 */
#include "estatecap/estcalc.h"
#include "estatecap/fhb.h"
#include "estatecap/session.h"
#include "platform/about/frmabout.h"
#include "platform/application.h"
#include "platform/forms/combobox.h"
#include "platform/testing/msgrecorder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using platform::testing::MessageRecorder;

namespace {

// Writes the widget's picture as a PNG into the folder named by the environment variable. With the
// variable unset or empty it does nothing, so normal runs leave no pictures behind.
void grabIfAsked(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("ELECSUITE_GRAB_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Boxes by number and text; results are read the same way.
using Inputs = QList<std::pair<int, QString>>;

}  // namespace

// Boxes go by their number n in the name Text<n>. Button 1 reads 1, 2, 4 to 7 and 11; button 2
// reads 13 to 15; button 3 reads 18, 19, 22 to 25, 27, 28 and 30; button 4 reads 33. init() and
// cleanup() give each test and data row its own session and an empty form.
class EstcalcTest : public QObject {
    Q_OBJECT

    std::unique_ptr<estatecap::Session> session;
    // Becomes null when the form is deleted, and must then be set again before the helpers are
    // used, as they all look up controls through it.
    QPointer<estatecap::Estcalc> form;

    QLineEdit *box(int n) { return form->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }
    QString text(int n) { return box(n)->text(); }
    // Only sets the text. Nothing is calculated until press(), and an empty string clears a box.
    void fill(const Inputs &inputs) {
        for (const auto &[n, t] : inputs) box(n)->setText(t);
    }
    void press(int n) {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)), Qt::LeftButton);
    }
    // The order is part of the contract: positions 0 to 4 belong to button 1, 5 to button 2, 6 to
    // 10 to button 3, and 11 and 12 to button 4. Tests cut out blocks with mid(), so a box added
    // in the middle shifts them.
    QStringList results() {
        QStringList out;
        for (int n : {3, 8, 9, 10, 12, 16, 26, 21, 20, 17, 29, 31, 32}) out << text(n);
        return out;
    }
    // The inputs of the worked example.
    void fillExample() {
        // Later tests change single boxes of this set and rely on the rest, so a new number here
        // also changes their expected results.
        fill({{1, "3500"}, {2, "40"}, {4, "5000"}, {6, "60"}, {5, "7500"}, {7, "25"}, {11, "0.33"},
              {13, "30"}, {14, "20000"}, {15, "0.33"},
              {28, "15"}, {27, "0.85"}, {30, "3"}, {25, "11"}, {23, "2"}, {24, "50"}, {22, "0.6"},
              {19, "0.15"}, {18, "40"}, {33, "0.9"}});
    }
    // Button 4 comes last because it works from the values the other three have kept.
    void pressAll() {
        for (int n : {1, 2, 3, 4}) press(n);
    }
    // Moves the mouse onto a point of a widget; a step beside it first, since a move to where
    // the mouse already is (as the last test left it) is no move.
    void moveTo(QWidget *w, QPoint pos = {}) {
        // A null point stands for the centre. The exact corner (0, 0) is null as well and so can't
        // be asked for.
        const QPoint p = pos.isNull() ? w->rect().center() : pos;
        // The first step goes one pixel left, or right when x is 0 or 1, so that it stays inside
        // the widget.
        QTest::mouseMove(w, p + QPoint(p.x() > 1 ? -1 : 1, 0));
        QTest::mouseMove(w, p);
        QCoreApplication::processEvents();
    }
    // The table pointer is null until the table is first needed, so it is tested before use.
    bool tableShown() { return form->loadTable() && form->loadTable()->isVisible(); }
    QGroupBox *frame(int n) { return form->findChild<QGroupBox *>(QStringLiteral("Frame%1").arg(n)); }

private slots:
    void initTestCase() { platform::initApplication(); }
    void init() {
        session = std::make_unique<estatecap::Session>();
        form = session->showMain();
        // Exposed is enough for mouse events. Tests that send keys wait for the active window
        // themselves.
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup() { session.reset(); }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Estatecap"));
        QCOMPARE(form->size(), QSize(963, 635));
        auto *ratings = form->findChild<platform::forms::ComboBox *>(QStringLiteral("Combo1"));
        QCOMPARE(ratings->count(), 26);
        QCOMPARE(ratings->itemText(0), QStringLiteral("100"));
        QCOMPARE(ratings->itemText(12), QStringLiteral("3150"));
        QCOMPARE(ratings->itemText(25), QStringLiteral("100000"));
        QCOMPARE(ratings->currentText(), QString());
        // Making sure that all 33 boxes exist lets the other tests use box(n) without a null
        // check.
        for (int n = 1; n <= 33; ++n) {
            QVERIFY2(box(n), qPrintable(QString::number(n)));
            QVERIFY(box(n)->text().isEmpty());
        }
        // The 13 result boxes are disabled and the 20 input boxes enabled; together the two lists
        // cover 1 to 33 once each.
        for (int n : {3, 8, 9, 10, 12, 16, 26, 21, 20, 17, 29, 31, 32}) QVERIFY(!box(n)->isEnabled());
        for (int n : {1, 2, 4, 5, 6, 7, 11, 13, 14, 15, 18, 19, 22, 23, 24, 25, 27, 28, 30, 33}) QVERIFY(box(n)->isEnabled());
        auto *note = form->findChild<QLabel *>(QStringLiteral("Label24"));
        QCOMPARE(note->text(), QStringLiteral("若本分项已有填项,则带*号为必填,否则会出错"));
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(Qt::red));
        const QString tip = QStringLiteral(
            "不同的住户η值不同：一般情况下，25～100户的小区取0.4；101～200户的小区取0.33；200户以上的小区取0.26。");
        for (int n : {11, 14, 15}) QCOMPARE(box(n)->toolTip(), tip);
        QCOMPARE(box(27)->toolTip(), QStringLiteral("电梯同时系数选择一般按以下情况考虑  \n电梯台数 1 2 3 4 5 6 … 12 \n"
                                                    "同时系数 1 0.91 0.85 0.8 0.76 0.72 … 0.48 \n"));
        QStringList blocks;  // the block captions of Frame4: the street lights have none
        for (QLabel *l : frame(4)->findChildren<QLabel *>())
            if (l->text().endsWith(QStringLiteral("："))) blocks << l->text();
        QCOMPARE(blocks, (QStringList{QStringLiteral("电梯："), QStringLiteral("二次加压水泵："), QStringLiteral("物业楼：")}));
        // Frame1 and Frame3 lie inside Frame2. The mouse tests depend on this nesting when they
        // pick free areas.
        QCOMPARE(frame(1)->parentWidget(), frame(2));
        QCOMPARE(frame(3)->parentWidget(), frame(2));
        grabIfAsked(form, QStringLiteral("Estcalc"));
    }

    void workedExample() {
        MessageRecorder boxes;
        fillExample();
        pressAll();
        // Rows: 3500 * 40 / 1000 = 140, 5000 * 60 / 1000 = 300, 7500 * 25 / 1000 = 187.5, kept as
        // 188. Their sum 628 * 0.33 = 207.24, kept as 207. By area: 30 * 20000 / 1000 * 0.33 =
        // 198. Other loads: 15 * 3 * 0.85 = 38.25, kept as 38, and 38 + 22 + 30 + 6 = 96. The
        // larger method counts, so 207 + 96 = 303, and 303 / 0.9 = 336.67.
        QCOMPARE(results(), (QStringList{"140", "300", "187.5", "628", "207.24", "198", "38.25", "22", "30", "6", "96",
                                         "303", "336.666666666667"}));
        QVERIFY(boxes.boxes.empty());
        form->findChild<platform::forms::ComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(5);
        press(4);  // a rating chosen from the list changes no result
        QCOMPARE(text(31), QStringLiteral("303"));
        QCOMPARE(text(32), QStringLiteral("336.666666666667"));
    }

    // With no block calculated, both methods stand at 0. That is the equal case of the next test,
    // so button 4 writes nothing and shows no message.
    void totalBeforeAnyBlock() {
        MessageRecorder boxes;
        fill({{33, "0.9"}});
        press(4);
        QCOMPARE(results(), QStringList(13, QString()));
        QVERIFY(boxes.boxes.empty());
    }

    // Button 4 takes the larger of the two methods. When they are equal it clears the capacity in
    // box 32 and does not touch the total in box 31.
    void equalLoadsOfBothMethodsEmptyTheCapacity() {
        fillExample();
        pressAll();
        // 1980 * 100 / 1000 * 1 = 198. Boxes 4 and 5 are emptied so that their rows drop out of
        // the sum.
        fill({{1, "1980"}, {2, "100"}, {4, ""}, {5, ""}, {11, "1"}});  // 198, as the unit-area method
        press(1);
        press(4);
        QCOMPARE(text(32), QString());
        QCOMPARE(text(31), QStringLiteral("303"));  // left as it was
        // Boxes 4 and 5 are still empty, so no row is left for the first method, and the emptied
        // box 13 takes the second one to 0.
        fill({{1, ""}, {13, ""}});
        press(1);
        press(2);
        press(4);  // both 0
        QCOMPARE(text(32), QString());
    }

    // A box shows the exact result, but later steps use it rounded to a whole number, with halves
    // going to the even neighbour: 52.5 becomes 52 and 53.5 becomes 54. Adding the shown values
    // would also give 106, so the single row of 54 further down is what tells the two ways apart.
    void keptValuesAreTheWholeNumbersShown() {
        fill({{1, "1050"}, {2, "50"}, {4, "1070"}, {6, "50"}, {11, "1"}});
        press(1);
        QCOMPARE(text(3), QStringLiteral("52.5"));
        QCOMPARE(text(8), QStringLiteral("53.5"));
        QCOMPARE(text(10), QStringLiteral("106"));  // 52 + 54
        // A 0 in the second box is a valid entry. The row then shows 0, which differs from the
        // empty result of a row left out.
        fill({{5, "7000"}, {7, "0"}});
        press(1);
        QCOMPARE(text(9), QStringLiteral("0"));  // filled Pei, Ni 0: shows 0, counts 0
        QCOMPARE(text(10), QStringLiteral("106"));
        // An empty first box leaves its row out without a message, although box 2 still holds 50.
        fill({{1, ""}});
        press(1);
        QCOMPARE(text(3), QString());
        QCOMPARE(text(10), QStringLiteral("54"));  // Pjs1 dropped
        fill({{4, ""}, {5, ""}});
        press(1);
        // With all three rows left out, the sum and the product are emptied too, not shown as 0.
        QCOMPARE(results().mid(0, 5), QStringList(5, QString()));
    }

    void inputsCountOnlyAfterTheirButton() {
        fillExample();
        pressAll();
        // Had box 13 counted at once, the area method would give 60 * 20000 / 1000 * 0.33 = 396
        // and overtake the 207.
        fill({{13, "60"}, {28, "100"}});  // not pressed again
        press(4);
        QCOMPARE(text(31), QStringLiteral("303"));
        press(3);
        press(4);
        QCOMPARE(text(29), QStringLiteral("313"));  // 255 + 22 + 30 + 6
        // 207 + 313. The area method still stands at its kept 198, as button 2 was not pressed.
        QCOMPARE(text(31), QStringLiteral("520"));
        // Empties just the first box of each row. The other boxes stay filled, yet all four
        // results and their sum in box 29 disappear.
        fill({{28, ""}, {25, ""}, {24, ""}, {19, ""}});
        press(3);
        QCOMPARE(results().mid(6, 5), QStringList(5, QString()));
    }

    // Each row gives the button to press, the boxes to change from the worked example, the one
    // message expected and the box that must get the focus. A focus of 0 means that the message is
    // about a result, not about one box, and the focus is not checked.
    void refusedInputsChangeNothing_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("η left empty") << 1 << Inputs{{11, ""}} << "请输入同时系数η" << 11;
        QTest::newRow("Ni left empty") << 1 << Inputs{{6, ""}} << "请输入户建筑面积80～100(m2)的Ni" << 6;
        QTest::newRow("Pei no number") << 1 << Inputs{{5, "75OO"}} << "户建筑面积>100(m2)的Pei必须是数字，请重新输入" << 5;
        // A single space is not an empty box: the row counts as filled and is refused, where an
        // empty first box would just leave it out.
        QTest::newRow("blank Pei") << 1 << Inputs{{1, " "}} << "请输入户建筑面积<80(m2)的Pei" << 1;
        // 40000 * 1000 / 1000 = 40000 is too large for a kept value.
        QTest::newRow("row beyond range") << 1 << Inputs{{1, "40000"}, {2, "1000"}} << "计算负荷Pjs1超出范围，请检查输入" << 0;
        // Each row gives 20000, which is accepted; it is their sum of 40000 that is refused.
        QTest::newRow("sum beyond range") << 1 << Inputs{{1, "20000"}, {2, "1000"}, {4, "20000"}, {6, "1000"}}
                                          << "计算负荷Pjs超出范围，请检查输入" << 0;
        QTest::newRow("area η") << 2 << Inputs{{15, "a"}} << "同时系数η必须是数字，请重新输入" << 15;
        QTest::newRow("area S") << 2 << Inputs{{14, ""}} << "请输入小区总面积S" << 14;
        QTest::newRow("lift count") << 3 << Inputs{{30, "三"}} << "运行的台数n必须是数字，请重新输入" << 30;
        QTest::newRow("lift η") << 3 << Inputs{{27, ""}} << "请输入同时系数ηd" << 27;
        QTest::newRow("lamps") << 3 << Inputs{{18, ""}} << "请输入路灯的盏数n" << 18;
        QTest::newRow("pumps beyond range") << 3 << Inputs{{25, "1e300"}, {23, "1e300"}}
                                            << "最大运行方式下的实际最大负荷PMs超出范围，请检查输入" << 0;
        QTest::newRow("power factor 0") << 4 << Inputs{{33, "0"}} << "功率因素不能为0，请重新输入" << 33;
        QTest::newRow("power factor empty") << 4 << Inputs{{33, ""}} << "请输入功率因素" << 33;
        // 1e-320 can still be held as a double, so the input itself passes, but 303 / 1e-320
        // exceeds the largest double.
        QTest::newRow("capacity beyond range") << 4 << Inputs{{33, "1e-320"}} << "变压器容量S超出范围，请检查输入" << 0;
        // The product 1e400 becomes infinite in a double, and that must be reported, not shown.
        QTest::newRow("area overflow") << 2 << Inputs{{13, "1e200"}, {14, "1e200"}} << "实际最大负荷(PM)超出范围，请检查输入" << 0;
        // An infinite product times η 0 is NaN, refused like the infinity.
        QTest::newRow("lifts NaN") << 3 << Inputs{{28, "1e300"}, {30, "1e300"}, {27, "0"}}
                                   << "电梯实际最大总负荷Pd超出范围，请检查输入" << 0;
        // Numbers beyond the double range; one too small is refused, not read as 0, even where 0 is taken.
        const QString nines = QString(400, u'9');
        // This is 1e-401 written out in full, so the check for numbers that are too small is tried
        // without an exponent as well.
        const QString belowOne = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
        QTest::newRow("Pei above range") << 1 << Inputs{{1, "1e309"}} << "户建筑面积<80(m2)的Pei数值过大，请重新输入" << 1;
        QTest::newRow("Ni of 400 digits") << 1 << Inputs{{6, nines}} << "户建筑面积80～100(m2)的Ni数值过大，请重新输入" << 6;
        QTest::newRow("η below range") << 1 << Inputs{{11, "1e-400"}} << "同时系数η数值过小，请重新输入" << 11;
        // The spaces around the number and its sign must not turn this into the message for text
        // that is no number.
        QTest::newRow("area S below range") << 2 << Inputs{{14, " -1e-400 "}} << "小区总面积S数值过小，请重新输入" << 14;
        QTest::newRow("lift count above range") << 3 << Inputs{{30, "-1e309"}} << "运行的台数n数值过大，请重新输入" << 30;
        QTest::newRow("lamps below range") << 3 << Inputs{{18, belowOne}} << "路灯的盏数n数值过小，请重新输入" << 18;
        QTest::newRow("power factor below range") << 4 << Inputs{{33, "1e-400"}} << "功率因素数值过小，请重新输入" << 33;
    }
    void refusedInputsChangeNothing() {
        QFETCH(int, button);
        QFETCH(Inputs, inputs);
        QFETCH(QString, message);
        QFETCH(int, focus);
        fillExample();
        pressAll();
        // Taken after a full calculation, so that all result boxes hold something that a refused
        // input could spoil.
        const QStringList before = results();
        MessageRecorder boxes;
        fill(inputs);
        press(button);
        // Exactly one message: the calculation stops at the first fault it finds.
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Estatecap"));
        if (focus) QCOMPARE(QApplication::focusWidget(), box(focus));
        QCOMPARE(results(), before);
        // Box 31 and 32 are worked out again from the kept values, which would show a value
        // changed behind unchanged boxes. In the rows for button 4 the factor is still refused, so
        // here the results simply stay.
        press(4);  // the kept values are those of before
        QCOMPARE(results(), before);
    }

    // Each part fits by itself: 1000 * 32000 / 1000 * 1 = 32000 and 1000 * 1 = 1000. The total of
    // 33000 is refused, and box 31 stays empty.
    void totalBeyondTheRange() {
        fill({{13, "1000"}, {14, "32000"}, {15, "1"}, {24, "1000"}, {22, "1"}, {33, "1"}});
        press(2);
        press(3);
        QCOMPARE(text(16), QStringLiteral("32000"));
        MessageRecorder boxes;
        press(4);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("综合最大负荷∑P超出范围，请检查输入")});
        QCOMPARE(text(31), QString());
    }

    // Boxes 1, 4 and 5 bring up the table, and the free areas of the form, Frame1 and Frame2 hide
    // it. The other controls tried here leave it as it is, so the outcome depends on where the
    // mouse was before.
    void loadTableFollowsTheMouse() {
        QVERIFY(!form->loadTable());  // made the first time it is needed
        moveTo(box(3));
        QVERIFY(!form->loadTable());
        moveTo(box(1));
        QVERIFY(tableShown());
        estatecap::fhb *table = form->loadTable();
        moveTo(box(1), box(1)->rect().topLeft() + QPoint(3, 3));  // resting on it keeps it
        QVERIFY(tableShown());
        moveTo(frame(1), QPoint(8, frame(1)->height() - 8));      // free area of Frame1
        QVERIFY(!tableShown());
        moveTo(box(4));
        QVERIFY(tableShown());
        // The table is hidden and shown again, not built a second time.
        QCOMPARE(form->loadTable(), table);
        // other controls change nothing, in either state
        for (bool shown : {true, false}) {
            // The first pass starts with the table shown by box 4. For the second pass the mouse
            // goes to a free corner of the form, which hides it.
            if (!shown) moveTo(form, QPoint(form->width() - 4, form->height() - 4));
            QCOMPARE(tableShown(), shown);
            for (QWidget *w : QList<QWidget *>{box(2), frame(1)->findChild<QLabel *>(), box(13), box(16), frame(3), box(28), frame(4), box(33),
                                               form->findChild<QLabel *>(QStringLiteral("Label24")),
                                               form->findChild<QPushButton *>(QStringLiteral("Command1"))}) {
                // The centre of Frame3 or Frame4 could lie on a child control, so a point near the
                // lower left corner is used to reach the frame itself.
                moveTo(w, w == frame(3) || w == frame(4) ? QPoint(4, w->height() - 4) : QPoint());
                QCOMPARE(tableShown(), shown);
            }
        }
        moveTo(box(5));
        QVERIFY(tableShown());
        moveTo(frame(2), QPoint(frame(2)->width() - 4, frame(2)->height() - 4));  // free area of Frame2
        QVERIFY(!tableShown());
        QCOMPARE(results(), QStringList(13, QString()));  // no box changed
    }

    // The table appears under a moving mouse, so it must not catch mouse events, take the
    // activation from the form or hold the program open.
    void loadTableTakesNoInput() {
        moveTo(box(1));
        estatecap::fhb *table = form->loadTable();
        QVERIFY(table->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(table->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!table->isEnabled());
        QVERIFY(table->windowFlags().testFlag(Qt::FramelessWindowHint) && table->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!table->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(table->size(), QSize(478, 217));
        // A click on the table neither closes nor hides it.
        QTest::mouseClick(table, Qt::LeftButton, {}, table->rect().center());
        QVERIFY(table->isVisible());
        QStringList texts;
        for (QLabel *l : table->findChildren<QLabel *>()) texts << l->text();
        QCOMPARE(texts.size(), 21);
        QCOMPARE(texts.front(), QStringLiteral("居民住宅负荷选择表"));
        QVERIFY(texts.contains(QStringLiteral("电能表规格(A)")) && texts.contains(QStringLiteral("10(40)")) &&
                texts.contains(QStringLiteral("＜80")) && texts.contains(QStringLiteral("7000～8000")));
        grabIfAsked(table, QStringLiteral("fhb"));
    }

    void closingTheWindowClosesTheTable() {
        moveTo(box(1));
        QPointer<estatecap::fhb> table = form->loadTable();
        QVERIFY(table && table->isVisible());
        form->close();
        QTRY_VERIFY(!form && !table);
        // A table left visible without its form could not be closed by the user, as it has no
        // frame and takes no input.
        for (QWidget *w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
    }

    void aboutWindow() {
        press(5);
        QPointer<platform::about::frmAbout> about = session->about();
        QVERIFY(about && about->isVisible());
        QVERIFY(form->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("关于 Estatecap"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Estatecap"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(), QStringLiteral("版本 1.0.0"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("lblTitle"))->font().pointSizeF(), 14.25);
        // This program's About window comes without the system information button and without a
        // description.
        QVERIFY(!about->findChild<QPushButton *>(QStringLiteral("cmdSysInfo")));
        QVERIFY(!about->findChild<QLabel *>(QStringLiteral("lblDescription")));
        QCOMPARE(about->size(), QSize(438, 209));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("picIcon"))->size(), QSize(104, 137));
        QVERIFY(about->windowFlags().testFlag(Qt::Tool));
        grabIfAsked(about, QStringLiteral("frmAboutEstatecap"));
        // A second press brings back the same window, not another one.
        press(5);
        QCOMPARE(session->about(), about.data());
        // Typed while About is open, to show afterwards that closing About returns to this form
        // and not to a new one.
        fill({{1, "3500"}});
        // The key goes to the focus widget, which may be null as long as About is not active.
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!about);
        QCOMPARE(session->main(), form.data());  // brought to the front as it was
        // Activation comes from the window system and may arrive late, so it is polled.
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(text(1), QStringLiteral("3500"));
    }

    // Closing About leads back to the main form. If that was closed in the meantime, the session
    // makes a new one, so the 3500 typed before is gone.
    void aboutReopensAClosedWindow() {
        fill({{1, "3500"}});
        press(5);
        QPointer<platform::about::frmAbout> about = session->about();
        form->close();
        QTRY_VERIFY(!form);
        QVERIFY(about && about->isVisible());  // stays open, and keeps the program running
        QVERIFY(about->testAttribute(Qt::WA_QuitOnClose));
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(!about);
        // The old pointer is null by now; text() below needs the new form.
        form = session->main();
        QVERIFY(form && form->isVisible());
        QCOMPARE(text(1), QString());  // empty as at start
    }
};

// Provides main() and runs the tests. The moc include that follows is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(EstcalcTest)
#include "estcalc_test.moc"
