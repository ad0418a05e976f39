/*
 * Drives the three cable design windows through their widgets and compares result texts, message
 * boxes and keyboard focus with worked figures. A typical case opens a window from a fresh
 * Session, fills boxes by object name, presses Cmdjs to compute the section S, presses Cmdjs2 to
 * choose a standard section with its voltage drop, and reads the three result boxes. The Session
 * keeps the values of the last calculation that went through, even after the window is gone, so
 * the order of the two presses matters. The figures follow S = load x distance x factor /
 * (constant x permitted drop), shared among the cables, with 76.5 as the constant for three-phase
 * copper.
 */
#include "cablora/designwindow.h"
#include "cablora/session.h"
#include "platform/application.h"
#include "platform/forms/combobox.h"
#include "platform/forms/optionbutton.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using cablora::Design;
using platform::forms::ComboBox;
using platform::testing::MessageRecorder;

// Texts typed into boxes, by name.
using Texts = QList<std::pair<QString, QString>>;

// Lets a Design travel in a QVariant, which is how addColumn and QFETCH carry row data. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(cablora::Design)

namespace {

// Does nothing unless ELECSUITE_GRAB_DIR is set. The folder it names must exist, since saving a
// pixmap does not create one.
void grabIfAsked(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("ELECSUITE_GRAB_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The helpers act on the window opened last. Result boxes are compared as shown text, so the two
// decimals and the rounding are part of what is tested.
class DesignWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<cablora::Session> session;
    // Becomes null when the window is destroyed, which the tests wait for after close() before
    // they open the design again.
    QPointer<cablora::DesignWindow> window;

    // Waits until the window is on screen, because the focus checks and key events below need an
    // exposed window. Opening a second design moves the helpers to it and does not close the
    // first.
    void open(Design d) {
        window = session->openDesign(d);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // An unknown name ends the whole run with qFatal, so a misspelt name cannot pass for an empty
    // box.
    QLineEdit *box(const char *name) {
        auto *b = window->findChild<QLineEdit *>(QLatin1String(name));
        if (!b) qFatal("no box %s", name);
        return b;
    }
    ComboBox *combo(const char *name) { return window->findChild<ComboBox *>(QLatin1String(name)); }
    QString text(const char *name) { return box(name)->text(); }
    // Puts texts straight into line edits, without key events. Combo boxes cannot be filled this
    // way, because box() looks for a QLineEdit; use combo() or enter() for them.
    void set(std::initializer_list<std::pair<const char *, const char *>> texts) {
        for (const auto &[name, t] : texts) box(name)->setText(QString::fromUtf8(t));
    }
    void click(const char *name) { QTest::mouseClick(window->findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton); }
    // Types a text into a box or an editable combo box.
    void enter(const QString &name, const QString &t) {
        QWidget *w = window->findChild<QWidget *>(name);
        if (auto *c = qobject_cast<ComboBox *>(w)) platform::testing::clearAndType(c, t);
        else if (auto *b = qobject_cast<QLineEdit *>(w)) platform::testing::typeOver(b, t);
        else qFatal("no box %s", qPrintable(name));
    }
    void calculate() { click("Cmdjs"); }
    void select() { click("Cmdjs2"); }
    // TxtS, TxtS2 and the actual drop.
    QStringList results() {
        // The multi-load window calls its drop box Txtsjys and the other two call theirs Txtysjs,
        // so the name that is present decides which one is read.
        const char *drop = window->findChild<QLineEdit *>(QStringLiteral("Txtsjys")) ? "Txtsjys" : "Txtysjs";
        return {text("TxtS"), text("TxtS2"), text(drop)};
    }
    // The calculation has to come first, since the selection works from the values it kept.
    QStringList both() {
        calculate();
        select();
        return results();
    }

private slots:
    void initTestCase() { platform::initApplication(); }
    // QtTest calls this before each data row, so every row starts with a Session that has kept
    // nothing. The cases about a missing calculation or a missing cable count depend on that.
    void init() { session = std::make_unique<cablora::Session>(); }
    void cleanup() { session.reset(); }

    // The columns hold what differs between the windows: the text of Optsan, the object name of
    // the drop box and the window size.
    void commonControls_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<QString>("three");
        QTest::addColumn<QString>("drop");
        QTest::addColumn<QSize>("size");
        QTest::newRow("single load") << Design::SingleLoad << "三相" << "Txtysjs" << QSize(709, 488);
        QTest::newRow("street lighting") << Design::StreetLighting << "三相T接" << "Txtysjs" << QSize(709, 488);
        QTest::newRow("multi-load") << Design::MultiLoad << "三相" << "Txtsjys" << QSize(700, 520);
    }
    void commonControls() {
        QFETCH(Design, design);
        QFETCH(QString, three);
        QFETCH(QString, drop);
        QFETCH(QSize, size);
        open(design);
        QCOMPARE(window->size(), size);
        QCOMPARE(combo("Cmbdy")->currentText(), QStringLiteral("380V"));
        QCOMPARE(combo("Cmbdy")->count(), 3);
        QCOMPARE(combo("Cmbdy")->itemText(2), QStringLiteral("110V"));
        QCOMPARE(combo("Cmbgs")->currentText(), QStringLiteral("单根"));
        QCOMPARE(combo("Cmbgs")->itemText(1), QStringLiteral("双根"));
        QCOMPARE(combo("Cmbgs")->itemText(2), QStringLiteral("四根"));
        auto *optsan = window->findChild<platform::forms::OptionButton *>(QStringLiteral("Optsan"));
        QCOMPARE(optsan->text(), three);
        QVERIFY(optsan->isChecked());
        QVERIFY(window->findChild<platform::forms::OptionButton *>(QStringLiteral("Opttx"))->isChecked());
        QCOMPARE(text("Txtysyq"), QStringLiteral("5"));
        // The result boxes start empty but are not read-only; their grey ground and blue text come
        // from the palette. The pointer is tested first in the chain, so a missing box fails the
        // check before it is used.
        for (const QString &name : {QStringLiteral("TxtS"), QStringLiteral("TxtS2"), drop}) {
            auto *result = window->findChild<QLineEdit *>(name);
            QVERIFY(result && result->text().isEmpty() && !result->isReadOnly());
            QCOMPARE(result->palette().color(QPalette::Base), QColor(224, 224, 224));
            QCOMPARE(result->palette().color(QPalette::Text), QColor(0, 0, 255));
        }
        for (const char *frame : {"Frame1", "Frame2", "Frame3", "Frame4"})
            QVERIFY(window->findChild<QGroupBox *>(QLatin1String(frame)));
        grabIfAsked(window, window->objectName());
    }

    // For 10 kW over 100 m at 5 %: S = 1000 / (76.5 x 5) = 2.61, the next standard section is 4,
    // and the drop is 1000 / (76.5 x 4) = 3.27. Two cables halve S and the drop, four quarter
    // them, while the section stays at 4, the smallest one offered.
    void singleLoadWorkedExample_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("单根") << "单根" << QStringList{"2.61", "4.00", "3.27"};
        QTest::newRow("双根") << "双根" << QStringList{"1.31", "4.00", "1.63"};
        QTest::newRow("四根") << "四根" << QStringList{"0.65", "4.00", "0.82"};
        // In this window a typed text outside the list counts as one cable. The other two windows
        // treat it differently, see typedCableCountKeepsTheLastOne.
        QTest::newRow("typed 3根 counts one") << "3根" << QStringList{"2.61", "4.00", "3.27"};
    }
    void singleLoadWorkedExample() {
        QFETCH(QString, count);
        QFETCH(QStringList, expected);
        open(Design::SingleLoad);
        MessageRecorder boxes;
        // The power goes in by keyboard and the distance by setText, so both ways of filling a box
        // are covered.
        platform::testing::typeOver(box("Txtgl"), QStringLiteral("10"));
        box("Txtjl")->setText(QStringLiteral("100"));
        combo("Cmbgs")->setEditText(count);
        QCOMPARE(both(), expected);
        QVERIFY(boxes.boxes.empty());
        select();  // a second selection without a calculation gives the same
        QCOMPARE(results(), expected);
    }

    void enterPressesTheFocusedButton() {
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}});
        // A QPushButton answers Return by itself only when it is a default or auto-default button,
        // so the key is tested apart from the mouse. The order matters: Cmdjs computes, then
        // Cmdjs2 selects.
        for (const char *name : {"Cmdjs", "Cmdjs2"}) {
            auto *b = window->findChild<QPushButton *>(QLatin1String(name));
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Return);
        }
        QCOMPARE(results(), (QStringList{"2.61", "4.00", "3.27"}));
    }

    // The factor multiplies the load: 2.0 gives 2000 / 382.5 = 5.23, section 6 and a drop of 2000
    // / (76.5 x 6) = 4.36. A text counts by its leading number, so "3倍" is 3. Without a number the
    // factor is 0, which gives zero results and the smallest section and is not refused.
    void singleLoadStartingFactor_data() {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("list") << "2.0" << QStringList{"5.23", "6.00", "4.36"};
        QTest::newRow("typed") << "3.2" << QStringList{"8.37", "10.00", "4.18"};
        QTest::newRow("typed with unit") << "3倍" << QStringList{"7.84", "10.00", "3.92"};
        QTest::newRow("no number") << "abc" << QStringList{"0.00", "4.00", "0.00"};
    }
    void singleLoadStartingFactor() {
        QFETCH(QString, factor);
        QFETCH(QStringList, expected);
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}});
        combo("CmbQD")->setEditText(factor);
        QCOMPARE(both(), expected);
    }

    // Here the factor is fixed at the calculation: choosing 5.0 afterwards leaves the drop at
    // 3.27. The street lighting and multi-load windows read their factor again at the selection.
    void singleLoadKeepsItsFactorForTheSelection() {
        open(Design::SingleLoad);
        QCOMPARE(combo("CmbQD")->count(), 9);
        QCOMPARE(combo("CmbQD")->itemText(8), QStringLiteral("5.0"));
        set({{"Txtgl", "10"}, {"Txtjl", "100"}});
        calculate();
        combo("CmbQD")->setCurrentIndex(8);
        set({{"Txtgl", "99"}, {"Txtysyq", "1"}});  // inputs count only at the next calculation
        select();
        QCOMPARE(results(), (QStringList{"2.61", "4.00", "3.27"}));
    }

    // Neither the power factor nor the voltage enters the single-load result, so a text that is no
    // number is not refused there and the figures stay those of the worked example.
    void unreadInputsChangeNothing() {
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}, {"Txtglys", "abc"}});
        combo("Cmbdy")->setEditText(QStringLiteral("10kV"));
        QCOMPARE(both(), (QStringList{"2.61", "4.00", "3.27"}));
    }

    // The conductor and phase choices are independent, so each click changes one of them and keeps
    // the other: aluminium three-phase, aluminium single-phase, then copper single-phase. The last
    // gives S = 1000 / (12.8 x 5) = 15.625, shown as 15.63.
    void conductorAndPhase() {
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}});
        click("Optlx");
        QCOMPARE(both(), (QStringList{"4.33", "6.00", "3.61"}));  // 46.2
        click("Optdan");
        QCOMPARE(both(), (QStringList{"25.84", "35.00", "3.69"}));  // 7.74: 9.9 times the copper three-phase section
        click("Opttx");
        QCOMPARE(both(), (QStringList{"15.63", "16.00", "4.88"}));  // 12.8
    }

    // Unlike the power, the permitted drop may carry a unit and spaces. Reading " 2.5 %" as 2.5
    // halves the usual 5 and so doubles S: 1000 / (76.5 x 2.5) = 5.23.
    void permittedDropIsTheLeadingNumber() {
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}, {"Txtysyq", "5%"}});
        calculate();
        QCOMPARE(text("TxtS"), QStringLiteral("2.61"));
        set({{"Txtysyq", " 2.5 %"}});
        calculate();
        QCOMPARE(text("TxtS"), QStringLiteral("5.23"));
    }

    // The power box starts at 0. The message is a notice and not a refusal: the calculation still
    // runs and keeps its values, so the selection gives the smallest section and adds no second
    // message.
    void zeroPowerIsReportedAndCalculated() {
        open(Design::SingleLoad);
        MessageRecorder boxes;
        box("Txtjl")->setText(QStringLiteral("100"));
        calculate();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入原始数据")});
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        QCOMPARE(boxes.boxes[0].icon, platform::MsgIcon::None);
        select();
        QCOMPARE(results(), (QStringList{"0.00", "4.00", "0.00"}));
        QCOMPARE(boxes.boxes.size(), size_t(1));
    }

    // A negative load is calculated like any other. S and the drop take its sign, and the
    // selection falls to the smallest section.
    void negativePower() {
        open(Design::SingleLoad);
        set({{"Txtgl", "-10"}, {"Txtjl", "100"}});
        QCOMPARE(both(), (QStringList{"-2.61", "4.00", "-3.27"}));
    }

    // The chosen section must be larger than S and not equal to it: 185.00 moves on to 240. At S =
    // 240 nothing larger is left, so the message appears and the section is shown as 1.00, with a
    // drop of 10 x 9180 / (76.5 x 1) = 1200.
    void sectionBeyondTheSeries_data() {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("message");
        // 10 kW: S = L / 38.25
        QTest::newRow("185") << "7076.25" << QStringList{"185.00", "240.00", "3.85"} << false;
        QTest::newRow("239.99") << "9179.61" << QStringList{"239.99", "240.00", "5.00"} << false;
        QTest::newRow("240") << "9180" << QStringList{"240.00", "1.00", "1200.00"} << true;
    }
    void sectionBeyondTheSeries() {
        QFETCH(QString, distance);
        QFETCH(QStringList, expected);
        QFETCH(bool, message);
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}});
        box("Txtjl")->setText(distance);
        MessageRecorder boxes;
        QStringList seen;
        // Reads the result boxes at the moment the message appears, which cannot be seen once
        // both() has returned.
        boxes.onShow = [&](const platform::MessageRequest &) { seen = results(); };
        QCOMPARE(both(), expected);
        QCOMPARE(boxes.texts(), message ? QStringList{QStringLiteral("单根电缆无法满足压损要求，须增加电缆根数")} : QStringList());
        if (message) QCOMPARE(seen.at(1), QString());  // the message comes before the section is shown
    }

    // Each row names one box, the text typed into it and the one message expected. The wording
    // separates empty, not a number, too large, too small, zero and out of range.
    void refusedInputsChangeNothing_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty power") << Design::SingleLoad << "Txtgl" << "" << "请输入功率";
        QTest::newRow("blank distance") << Design::SingleLoad << "Txtjl" << "  " << "请输入配电距离";
        QTest::newRow("power with unit") << Design::SingleLoad << "Txtgl" << "10kW" << "功率必须是数字，请重新输入";
        QTest::newRow("drop 0") << Design::SingleLoad << "Txtysyq" << "0" << "压损要求不能为0，请重新输入";
        // A permitted drop without a leading number reads as 0, so it gets the message for zero
        // and not the one for a text.
        QTest::newRow("drop no number") << Design::SingleLoad << "Txtysyq" << "abc" << "压损要求不能为0，请重新输入";
        QTest::newRow("too large") << Design::SingleLoad << "Txtgl" << "1e300" << "输入的数值过大，无法计算，请重新输入";
        QTest::newRow("lamp count") << Design::StreetLighting << "Txtldsl" << "x" << "灯具数量必须是数字，请重新输入";
        // Lamp counts are rounded to a whole number, and 32767.5 rounds to 32768, one above the
        // largest 16-bit signed integer.
        QTest::newRow("lamp count range") << Design::StreetLighting << "Txtldsl" << "32767.5" << "灯具数量超出范围，请重新输入";
        QTest::newRow("lamp spacing") << Design::StreetLighting << "Txtjj" << "" << "请输入路灯间距";
        QTest::newRow("load 3") << Design::MultiLoad << "Txtp3" << "5.5.5" << "设备3功率必须是数字，请重新输入";
        QTest::newRow("power factor 5") << Design::MultiLoad << "Txtcos5" << "" << "请输入设备5功率因数";
        QTest::newRow("trunk distance") << Design::MultiLoad << "TxtL" << "八十" << "配电距离必须是数字，请重新输入";
        // Numbers beyond the double range, and a drop too small to divide by.
        const QString below = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
        QTest::newRow("power above range") << Design::SingleLoad << "Txtgl" << "1e309" << "功率数值过大，请重新输入";
        QTest::newRow("negative above range") << Design::SingleLoad << "Txtgl" << "-1e309" << "功率数值过大，请重新输入";
        QTest::newRow("400 digits") << Design::SingleLoad << "Txtjl" << QString(400, u'9') << "配电距离数值过大，请重新输入";
        QTest::newRow("distance below range") << Design::SingleLoad << "Txtjl" << " 1e-400 " << "配电距离数值过小，请重新输入";
        QTest::newRow("400 digits below 1") << Design::SingleLoad << "Txtgl" << below << "功率数值过小，请重新输入";
        // The trailing text decides before the size of the number does, so this is reported as no
        // number.
        QTest::newRow("above range then text") << Design::SingleLoad << "Txtgl" << "1e309kW" << "功率必须是数字，请重新输入";
        QTest::newRow("lamp count above range") << Design::StreetLighting << "Txtldsl" << "1e309" << "灯具数量数值过大，请重新输入";
        QTest::newRow("power factor below range") << Design::MultiLoad << "Txtcos2" << "1e-400" << "设备2功率因数数值过小，请重新输入";
        // The factor box allows text after its number, so here the size is what gets reported,
        // unlike the power with a unit above.
        QTest::newRow("factor above range") << Design::SingleLoad << "CmbQD" << "1e309倍" << "考虑启动电流数值过大，请重新输入";
        QTest::newRow("factor below range") << Design::SingleLoad << "CmbQD" << "1e-400" << "考虑启动电流数值过小，请重新输入";
        QTest::newRow("drop above range") << Design::SingleLoad << "Txtysyq" << "1e309%" << "压损要求数值过大，请重新输入";
        QTest::newRow("drop below range") << Design::StreetLighting << "Txtysyq" << "1e-400" << "压损要求数值过小，请重新输入";
        // A double can still hold 1e-320, but below its normal range of about 2.2e-308. The drop
        // is refused there as too small, as 1e-309 is in the next row.
        QTest::newRow("tiny drop") << Design::SingleLoad << "Txtysyq" << "1e-320" << "压损要求数值过小，请重新输入";
        QTest::newRow("drop below the normal range") << Design::MultiLoad << "Txtysyq" << "1e-309" << "压损要求数值过小，请重新输入";
        // The value is exactly zero whatever its exponent, so it counts as 0 and not as too small.
        QTest::newRow("drop 0 with exponent") << Design::SingleLoad << "Txtysyq" << "0e-400" << "压损要求不能为0，请重新输入";
    }
    void refusedInputsChangeNothing() {
        QFETCH(Design, design);
        QFETCH(QString, boxName);
        QFETCH(QString, input);
        QFETCH(QString, message);
        open(design);
        // The names cover all three windows, and those a window lacks are skipped. The second text
        // of each pair is used just for the overflow row; the first fill puts 10 into every box
        // found.
        const QList<std::pair<const char *, const char *>> inputs = {
            {"Txtgl", "1e300"}, {"Txtjl", "1e300"}, {"Txtldsl", "1"}, {"Txtjj", "30"}, {"Txtp1", "1e300"}, {"TxtL", "1e300"}};
        for (const auto &[name, t] : inputs)
            if (auto *b = window->findChild<QLineEdit *>(QLatin1String(name))) b->setText(QStringLiteral("10"));
        // A good calculation and selection come first, so that there are results and kept values
        // which the refused press could disturb.
        QStringList before = both();
        MessageRecorder boxes;
        // Matches the general overflow message alone, since messages about one box begin with that
        // box's name. No single box is at fault in that case, so the whole set of large values
        // goes in, boxName and input are unused, and the focus is not checked.
        const bool overflow = message.startsWith(QStringLiteral("输入的数值过大"));
        if (overflow) {
            for (const auto &[name, t] : inputs)
                if (auto *b = window->findChild<QLineEdit *>(QLatin1String(name))) b->setText(QLatin1String(t));
        } else {
            enter(boxName, input);
        }
        calculate();
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(boxes.boxes[0].caption, QStringLiteral("main"));
        // A refusal about one input puts the focus into the box or combo box concerned.
        if (!overflow) QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(boxName));
        QCOMPARE(results(), before);
        boxes.clear();
        select();  // the kept values are those of the last calculation that went through
        QCOMPARE(results(), before);
    }

    // Each input fits a double on its own; it is the arithmetic that leaves the range, or a drop
    // too small to divide by. The message blames the drop when that lies further from 1 than the
    // load moment.
    void overflowsAreRefused_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<Texts>("inputs");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral("输入的数值过大，无法计算，请重新输入");
        QTest::newRow("load moment") << Design::SingleLoad << Texts{{"Txtgl", "1e300"}, {"Txtjl", "1e300"}} << tooLarge;
        // The load moment 1e308 still fits; times 5 it is 5e308, beyond the largest double of
        // about 1.8e308.
        QTest::newRow("moment times factor") << Design::SingleLoad << Texts{{"Txtgl", "1e308"}, {"Txtjl", "1"}, {"CmbQD", "5.0"}}
                                             << tooLarge;
        // S overflows through a small drop; the load moment lies further from 1 than the drop.
        QTest::newRow("large load, small drop") << Design::SingleLoad
                                                << Texts{{"Txtgl", "1e307"}, {"Txtjl", "17"}, {"Txtysyq", "0.01"}} << tooLarge;
        QTest::newRow("small drop, the section overflows") << Design::SingleLoad
                                                           << Texts{{"Txtgl", "1e6"}, {"Txtjl", "1e5"}, {"Txtysyq", "1e-300"}}
                                                           << "压损要求数值过小，请重新输入";
        // A drop below the normal range holds too few digits to divide by, whatever S.
        QTest::newRow("small load, tiny drop") << Design::SingleLoad
                                               << Texts{{"Txtgl", "1e-10"}, {"Txtjl", "1"}, {"Txtysyq", "1e-320"}}
                                               << "压损要求数值过小，请重新输入";
        QTest::newRow("lamp power") << Design::StreetLighting
                                    << Texts{{"Txtgl", "1e308"}, {"Txtldsl", "9"}, {"Txtjl", "1"}, {"Txtjj", "0"}} << tooLarge;
        // With three lamps the mean distance is 2 x 1e308 / 2 = 1e308, but the load moment of 3 x
        // 1e308 no longer fits.
        QTest::newRow("lamp run") << Design::StreetLighting
                                  << Texts{{"Txtgl", "1"}, {"Txtldsl", "3"}, {"Txtjl", "0"}, {"Txtjj", "1e308"}} << tooLarge;
        // The total would be 1e308, yet the first two loads already add up to 2e308. An overflow
        // on the way counts, even if a later negative load would bring the sum back.
        QTest::newRow("sum of loads") << Design::MultiLoad
                                      << Texts{{"Txtp1", "1e308"}, {"Txtp2", "1e308"}, {"Txtp3", "-1e308"}, {"TxtL", "1"}}
                                      << tooLarge;
    }
    // No infinity and no NaN reaches a box: the press is refused and the results stay.
    void overflowsAreRefused() {
        QFETCH(Design, design);
        QFETCH(Texts, inputs);
        QFETCH(QString, message);
        open(design);
        MessageRecorder boxes;
        for (const auto &[name, t] : inputs) enter(name, t);
        calculate();
        QCOMPARE(boxes.texts(), QStringList{message});
        QCOMPARE(text("TxtS"), QString());
        if (message.startsWith(QStringLiteral("压损要求"))) QCOMPARE(QApplication::focusWidget(), box("Txtysyq"));
    }

    // The loads are chosen so that the calculation passes and the selection does not. Street
    // lighting: 3 x 0.5e308 = 1.5e308 fits, but 1.5 times that does not. Multi-load: 1e308 fits,
    // but direct start multiplies it by 5.
    void selectionOverflowIsRefused_data() {
        QTest::addColumn<Design>("design");
        QTest::addColumn<Texts>("inputs");
        QTest::newRow("street lighting, factor checked") << Design::StreetLighting
            << Texts{{"Txtgl", "0.5e308"}, {"Txtldsl", "1"}, {"Txtjl", "1"}, {"Txtjj", "0"}};
        QTest::newRow("multi-load, direct start") << Design::MultiLoad << Texts{{"Txtp1", "1e308"}, {"TxtL", "1"}};
    }
    // The factor read again at the selection can carry the drop beyond the double range.
    void selectionOverflowIsRefused() {
        QFETCH(Design, design);
        QFETCH(Texts, inputs);
        open(design);
        for (const auto &[name, t] : inputs) enter(name, t);
        MessageRecorder boxes;
        calculate();
        QVERIFY(boxes.boxes.empty());
        QCOMPARE(text("TxtS").size(), 309);  // 2.6E305 written out with its two decimals
        // The factor changes after the calculation, so S stays valid and shown while the drop
        // overflows.
        if (design == Design::MultiLoad) combo("CmbQD")->setCurrentIndex(1);
        else click("Chkqd");
        select();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("输入的数值过大，无法计算，请重新输入")});
        // Neither the section nor the drop is written when the selection is refused, so no half of
        // a new result is shown.
        QCOMPARE(results().mid(1), (QStringList{"", ""}));
    }

    // Without a calculation in this Session there is nothing to select from: the press is answered
    // with a message and the boxes stay empty.
    void selectionBeforeAnyCalculation() {
        open(Design::MultiLoad);
        MessageRecorder boxes;
        select();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请先进行截面计算")});
        QCOMPARE(results(), (QStringList{"", "", ""}));
    }

    void keptValuesOutliveTheWindow() {
        open(Design::SingleLoad);
        set({{"Txtgl", "10"}, {"Txtjl", "100"}});
        calculate();
        window->close();
        // Closing does not destroy the window at once, so the test waits for the pointer to clear;
        // otherwise the reopening could meet the old window.
        QTRY_VERIFY(!window);
        open(Design::SingleLoad);
        QCOMPARE(text("Txtgl"), QStringLiteral("0"));
        QCOMPARE(results(), (QStringList{"", "", ""}));
        // The reopened window shows its starting texts, but the Session still holds the
        // calculation. The selection fills in section and drop and leaves S empty, because S is
        // written by the calculation alone.
        select();
        QCOMPARE(results(), (QStringList{"", "4.00", "3.27"}));
        // each window keeps its own
        open(Design::StreetLighting);
        MessageRecorder boxes;
        select();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请先进行截面计算")});
    }

    // Ten lamps of 0.25 at 50 m, spaced 30 m, have a mean distance of 50 + 9 x 30 / 2 = 185.
    // Three-phase T counts four groups of three, a load of 3, so with the factor 1.5 S = 3 x 185 x
    // 1.5 / 382.5 = 2.18. Single-phase counts the ten lamps: 2.5 x 185 x 1.5 / (12.8 x 5) = 10.84.
    void streetLightingWorkedExamples_data() {
        QTest::addColumn<bool>("singlePhase");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("三相T接") << false << QStringList{"2.18", "4.00", "2.72"};
        QTest::newRow("单相并联") << true << QStringList{"10.84", "16.00", "3.39"};
    }
    void streetLightingWorkedExamples() {
        QFETCH(bool, singlePhase);
        QFETCH(QStringList, expected);
        open(Design::StreetLighting);
        QCOMPARE(window->findChild<QAbstractButton *>(QStringLiteral("Optdan"))->text(), QStringLiteral("单相并联"));
        set({{"Txtgl", "0.25"}, {"Txtldsl", "10"}, {"Txtjl", "50"}, {"Txtjj", "30"}});
        click("Chkqd");
        if (singlePhase) click("Optdan");
        QCOMPARE(both(), expected);
    }

    // The selection reads the check box again, so ticking it after the calculation raises the drop
    // from 1.81 to 2.72 and leaves S and the section alone.
    void streetLightingFactorAtSelection() {
        open(Design::StreetLighting);
        set({{"Txtgl", "0.25"}, {"Txtldsl", "10"}, {"Txtjl", "50"}, {"Txtjj", "30"}});
        QCOMPARE(both(), (QStringList{"1.45", "4.00", "1.81"}));
        click("Chkqd");
        select();
        QCOMPARE(results(), (QStringList{"1.45", "4.00", "2.72"}));  // 1.5 times, S as computed with 1.0
        window->close();
        QTRY_VERIFY(!window);
        open(Design::StreetLighting);
        QVERIFY(!window->findChild<QCheckBox *>(QStringLiteral("Chkqd"))->isChecked());
        select();  // the selection's factor was kept, and the reopened box is clear
        QCOMPARE(results().at(2), QStringLiteral("1.81"));
    }

    // For n lamps the load is 3 x m x p, with m = n / 3 rounded up, and the mean distance is L +
    // (n - 1) x s / 2. Four lamps give m = 2 and 50 + 3 x 30 / 2 = 95, hence 6 x 95 = 570 and S =
    // 1.49.
    void streetLightingLampCounts_data() {
        QTest::addColumn<QString>("lamps");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("S");
        QTest::addColumn<bool>("message");
        // three-phase T, L 50 m, s 30 m, copper, 5 %, k 1.0: S = M / 382.5
        QTest::newRow("0 lamps") << "0" << "0.25" << "0.00" << false;
        QTest::newRow("1 lamp: P L") << "1" << "3" << "1.18" << false;       // 9 x 50
        QTest::newRow("3 lamps, m 1") << "3" << "1" << "0.63" << false;      // 3 x 80 = 240
        QTest::newRow("4 lamps, m 2") << "4" << "1" << "1.49" << false;      // 6 x 95 = 570
        QTest::newRow("5 lamps, m 2") << "5" << "1" << "1.73" << false;      // 6 x 110 = 660
        // Halves go to the even neighbour: 10.5 becomes 10 here and 11.5 becomes 12 below. The two
        // rows together tell this from plain rounding up or cutting off.
        QTest::newRow("10.5 rounds to 10") << "10.5" << "0.25" << "1.45" << false;  // 3 x 185; 11 lamps: 1.57
        QTest::newRow("11.5 rounds to 12") << "11.5" << "0.25" << "1.69" << false;  // 3 x 215
        // Zero power brings the message while zero lamps does not; S is 0.00 in both cases.
        QTest::newRow("no lamp power") << "10" << "0" << "0.00" << true;
    }
    void streetLightingLampCounts() {
        QFETCH(QString, lamps);
        QFETCH(QString, power);
        QFETCH(QString, S);
        QFETCH(bool, message);
        open(Design::StreetLighting);
        set({{"Txtjl", "50"}, {"Txtjj", "30"}});
        box("Txtldsl")->setText(lamps);
        box("Txtgl")->setText(power);
        MessageRecorder boxes;
        calculate();
        QCOMPARE(text("TxtS"), S);
        QCOMPARE(boxes.texts(), message ? QStringList{QStringLiteral("请输入原始数据")} : QStringList());
    }

    // In these two windows a typed text such as "3根" does not set the cable count. The count set
    // last stays in force, and if there is none yet the calculation is refused and the focus goes
    // to the combo box.
    void typedCableCountKeepsTheLastOne_data() {
        QTest::addColumn<Design>("design");
        QTest::newRow("street lighting") << Design::StreetLighting;
        QTest::newRow("multi-load") << Design::MultiLoad;
    }
    void typedCableCountKeepsTheLastOne() {
        QFETCH(Design, design);
        open(design);
        // The distance 382.5 cancels 76.5 x 5, so S for one cable equals the load itself.
        if (design == Design::MultiLoad) set({{"Txtp1", "1"}, {"TxtL", "382.5"}});
        else set({{"Txtgl", "1"}, {"Txtldsl", "1"}, {"Txtjl", "382.5"}});
        MessageRecorder boxes;
        combo("Cmbgs")->setEditText(QStringLiteral("3根"));
        calculate();  // no count set yet in this run
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请选择电缆根数")});
        QCOMPARE(QApplication::focusWidget(), combo("Cmbgs"));
        QCOMPARE(text("TxtS"), QString());
        boxes.clear();
        combo("Cmbgs")->setCurrentIndex(1);
        const double single = design == Design::MultiLoad ? 1 : 3;  // three-phase T: 3 x p for one lamp
        calculate();
        QCOMPARE(text("TxtS"), QString::number(single / 2, 'f', 2));
        combo("Cmbgs")->setEditText(QStringLiteral("3根"));
        calculate();
        QCOMPARE(text("TxtS"), QString::number(single / 2, 'f', 2));  // still two cables
        QVERIFY(boxes.boxes.empty());
    }

    // The loads add up to 28, so 28 x 80 = 2240 and S = 2240 / 382.5 = 5.86. The starting methods
    // multiply this by 1, 5, 2.5 and 1.5 in list order; direct start gives 29.28, section 35 and a
    // drop of 11200 / (76.5 x 35) = 4.18.
    void multiLoadWorkedExample_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("不考虑启动电流") << 0 << QStringList{"5.86", "6.00", "4.88"};
        QTest::newRow("直接启动") << 1 << QStringList{"29.28", "35.00", "4.18"};
        QTest::newRow("自偶启动") << 2 << QStringList{"14.64", "16.00", "4.58"};
        QTest::newRow("软启动") << 3 << QStringList{"8.78", "10.00", "4.39"};
    }
    void multiLoadWorkedExample() {
        QFETCH(int, method);
        QFETCH(QStringList, expected);
        open(Design::MultiLoad);
        QCOMPARE(combo("CmbQD")->currentText(), QStringLiteral("不考虑启动电流"));
        QCOMPARE(combo("CmbQD")->count(), 4);
        for (int i = 1; i <= 5; ++i) QCOMPARE(text(QStringLiteral("Txtcos%1").arg(i).toLatin1().constData()), QStringLiteral("0.9"));
        set({{"Txtp1", "15"}, {"Txtp2", "7.5"}, {"Txtp3", "5.5"}, {"TxtL", "80"}});
        combo("CmbQD")->setCurrentIndex(method);
        QCOMPARE(both(), expected);
        set({{"Txtcos1", "0.5"}, {"Txtcos3", "1"}});  // power factors count in no result
        QCOMPARE(both(), expected);
    }

    // The first load and the distance are each checked for zero, and each zero brings its own
    // message without stopping the calculation. With Txtp1 left at 0 the other four still sum to
    // 28, hence 5.86; with both at 0 the same message comes twice.
    void multiLoadChecks() {
        open(Design::MultiLoad);
        MessageRecorder boxes;
        set({{"Txtp2", "15"}, {"Txtp3", "7.5"}, {"Txtp4", "5"}, {"Txtp5", "0.5"}, {"TxtL", "80"}});
        calculate();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入原始数据")});  // for Txtp1, then the sum counts
        QCOMPARE(text("TxtS"), QStringLiteral("5.86"));
        boxes.clear();
        set({{"Txtp1", "1"}, {"TxtL", "0"}});
        calculate();
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("请输入原始数据")});
        QCOMPARE(text("TxtS"), QStringLiteral("0.00"));
        boxes.clear();
        set({{"Txtp1", "0"}});
        calculate();
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("请输入原始数据"), QStringLiteral("请输入原始数据")}));
    }

    // Direct start chosen after the calculation multiplies the drop by 5, from 4.88 to 24.40, but
    // the section is still picked from the S computed earlier. Going back to the first entry
    // restores 4.88, so the factor is not carried from one selection to the next.
    void multiLoadStartingMethodAtSelection() {
        open(Design::MultiLoad);
        set({{"Txtp1", "15"}, {"Txtp2", "7.5"}, {"Txtp3", "5.5"}, {"TxtL", "80"}});
        calculate();
        combo("CmbQD")->setCurrentIndex(1);
        select();
        QCOMPARE(results(), (QStringList{"5.86", "6.00", "24.40"}));  // only the drop takes the new factor
        combo("CmbQD")->setCurrentIndex(0);
        select();
        QCOMPARE(results(), (QStringList{"5.86", "6.00", "4.88"}));   // and it was not kept
        // A starting method that is not in the list counts as factor 0: no refusal, zero results
        // and the smallest section.
        combo("CmbQD")->setEditText(QStringLiteral("星三角启动"));
        QCOMPARE(both(), (QStringList{"0.00", "4.00", "0.00"}));
    }
};

QTEST_MAIN(DesignWindowTest)
#include "design_test.moc"
