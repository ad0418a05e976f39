/*
 * Drives the real form through mouse, keyboard and focus events and checks its boxes, colours,
 * messages and recorded state. Before each test init installs a message recorder and then shows a
 * fresh window; cleanup deletes the window before it inspects and drops the recorder. Most tests
 * choose options, type the six inputs and press the calculate button, then read the widgets and
 * the FormState behind them. An onShow hook on the recorder lets a test act while a message is up.
 * Focus matters throughout, because leaving an input box triggers its digit check.
 */
#include "pfaudit/frmpfaudit.h"
#include "pfaudit/verdict.h"
#include "platform/application.h"
#include "platform/forms/optionbutton.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

using platform::MsgIcon;
using platform::forms::OptionButton;
using pfaudit::frmPfaudit;

namespace {

const QString kNonDigit = QStringLiteral("输入非数字字符，请检查后输入正确的数字！");
const QString kEmpty = QStringLiteral("请输入所需数据！");
const QString kActive = QStringLiteral("输入的有功读数有误，请查正！");
const QString kReactive = QStringLiteral("输入的无功读数有误，请查正！");
const QString kEqual = QStringLiteral("有功读数之间相差为“0”，无法计算功率因数，\r\n请将输入的读数精确到小数点后1～2位！\r\n\r\n"
                                      "如果真的没有用电，则在月报中注明：\r\n“因没有用电，本周功率因数无法计算”！");
const QString kCt = QStringLiteral("计量表CT倍率不能为“0”！");
const QString kDays = QStringLiteral("运行天数不能为“0”！\r\n如：6小时，即(6/24)＝0.25天，所以应填“0.25”。");
const QString kSystem = QStringLiteral("系统出错！\r\n请核查所输入的全部数据是否有误；\r\n"
                                       "如果仍不能解决，请记录出错的操作过程，并与系统管理员联系！");
// Shown when low-voltage metering is chosen while the capacity is already above 1000 kVA, so it
// offers both ways out. The next text answers the capacity choice instead and names just the
// metering option.
const QString kWarningA = QStringLiteral("变压器容量超过1000kVA，不可能低压计量，\r\n"
                                         "请正确选择“高压计量”或变压器容量，再进行下一步工作。");
const QString kWarningB = QStringLiteral("变压器容量超过1000kVA，不可能低压计量，\r\n"
                                         "请正确选择“高压计量”选项，再进行下一步工作。");

// The order is the contract of enterAll: previous active, previous reactive, current active,
// current reactive, CT ratio, days. It is also the order in which Tab visits the boxes.
const char *const kInputs[] = {"txt上次有功读数", "txt上次无功读数", "txt本次有功读数",
                               "txt本次无功读数", "txt计量表CT倍率", "txt运行天数"};
const char *const kResults[] = {"txt忽略变损Cosφ", "txt计算变损Cosφ", "txt处理等级"};

// QPlainTextEdit hands its text back with bare line feeds, so an expected text with CR LF must be
// converted before the comparison. Message texts are compared with their CR LF unchanged.
QString shown(const QString &text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

// Qt Test runs the private slots as tests in the order declared, apart from initTestCase, init and
// cleanup, which it calls around them, and the _data slots, which supply rows to the slot of the
// same name.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::initApplication(); }
    void init();
    void cleanup();

    void startState();
    void tabOrderRecordsEveryChoice();
    void arrowKeysRecordChoices();
    void capacityChoicesSetLimits();
    void everyCapacityOption_data();
    void everyCapacityOption();
    void warningsAfterTheChoice();
    void checkDigits_data();
    void checkDigits();
    void checkDigitsOncePerLoss();
    void pressRefusedByTheCheck_data();
    void pressRefusedByTheCheck();
    void pressWhoseReleaseTheWarningTakes();
    void inputChecks_data();
    void inputChecks();
    void refusedPressKeepsResults();
    void lowVoltageExample_data();
    void lowVoltageExample();
    void highVoltageKeepsLossFreeColour();
    void pressWithoutChoicesShowsNothing();
    void above1000LowVoltageIsNotBlocked();
    void unchangedMetersEndInTheErrorBlock();
    void numberBeyondASingleEndsInTheErrorBlock();
    void clearKeepsColoursAndChoices();
    void exitEndsTheProgram();

private:
    // Widgets are found by object name, so renaming one in the form makes these lookups return
    // null and the tests that use them crash or fail.
    QLineEdit *box(const char *name) const { return window->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    QPlainTextEdit *analysis() const { return window->findChild<QPlainTextEdit *>(QStringLiteral("txt简单分析")); }
    OptionButton *opt(const char *name) const { return window->findChild<OptionButton *>(QString::fromUtf8(name)); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QString::fromUtf8(name)); }
    QColor textColour(QWidget *w) const { return w->palette().color(QPalette::Text); }
    // Refers to the live state of the window. A test that wants to compare before and after has to
    // copy it into a FormState value first.
    const pfaudit::FormState &state() const { return window->formState(); }

    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void tab() { platform::testing::tab(); }
    void enter(const char *name, const QString &text) { platform::testing::typeOver(box(name), text); }
    void enterAll(const QStringList &texts);
    void choose(std::initializer_list<const char *> options);
    void press() { click(button("cmd计算分析")); }

    std::unique_ptr<platform::testing::MessageRecorder> recorder;
    // A QPointer becomes null when the window is destroyed by the program itself, which the exit
    // test waits for; the delete in cleanup then does nothing.
    QPointer<frmPfaudit> window;
};

void WindowTest::init() {
    // The recorder is in place before the window exists, so a message raised while the form is
    // being built would be caught as well.
    recorder = std::make_unique<platform::testing::MessageRecorder>();
    window = new frmPfaudit;
    window->show();
    // Key and focus events reach the widgets properly only in an active window; without this wait
    // the focus checks would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void WindowTest::cleanup() {
    delete window;
    QVERIFY(recorder->unexpected.isEmpty());
    recorder.reset();
}

void WindowTest::enterAll(const QStringList &texts) {
    for (int i = 0; i < 6; ++i) enter(kInputs[i], texts[i]);
}

void WindowTest::choose(std::initializer_list<const char *> options) {
    for (const char *o : options) click(opt(o));
}

void WindowTest::startState() {
    QCOMPARE(window->windowTitle(), QStringLiteral("功率因数考核分析"));
    QCOMPARE(window->size(), QSize(555, 478));
    QVERIFY(opt("opt工业用电")->isChecked());
    QVERIFY(opt("opt工业用电")->hasFocus());
    for (OptionButton *o : window->findChildren<OptionButton *>())
        if (o != opt("opt工业用电")) QVERIFY2(!o->isChecked(), qPrintable(o->objectName()));
    // Flags have three values: 1 chosen, −1 another option of the group chosen, 0 nothing chosen
    // yet. The user type starts out chosen, so its pair is already 1 and −1 while metering and
    // capacity are still 0.
    QCOMPARE(state().工业用电标志, 1);
    QCOMPARE(state().非工业用电标志, -1);
    QCOMPARE(state().高压计量标志, 0);
    QCOMPARE(state().低压计量标志, 0);
    for (qint16 f : state().容量标志) QCOMPARE(f, 0);
    QCOMPARE(state().考核标准, 0);
    for (const char *name : kInputs) QVERIFY(box(name)->text().isEmpty());
    for (const char *name : kResults) QVERIFY(box(name)->text().isEmpty());
    QVERIFY(analysis()->toPlainText().isEmpty());
    QVERIFY(recorder->boxes.empty());
}

// Tab walks the tab indexes; a frame of options is one stop, at its chosen option or, before
// any is chosen, at its first, and the option it lands on is chosen and recorded.
void WindowTest::tabOrderRecordsEveryChoice() {
    // Sixteen stops starting after opt工业用电, so the last Tab wraps round to where the walk began.
    // The input boxes are passed empty, which the digit check accepts.
    const QStringList expected = {"opt低压计量", "opt100", "txt上次有功读数", "txt上次无功读数", "txt本次有功读数",
                                  "txt本次无功读数", "txt计量表CT倍率", "txt运行天数", "cmd计算分析", "cmd退出",
                                  "txt忽略变损Cosφ", "txt计算变损Cosφ", "txt处理等级", "txt简单分析", "cmd清屏",
                                  "opt工业用电"};
    QStringList walked;
    for (int i = 0; i < expected.size(); ++i) {
        tab();
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, expected);
    QVERIFY(opt("opt低压计量")->isChecked());
    QVERIFY(opt("opt100")->isChecked());
    QCOMPARE(state().低压计量标志, 1);
    QCOMPARE(state().高压计量标志, -1);
    QCOMPARE(state().容量标志[0], 1);
    QCOMPARE(state().容量标志[11], -1);
    QCOMPARE(state().有功电量界限, (std::array<float, 2>{0, 5500}));

    // 1000以上 keeps its own place in the tab order, after 清屏; passing 低压计量 on the way
    // there warns again.
    choose({"opt1000以上", "opt工业用电"});
    // The capacity frame now stops at its chosen option instead of opt100, so the walk has one
    // stop less before the clear button: 低压计量, six inputs, two buttons, four result boxes, the
    // clear button, and then opt1000以上 as the fifteenth.
    for (int i = 0; i < 15; ++i) tab();
    QVERIFY(opt("opt1000以上")->hasFocus());
    // In order: choosing opt1000以上 while 低压计量 is set, Tab landing on 低压计量, and Tab landing on
    // opt1000以上. Arriving by keyboard counts as a choice even when the option was chosen before.
    QCOMPARE(recorder->texts(), (QStringList{kWarningB, kWarningA, kWarningB}));
    QCOMPARE(state().容量标志[11], 1);
}

void WindowTest::arrowKeysRecordChoices() {
    QTest::keyClick(opt("opt工业用电"), Qt::Key_Right);
    QVERIFY(opt("opt基建用电")->hasFocus());
    QVERIFY(opt("opt基建用电")->isChecked());
    QCOMPARE(state().工业用电标志, -1);
    // Every user type other than 工业用电 is recorded through this one flag; the state does not tell
    // them apart here.
    QCOMPARE(state().非工业用电标志, 1);
    QTest::keyClick(opt("opt基建用电"), Qt::Key_Left);
    QCOMPARE(state().工业用电标志, 1);

    click(opt("opt100"));
    QTest::keyClick(opt("opt100"), Qt::Key_Right);
    QVERIFY(opt("opt125")->isChecked());
    // Right moves to the next option, while Down goes from index 1 to index 7, the option six
    // places on.
    QTest::keyClick(opt("opt125"), Qt::Key_Down);
    QVERIFY(opt("opt500")->hasFocus());
    QCOMPARE(state().容量标志[7], 1);
    QCOMPARE(state().容量标志[1], -1);
    // The 0.90 limit of 500 kVA is 4000, as it has always been.
    QCOMPARE(state().有功电量界限, (std::array<float, 2>{4000, 21000}));
}

void WindowTest::capacityChoicesSetLimits() {
    choose({"opt100"});
    QCOMPARE(state().有功电量界限, (std::array<float, 2>{0, 5500}));
    choose({"opt200"});
    QCOMPARE(state().有功电量界限, (std::array<float, 2>{16000, 10000}));
    choose({"opt160"});  // keeps the 0.90 limit that 200 kVA left
    QCOMPARE(state().有功电量界限, (std::array<float, 2>{16000, 8000}));
    // A later choice must reset the flag of the earlier one to −1, so that a single capacity is
    // recorded at a time.
    for (int i = 0; i < 12; ++i) QCOMPARE(state().容量标志[size_t(i)], i == 2 ? 1 : -1);
}

void WindowTest::everyCapacityOption_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("limit090");  // -1: the 0.90 limit is left as it was
    QTest::addColumn<float>("limit085");
    // The position in this table is the index of the option's flag in the state, so the rows must
    // stay in the order of the capacities.
    const std::tuple<const char *, float, float> rows[] = {
        {"opt100", -1, 5500},     {"opt125", -1, 6500},     {"opt160", -1, 8000},     {"opt200", 16000, 10000},
        {"opt250", 19000, 12000}, {"opt315", 23000, 14000}, {"opt400", 28000, 17000}, {"opt500", 4000, 21000},
        {"opt630", 43000, 26000}, {"opt800", 52000, 32000}, {"opt1000", 62000, 39000}, {"opt1000以上", 75000, 50000},
    };
    int index = 0;
    for (const auto &[name, at090, at085] : rows)
        QTest::newRow(name) << QString::fromUtf8(name) << index++ << at090 << at085;
}

// Each capacity option records itself alone and sets the limits of its own row.
void WindowTest::everyCapacityOption() {
    QFETCH(QString, option);
    QFETCH(int, index);
    QFETCH(float, limit090);
    QFETCH(float, limit085);
    // opt315 is chosen first to leave 23000 in the 0.90 slot. Rows marked −1 must then still show
    // 23000, whereas a 0 there would mean the limit had been cleared.
    choose({"opt高压计量", "opt315"});  // high-voltage metering: 1000以上 brings no warning
    choose({qPrintable(option)});
    for (int i = 0; i < 12; ++i) QCOMPARE(state().容量标志[size_t(i)], i == index ? 1 : -1);
    QCOMPARE(state().有功电量界限[0], limit090 < 0 ? 23000.0f : limit090);
    QCOMPARE(state().有功电量界限[1], limit085);
    QVERIFY(recorder->boxes.empty());
}

void WindowTest::warningsAfterTheChoice() {
    int seenFlag = 0;
    recorder->onShow = [&](const platform::MessageRequest &) { seenFlag = state().容量标志[11]; };
    choose({"opt1000以上"});
    QCOMPARE(recorder->texts(), QStringList{kWarningB});
    QCOMPARE(recorder->boxes[0].caption, QStringLiteral("提示信息"));
    QCOMPARE(recorder->boxes[0].icon, MsgIcon::Warning);
    QCOMPARE(seenFlag, 1);  // recorded before the box
    choose({"opt低压计量"});
    QCOMPARE(recorder->texts(), (QStringList{kWarningB, kWarningA}));
    QCOMPARE(state().低压计量标志, 1);
    // Neither choosing high-voltage metering nor picking the large capacity under it warns, so the
    // count stays at two.
    choose({"opt高压计量", "opt500", "opt1000以上"});
    QCOMPARE(recorder->boxes.size(), size_t(2));
    // After this the capacity option is already checked, and clicking it changes nothing in the
    // group, yet the warning must come again. It therefore cannot hang on a change of the checked
    // state.
    choose({"opt低压计量", "opt1000以上"});  // the same option again warns again
    QCOMPARE(recorder->texts(), (QStringList{kWarningB, kWarningA, kWarningA, kWarningB}));
}

void WindowTest::checkDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("decimal") << "12.5" << false;
    // The check looks at characters, not at the number as a whole: ASCII digits and points pass in
    // any arrangement. What such a text is worth is settled when the button is pressed.
    QTest::newRow("several points") << "1.2.3" << false;
    QTest::newRow("lone point") << "." << false;
    // An empty box may be left freely; the press is what refuses it.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("minus") << "-5" << true;
    QTest::newRow("trailing blank") << "5 " << true;
    QTest::newRow("comma") << "1,5" << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << true;
}

void WindowTest::checkDigits() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QLineEdit *b = box("txt上次有功读数");
    enter("txt上次有功读数", text);
    tab();
    // The text is never altered, refused or not. After a refusal it is selected in full, so the
    // next typing replaces it.
    QCOMPARE(b->text(), text);
    if (!refused) {
        QVERIFY(recorder->boxes.empty());
        QVERIFY(box("txt上次无功读数")->hasFocus());
        return;
    }
    QCOMPARE(recorder->texts(), QStringList{kNonDigit});
    QCOMPARE(recorder->boxes[0].caption, QStringLiteral("错误"));
    QCOMPARE(recorder->boxes[0].icon, MsgIcon::Warning);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->selectionStart(), 0);
    QCOMPARE(b->selectedText(), text);
}

// The check that puts the focus back must not check the box it takes the focus from, nor
// run again for its own box while its message is up; Qt's own focus moves for a message
// box do not count.
void WindowTest::checkDigitsOncePerLoss() {
    // Filled without focus, so no check runs yet. Tab will move the focus here and the refusal
    // takes it away again; if that loss were checked, the x would bring a second message.
    box("txt上次无功读数")->setText(QStringLiteral("x"));
    recorder->onShow = [this](const platform::MessageRequest &) {
        // Imitates a loss of focus in the middle of the message. sendEvent delivers at once and
        // takes no ownership, so the event can live on the stack.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box("txt上次有功读数"), &out);
    };
    enter("txt上次有功读数", QStringLiteral("a"));
    tab();
    QCOMPARE(recorder->boxes.size(), size_t(1));
    QVERIFY(box("txt上次有功读数")->hasFocus());

    // With the hook gone, the focus reason is the one thing left under test. The box still holds
    // the refused a, so counting this loss would show a second message.
    recorder->onShow = nullptr;
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(box("txt上次有功读数"), &out);
    QCOMPARE(recorder->boxes.size(), size_t(1));
}

// A press on a control whose focus the check takes back does nothing: its release goes to
// the check's message box, so a press that counted would leave the control drawn pressed.
void WindowTest::pressRefusedByTheCheck_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("capacity option") << QStringLiteral("opt1000以上");
    QTest::newRow("user type option") << QStringLiteral("opt基建用电");
    QTest::newRow("calculate button") << QStringLiteral("cmd计算分析");
    QTest::newRow("clear button") << QStringLiteral("cmd清屏");
}

void WindowTest::pressRefusedByTheCheck() {
    QFETCH(QString, control);
    auto *target = window->findChild<QAbstractButton *>(control);
    QVERIFY(target);
    enter("txt上次有功读数", QStringLiteral("a"));
    // Must be a copy, since state() would otherwise be compared with itself.
    const pfaudit::FormState before = state();
    // Press and release are sent apart because the focus moves on the press, and the control has
    // to be examined before a release arrives.
    QTest::mousePress(target, Qt::LeftButton);
    QCOMPARE(recorder->texts(), QStringList{kNonDigit});
    QVERIFY(box("txt上次有功读数")->hasFocus());
    QVERIFY(!target->isDown());
    QVERIFY(!target->isChecked());
    QCOMPARE(state().容量标志, before.容量标志);
    QCOMPARE(state().非工业用电标志, before.非工业用电标志);
    QCOMPARE(box("txt上次有功读数")->text(), QStringLiteral("a"));
    // A late release must not complete a click. For the calculate button it would bring a second
    // message, as five inputs are still empty; for the clear button it would empty the box.
    QTest::mouseRelease(target, Qt::LeftButton);  // as if it had come after the message
    QCOMPARE(recorder->boxes.size(), size_t(1));
    QVERIFY(!target->isChecked());
    QVERIFY(box("txt上次有功读数")->hasFocus());
}

// A choice that shows a warning on its press: the release goes to the warning, and the
// option stays chosen and drawn as chosen, not pressed.
void WindowTest::pressWhoseReleaseTheWarningTakes() {
    OptionButton *above = opt("opt1000以上");
    // The hook runs inside the press, while the warning is up, so the release arrives before the
    // press handler has returned. The option must not be left down afterwards.
    recorder->onShow = [above](const platform::MessageRequest &) { QTest::mouseRelease(above, Qt::LeftButton); };
    QTest::mousePress(above, Qt::LeftButton);
    QCOMPARE(recorder->texts(), QStringList{kWarningB});
    QVERIFY(above->hasFocus());
    QVERIFY(above->isChecked());
    QVERIFY(!above->isDown());
    QCOMPARE(state().容量标志[pfaudit::kAbove1000], 1);
}

// Each row is one press with its expected message, icon, focused box and selection. Rows with two
// mistakes fix the order of the checks: the first empty box wins, active comes before reactive,
// and CT before days.
void WindowTest::inputChecks_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("message");  // empty: the press passes
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("selected");
    const int info = int(MsgIcon::Information), warn = int(MsgIcon::Warning);
    QTest::newRow("all empty") << QStringList{"", "", "", "", "", ""} << "" << kEmpty << info << "txt上次有功读数" << "";
    QTest::newRow("first empty box") << QStringList{"1", "", "2", "3", "1", ""} << "" << kEmpty << info
                                     << "txt上次无功读数" << "";
    QTest::newRow("active before reactive") << QStringList{"100", "9", "99", "5", "1", "1"} << "" << kActive << info
                                            << "txt上次有功读数" << "100";
    QTest::newRow("reactive") << QStringList{"1", "9", "2", "5", "1", "1"} << "" << kReactive << info
                              << "txt上次无功读数" << "9";
    // The value is read up to the second point: 12.5 is above 12.4, so the active readings count
    // as running backwards, and the box still shows what was typed.
    QTest::newRow("12.5.3 reads 12.5") << QStringList{"12.5.3", "0", "12.4", "1", "1", "1"} << "" << kActive << info
                                       << "txt上次有功读数" << "12.5.3";
    QTest::newRow("high equal active") << QStringList{"100", "1", "100", "2", "1", "1"} << "high" << kEqual << info
                                       << "txt上次有功读数" << "100";
    // The readings are compared as Singles. At this size neighbouring Singles lie 8 apart, so both
    // numbers become 100000000 and count as equal although the typed texts differ.
    QTest::newRow("high singles round equal") << QStringList{"100000001", "1", "100000002", "2", "1", "1"} << "high"
                                              << kEqual << info << "txt上次有功读数" << "100000001";
    QTest::newRow("CT before days") << QStringList{"1", "1", "2", "2", "0", "0"} << "" << kCt << warn
                                    << "txt计量表CT倍率" << "0";
    // A point without digits passes the digit check and reads as 0, so the zero check has to catch
    // it.
    QTest::newRow("lone point days") << QStringList{"1", "1", "2", "2", "1", "."} << "" << kDays << warn << "txt运行天数"
                                     << ".";
    QTest::newRow("days 0.00") << QStringList{"1", "1", "2", "2", "7.5", "0.00"} << "" << kDays << warn << "txt运行天数"
                               << "0.00";
    // Equal active readings are refused under high-voltage metering alone. Here the reactive
    // difference of 1 keeps the factor defined as 0, so the press also ends without an arithmetic
    // fault.
    QTest::newRow("low equal active passes") << QStringList{"100", "1", "100", "2", "1", "1"} << "low" << "" << 0 << ""
                                             << "";
    QTest::newRow("no side equal active passes") << QStringList{"100", "1", "100", "2", "1", "1"} << "" << "" << 0
                                                 << "" << "";
    QTest::newRow("days 0.25 passes") << QStringList{"1", "1", "2", "2", "1", "0.25"} << "" << "" << 0 << "" << "";
}

void WindowTest::inputChecks() {
    QFETCH(QStringList, texts);
    QFETCH(QString, side);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, focus);
    QFETCH(QString, selected);
    if (side == QLatin1String("high")) choose({"opt高压计量"});
    if (side == QLatin1String("low")) choose({"opt低压计量"});
    enterAll(texts);
    press();
    if (message.isEmpty()) {
        // Having no box at all shows more than that the checks passed: a fault in the calculation
        // would have raised the system message.
        QVERIFY(recorder->boxes.empty());
        return;
    }
    QCOMPARE(recorder->texts(), QStringList{message});
    QCOMPARE(recorder->boxes[0].caption, QStringLiteral("信息提示"));
    QCOMPARE(int(recorder->boxes[0].icon), icon);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(box(qPrintable(focus))->selectedText(), selected);
    // selectionStart returns −1 when nothing is selected, so it is compared only for a box that
    // has text.
    if (!selected.isEmpty()) QCOMPARE(box(qPrintable(focus))->selectionStart(), 0);
}

void WindowTest::refusedPressKeepsResults() {
    choose({"opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    const QString level = box("txt处理等级")->text();
    QVERIFY(!level.isEmpty());
    const pfaudit::FormState before = state();
    // The zero is found by the input checks, which run before any result is emptied or any state
    // is changed; the results of the first press must therefore stay readable.
    enter("txt运行天数", QStringLiteral("0"));
    press();
    QCOMPARE(recorder->texts().last(), kDays);
    QCOMPARE(box("txt忽略变损Cosφ")->text(), QStringLiteral("0.98"));
    QCOMPARE(box("txt计算变损Cosφ")->text(), QStringLiteral("0.87"));
    QCOMPARE(box("txt处理等级")->text(), level);
    QVERIFY(!analysis()->toPlainText().isEmpty());
    QCOMPARE(state().月有功电量, before.月有功电量);
    QCOMPARE(state().考核标准, before.考核标准);
}

void WindowTest::lowVoltageExample_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    // At 200 kVA the user type decides the standard. The same factors, 98 and 87, miss 0.90 and
    // are shown in red, but meet 0.85 and are shown in black.
    QTest::newRow("industrial 0.90") << "opt工业用电" << 1 << 14 << QColor(255, 0, 0);
    QTest::newRow("commercial 0.85") << "opt商业用电" << -1 << 13 << QColor(0, 0, 0);
}

// A = 100 × 50 + 921 × 15 ÷ 30 = 5460.5 and R = 20 × 50 + 4046 × 15 ÷ 30 = 3023: P 98, Q 87.
void WindowTest::lowVoltageExample() {
    QFETCH(QString, user);
    QFETCH(int, standard);
    QFETCH(int, row);
    QFETCH(QColor, colour);
    choose({qPrintable(user), "opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    QVERIFY(recorder->boxes.empty());
    QCOMPARE(state().考核标准, standard);
    // Metered energy brought to 30 days: 100 × 50 × 30 ÷ 15 = 10000. The losses are kept in their
    // own fields and are not part of it.
    QCOMPARE(state().月有功电量, 10000.0f);
    QCOMPARE(state().变损有功电量, 921.0f);
    QCOMPARE(state().变损无功电量, 4046.0f);
    QCOMPARE(box("txt忽略变损Cosφ")->text(), QStringLiteral("0.98"));
    QCOMPARE(box("txt计算变损Cosφ")->text(), QStringLiteral("0.87"));
    QCOMPARE(box("txt处理等级")->text(), pfaudit::levelOfRow(row));
    QCOMPARE(analysis()->toPlainText(), shown(pfaudit::analysisOfRow(row)));
    QCOMPARE(textColour(analysis()), colour);
    QCOMPARE(textColour(box("txt计算变损Cosφ")), colour);
    QCOMPARE(textColour(box("txt忽略变损Cosφ")), colour);
}

// A low-voltage press first turns the boxes red. The high-voltage press then recolours the
// calculated factor and the analysis in black, but gives the loss-free box a placeholder text and
// leaves its colour alone.
void WindowTest::highVoltageKeepsLossFreeColour() {
    choose({"opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    QCOMPARE(textColour(box("txt忽略变损Cosφ")), QColor(255, 0, 0));
    choose({"opt高压计量"});
    enterAll({"0", "0", "100", "48", "1", "30"});
    press();
    QCOMPARE(box("txt忽略变损Cosφ")->text(), QStringLiteral("无该项数据"));
    QCOMPARE(textColour(box("txt忽略变损Cosφ")), QColor(255, 0, 0));
    QCOMPARE(box("txt计算变损Cosφ")->text(), QStringLiteral("0.90"));
    QCOMPARE(textColour(box("txt计算变损Cosφ")), QColor(0, 0, 0));
    QCOMPARE(textColour(analysis()), QColor(0, 0, 0));
    QCOMPARE(box("txt处理等级")->text(), QStringLiteral("无"));
    // The text of row 2 is a single line, so it needs no conversion of line ends.
    QCOMPARE(analysis()->toPlainText(), pfaudit::analysisOfRow(2));
}

// Only the user type is chosen, as at start. Without a capacity the standard stays 0 and no tree
// is entered, so the press is silent rather than refused.
void WindowTest::pressWithoutChoicesShowsNothing() {
    const QColor before = textColour(box("txt计算变损Cosφ"));
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    QVERIFY(recorder->boxes.empty());
    for (const char *name : kResults) QVERIFY(box(name)->text().isEmpty());
    QVERIFY(analysis()->toPlainText().isEmpty());
    QCOMPARE(state().考核标准, 0);
    QCOMPARE(state().变损有功电量, 0.0f);
    QCOMPARE(state().月有功电量, 10000.0f);  // the verdict computes it on every press
    QCOMPARE(textColour(box("txt计算变损Cosφ")), before);
}

// The two warnings inform and do not prevent: the option stays chosen and the calculation runs.
// With zero losses both factors are 100 ÷ 110.9, shown as 0.90, which leads to row 19.
void WindowTest::above1000LowVoltageIsNotBlocked() {
    choose({"opt1000以上", "opt低压计量"});
    QCOMPARE(recorder->texts(), (QStringList{kWarningB, kWarningA}));
    enterAll({"0", "0", "100", "48", "1", "30"});
    press();
    QCOMPARE(recorder->boxes.size(), size_t(2));
    QCOMPARE(state().考核标准, 1);
    QCOMPARE(state().变损有功电量, 0.0f);  // no losses are tabled above 1000 kVA
    QCOMPARE(box("txt忽略变损Cosφ")->text(), QStringLiteral("0.90"));
    QCOMPARE(box("txt计算变损Cosφ")->text(), QStringLiteral("0.90"));
    QCOMPARE(box("txt处理等级")->text(), pfaudit::levelOfRow(19));
}

void WindowTest::unchangedMetersEndInTheErrorBlock() {
    // Low-voltage metering is needed to get this far, because under high-voltage metering equal
    // active readings are stopped by an input check with a message of its own.
    choose({"opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    QVERIFY(!box("txt处理等级")->text().isEmpty());
    // Taken after a successful press, so that the error block can be seen to empty the results
    // without resetting their colour.
    const QColor colour = textColour(analysis());
    enterAll({"5", "7", "5", "7", "1", "30"});
    press();
    QCOMPARE(recorder->texts(), QStringList{kSystem});
    QCOMPARE(recorder->boxes[0].caption, QStringLiteral("信息提示"));
    QCOMPARE(recorder->boxes[0].icon, MsgIcon::Warning);
    QVERIFY(button("cmd退出")->hasFocus());
    for (const char *name : kResults) QVERIFY(box(name)->text().isEmpty());
    QVERIFY(analysis()->toPlainText().isEmpty());
    QCOMPARE(textColour(analysis()), colour);
    // The energy is written before the division fails, so the 10000 of the first press is already
    // replaced.
    QCOMPARE(state().月有功电量, 0.0f);
}

// Such a number cannot be held as a Single: the press fails before anything is emptied but
// the two power-factor boxes.
void WindowTest::numberBeyondASingleEndsInTheErrorBlock() {
    choose({"opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    const QString level = box("txt处理等级")->text();
    // A 1 with 39 zeros is 1e39, above the Single maximum of about 3.4e38. It consists of digits
    // alone, so the digit check lets it through.
    enter("txt本次有功读数", QStringLiteral("1") + QString(39, QLatin1Char('0')));
    press();
    QCOMPARE(recorder->texts(), QStringList{kSystem});
    QVERIFY(box("txt忽略变损Cosφ")->text().isEmpty());
    QVERIFY(box("txt计算变损Cosφ")->text().isEmpty());
    QCOMPARE(box("txt处理等级")->text(), level);
    QVERIFY(!analysis()->toPlainText().isEmpty());
}

void WindowTest::clearKeepsColoursAndChoices() {
    choose({"opt200", "opt低压计量"});
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    // Clearing empties texts only. The copy shows that choices, standard and losses outlive it,
    // and the second press below relies on that by giving a result without any option being chosen
    // again.
    const pfaudit::FormState before = state();
    click(button("cmd清屏"));
    for (const char *name : kInputs) QVERIFY(box(name)->text().isEmpty());
    for (const char *name : kResults) QVERIFY(box(name)->text().isEmpty());
    QVERIFY(analysis()->toPlainText().isEmpty());
    QVERIFY(box("txt上次有功读数")->hasFocus());
    // The casts bring two widget classes to one pointer type, which the braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(analysis()), static_cast<QWidget *>(box("txt计算变损Cosφ")),
                       static_cast<QWidget *>(box("txt忽略变损Cosφ"))})
        QCOMPARE(textColour(w), QColor(255, 0, 0));
    QCOMPARE(state().低压计量标志, before.低压计量标志);
    QCOMPARE(state().容量标志, before.容量标志);
    QCOMPARE(state().考核标准, before.考核标准);
    QCOMPARE(state().变损无功电量, before.变损无功电量);
    enterAll({"0", "0", "100", "20", "50", "15"});
    press();
    QCOMPARE(box("txt计算变损Cosφ")->text(), QStringLiteral("0.87"));
}

void WindowTest::exitEndsTheProgram() {
    click(button("cmd退出"));
    // Polls with the event loop running, since the window may be destroyed only after the click
    // has returned.
    QTRY_VERIFY(window.isNull());
}

// Creates the QApplication before initTestCase sets up the platform layer on it. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
