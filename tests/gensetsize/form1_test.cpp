// The sizing window driven as a user would, headless, with its report file in a private
// drive folder.
#include "gensetsize/form1.h"
#include "gensetsize/report.h"
#include "platform/application.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"
#include "platform/twips.h"
#include "platform/winpath.h"
#include "tests/gensetsize/fixture.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::testing::MessageRecorder;
using platform::testing::tab;
using platform::testing::typeOver;

namespace {

// The texts are spelled out in full here, so a changed character in a message the window shows
// fails a test.
const QString kMsgPe = u"输入同时运转总装置功率不能超出800kW，请重新输入！"_qs;
const QString kMsgPm = u"输入最大启动电动机功率不能大于150kW，请重新输入！"_qs;
const QString kMsgPePm = u"输入最大启动电动机功率比同时运转总装置功率还大，请重新输入！"_qs;
const QString kMsgLength = u"输入启动电动机配线长度不能长于100m，请重新输入！"_qs;
const QString kMsgPmTiny = u"输入最大启动电动机功率过小，无法计算，请重新输入！"_qs;
// Figures for Pe 100, Pm 16, 50 m and full-voltage starting. 1.2 × 100 gives 120 and the starting
// case gives about 152.07. Since 0.95 × 152.07 = 144.47 still fits under 150, the 150 kW set is
// chosen although 152 is asked for. The line break is "\n" in the label, while resultText itself
// returns a lone "\r".
const QString kDefaultResult = u"    柴油发电机功率，按持续功率选择应≮120 kW， 按启动情况机端残压选择(配电线缆截面10mm2)应≮152 kW 。\n"
                               u"     参照柴油发电机组系列，其额定功率选择为150 kW。"_qs;

// A file that cannot be opened yields the marker "<missing>", so a comparison with an empty
// QByteArray passes for a file that exists and is empty, and fails for one that was never created.
QByteArray fileContent(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

}  // namespace

// Each test works on a new Form1 and a new MessageRecorder made by init, presses the real button,
// then compares the label, the recorded message boxes and the bytes of the report file. The
// temporary folder is shared by the whole run, so cleanup has to remove the report, and init has
// to set the drive variable again for tests that follow one which moved it.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndDefaults();
    void tabOrder();
    void defaultPressWritesTheReport();
    void refusedPress_data();
    void refusedPress();
    void typedMethodOutsideTheList();
    void aboveSeriesEmptiesLabelAndFile();
    void secondPressReplacesTheReport();
    void closingNotice_data();
    void closingNotice();
    void fileThatCannotBeCreated();
    void fileThatCannotBeWritten();

private:
    // Finds a control by object name and type at any depth below the form. A wrong name or a wrong
    // type aborts the run through qFatal, so callers can use the pointer without a check.
    template <typename T>
    T *child(const char16_t *name) {
        T *w = form->findChild<T *>(QString::fromUtf16(name));
        if (!w) qFatal("no control %s", qPrintable(QString::fromUtf16(name)));
        return w;
    }
    // Index 0 is the total load Pe, 1 the largest motor Pm and 2 the cable length in metres. Any
    // other index also gives Text(2).
    QLineEdit *text(int i) { return child<QLineEdit>(i == 0 ? u"Text(0)" : i == 1 ? u"Text(1)" : u"Text(2)"); }
    QLabel *result() { return child<QLabel>(u"Label2(0)"); }
    QComboBox *combo() { return child<QComboBox>(u"Combo1"); }
    void press() { QTest::mouseClick(child<QPushButton>(u"Command1"), Qt::LeftButton); }
    // Worked out anew at each call, so no test holds on to a path from before ELECSUITE_DRIVE_C
    // was changed.
    QString reportFile() const { return platform::nativePath(gensetsize::kReportPath); }

    QTemporaryDir dir;
    QString drive;
    // Goes null by itself when the form is destroyed. closingNotice relies on that to see the
    // deletion, and the delete in cleanup then does nothing instead of freeing the form twice.
    QPointer<gensetsize::Form1> form;
    // Has to exist before the form and outlive it, so that a box raised at any point of the form's
    // life is recorded.
    std::unique_ptr<MessageRecorder> recorder;
};

void Form1Test::initTestCase() {
    platform::initApplication();
    QVERIFY(dir.isValid());
    // Not created beforehand: the first press lays out the drive folder.
    drive = dir.filePath(QStringLiteral("C"));
    qputenv("ELECSUITE_DRIVE_C", drive.toLocal8Bit());
}

void Form1Test::init() {
    // The two tests for files that cannot be created or written point this variable elsewhere, and
    // setting it here keeps them from affecting whichever test runs next.
    qputenv("ELECSUITE_DRIVE_C", drive.toLocal8Bit());
    recorder = std::make_unique<MessageRecorder>();
    form = new gensetsize::Form1;
    form->show();
    // The tests click and move the focus, which needs a window that is really on screen, even on a
    // headless platform.
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

// The form goes first, while the recorder can still catch a box, then the recorder is checked and
// released. Removing the report last means the next test cannot pass on a file left by this one.
void Form1Test::cleanup() {
    delete form;  // deleting does not close: no notice
    QVERIFY(recorder->unexpected.isEmpty());
    recorder.reset();
    QFile::remove(reportFile());
}

void Form1Test::layoutAndDefaults() {
    QCOMPARE(form->objectName(), u"Form1"_qs);
    QCOMPARE(form->windowTitle(), u"Gensetsize V1.0 (2004-11)"_qs);
    QCOMPARE(form->size(), QSize(platform::twips(5730), platform::twips(3570)));
    QVERIFY(form->minimumSize() != form->maximumSize());  // sizable

    auto *frame = child<QGroupBox>(u"Frame1");
    QCOMPARE(frame->title(), u"负荷"_qs);
    QCOMPARE(frame->geometry(), platform::twipsRect(480, 120, 4695, 1695));
    const std::pair<const char16_t *, const char16_t *> captions[] = {{u"Label1(0)", u"同时运转装置功率(kW)："},
                                                                      {u"Label1(1)", u"最大启动电动机功率(kW)："},
                                                                      {u"Label1(3)", u"启动电动机配线长度(m)："},
                                                                      {u"Label1(2)", u"启动方式："}};
    for (const auto &[name, caption] : captions) {
        QCOMPARE(child<QLabel>(name)->text(), QString::fromUtf16(caption));
        // The captions have to be children of the frame, not of the form, because Qt geometry is
        // relative to the parent. The rectangle checked for Text(2) below likewise counts from the
        // frame's corner.
        QCOMPARE(child<QLabel>(name)->parentWidget(), frame);
    }
    QCOMPARE(text(2)->parentWidget(), frame);
    QCOMPARE(text(2)->geometry(), platform::twipsRect(2400, 960, 1815, 375));
    QCOMPARE(combo()->geometry(), platform::twipsRect(2400, 1320, 1815, 300));
    QCOMPARE(result()->geometry(), platform::twipsRect(360, 2040, 5055, 855));
    QVERIFY(result()->wordWrap());
    QCOMPARE(child<QPushButton>(u"Command1")->text(), u"计算"_qs);
    QCOMPARE(child<QPushButton>(u"Command1")->geometry(), platform::twipsRect(2280, 2880, 1095, 495));

    QCOMPARE(text(0)->text(), u"100"_qs);
    QCOMPARE(text(1)->text(), u"16"_qs);
    QCOMPARE(text(2)->text(), u"50"_qs);
    // The mask drops the vertical bits, so the comparison looks at horizontal centring alone.
    QCOMPARE(text(0)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i) items << combo()->itemText(i);
    // The order matters as well as the wording: secondPressReplacesTheReport presses Down once and
    // counts on star-delta following full voltage.
    QCOMPARE(items, (QStringList{u"全压启动"_qs, u"星三角启动"_qs, u"自耦变启动(65%抽头)"_qs, u"软启动"_qs}));
    QCOMPARE(combo()->currentText(), u"全压启动"_qs);
    QVERIFY(combo()->isEditable());
    QVERIFY(result()->text().isEmpty());

    QCOMPARE(form->font().family(), u"仿宋_GB2312"_qs);
    // Child widgets inherit the form's font unless they set their own, so a bold form with labels,
    // boxes and combo that are not bold shows that these override the weight.
    QVERIFY(form->font().bold());
    QCOMPARE(child<QLabel>(u"Label1(0)")->font().family(), u"仿宋_GB2312"_qs);
    QVERIFY(!child<QLabel>(u"Label1(0)")->font().bold());
    QVERIFY(!combo()->font().bold());
    QCOMPARE(text(1)->font().family(), u"宋体"_qs);
    QCOMPARE(text(1)->font().pointSize(), 9);
    QVERIFY(!text(1)->font().bold());
}

void Form1Test::tabOrder() {
    // The first box stands at the end again to prove that the focus wraps round after the button.
    // The loop starts at 1 because setFocus has already dealt with index 0.
    QWidget *expected[] = {text(0), text(1), text(2), combo(), child<QPushButton>(u"Command1"), text(0)};
    text(0)->setFocus();
    for (size_t i = 1; i < std::size(expected); ++i) {
        tab();
        QWidget *focus = QApplication::focusWidget();
        // The combo's line edit holds the focus for the combo.
        QVERIFY2(focus == expected[i] || focus->parentWidget() == expected[i], qPrintable(QString::number(i)));
    }
}

void Form1Test::defaultPressWritesTheReport() {
    press();
    QVERIFY(recorder->boxes.empty());
    QCOMPARE(result()->text(), kDefaultResult);
    // Compares the whole file byte for byte with the fixture, so encoding and line ends count too.
    QCOMPARE(fileContent(reportFile()), gensetsize::fixture::fileBytes(gensetsize::fixture::defaultReportLines()));
}

void Form1Test::refusedPress_data() {
    QTest::addColumn<QString>("pe");
    QTest::addColumn<QString>("pm");
    QTest::addColumn<QString>("metres");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty Pe") << QString() << u"16"_qs << u"50"_qs << kMsgPe;
    QTest::newRow("Pe above 800") << u"800.5"_qs << u"16"_qs << u"50"_qs << kMsgPe;
    QTest::newRow("Pe beyond double") << u"1e999"_qs << u"16"_qs << u"50"_qs << kMsgPe;
    // Pe is raised to 300 so that 150.01 breaks the 150 kW limit but not the rule that Pm may not
    // exceed Pe. The row with 60 over 50 does the reverse.
    QTest::newRow("Pm 150.01") << u"300"_qs << u"150.01"_qs << u"50"_qs << kMsgPm;
    QTest::newRow("Pm not a number") << u"100"_qs << u"kW"_qs << u"50"_qs << kMsgPm;
    QTest::newRow("Pm above Pe") << u"50"_qs << u"60"_qs << u"50"_qs << kMsgPePm;
    QTest::newRow("length 0") << u"100"_qs << u"16"_qs << u"0"_qs << kMsgLength;
    QTest::newRow("length 100.1") << u"100"_qs << u"16"_qs << u"100.1"_qs << kMsgLength;
    // 4e38 is an ordinary double but lies above the largest single, about 3.4e38, so the length
    // turns infinite when it is narrowed and fails the upper limit.
    QTest::newRow("length beyond single") << u"100"_qs << u"16"_qs << u"4e38"_qs << kMsgLength;
    // 1 / (kp × Sqm) overflows: the press would show and write NaN.
    QTest::newRow("Pm 1e-320") << u"100"_qs << u"1e-320"_qs << u"50"_qs << kMsgPmTiny;
    QTest::newRow("Pm smallest double") << u"100"_qs << u"4.9e-324"_qs << u"50"_qs << kMsgPmTiny;
}

// A good press first fills the label and the file, then a refused one must leave the label as it
// was and the file empty. The old label therefore stays visible although its report is gone.
void Form1Test::refusedPress() {
    QFETCH(QString, pe);
    QFETCH(QString, pm);
    QFETCH(QString, metres);
    QFETCH(QString, message);
    press();  // a result and a report to keep or lose
    QCOMPARE(result()->text(), kDefaultResult);
    typeOver(text(0), pe);
    typeOver(text(1), pm);
    typeOver(text(2), metres);
    // Starts as false so that the test fails if no box appears at all. The callback samples the
    // file while the box is up, which proves that the file is emptied before the message and not
    // after it.
    bool fileEmptyWhileShown = false;
    // The callback holds a reference to a local variable, so no box may be shown once the test
    // function has returned. The same goes for the other onShow callbacks here.
    recorder->onShow = [&](const platform::MessageRequest &) { fileEmptyWhileShown = fileContent(reportFile()).isEmpty(); };
    press();
    QCOMPARE(recorder->texts(), QStringList{message});
    QCOMPARE(recorder->boxes[0].caption, u"Gensetsize"_qs);
    QCOMPARE(recorder->boxes[0].icon, MsgIcon::None);
    QCOMPARE(recorder->boxes[0].buttons, MsgButtons::Ok);
    QVERIFY(fileEmptyWhileShown);
    QCOMPARE(result()->text(), kDefaultResult);  // kept
    QCOMPARE(fileContent(reportFile()), QByteArray());
}

void Form1Test::typedMethodOutsideTheList() {
    press();
    typeOver(combo()->lineEdit(), u"直接启动"_qs);
    // Confirms the premise of the test: the editable combo keeps the typed text instead of falling
    // back on a list entry.
    QCOMPARE(combo()->currentText(), u"直接启动"_qs);
    typeOver(text(0), u"0"_qs);  // refused by the method before the checks
    press();
    QCOMPARE(recorder->texts(),
             QStringList{u"启动方式只能是全压启动、星三角启动、自耦变启动(65%抽头)或软启动，请从列表中选择！"_qs});
    QCOMPARE(recorder->boxes[0].caption, u"Gensetsize"_qs);
    QCOMPARE(result()->text(), kDefaultResult);
    QCOMPARE(fileContent(reportFile()), QByteArray());
}

// Unlike a refused input, a load beyond the series clears the label, and does so before the box is
// shown. For 800 kW the continuous figure is 960, and 0.95 × 960 = 912 is more than the largest
// set of 800.
void Form1Test::aboveSeriesEmptiesLabelAndFile() {
    press();
    typeOver(text(0), u"800"_qs);
    // The marker keeps a callback that never ran from looking like an empty label.
    QString labelWhileShown = u"<not shown>"_qs;
    recorder->onShow = [&](const platform::MessageRequest &) { labelWhileShown = result()->text(); };
    press();
    QCOMPARE(recorder->texts(),
             QStringList{u"      柴油发电机功率，按持续功率选择应≮960 kW， 按启动条件选择应≮705 kW。故，应选择柴油发电机组功率已大于800kW，不能选择！"_qs});
    QCOMPARE(recorder->boxes[0].caption, u"Gensetsize"_qs);
    QCOMPARE(labelWhileShown, QString());
    QCOMPARE(result()->text(), QString());
    QCOMPARE(fileContent(reportFile()), QByteArray());

    // 1.2 × 700 = 840 and 0.95 × 840 = 798, which 800 still covers. The box count stays at the one
    // from the press before.
    typeOver(text(0), u"700"_qs);  // 800 kW is still in the series
    press();
    QCOMPARE(recorder->boxes.size(), size_t(1));
    QVERIFY(result()->text().endsWith(u"其额定功率选择为800 kW。"_qs));
}

// Switching to star-delta lowers the starting figure to 92, so the continuous 120 decides and the
// set drops from 150 to 120. Comparing the complete file shows that the second report overwrites
// the first and is not added to it.
void Form1Test::secondPressReplacesTheReport() {
    press();
    combo()->setFocus();
    QTest::keyClick(combo(), Qt::Key_Down);
    QCOMPARE(combo()->currentText(), u"星三角启动"_qs);
    press();
    QVERIFY(recorder->boxes.empty());
    QCOMPARE(result()->text(),
             u"    柴油发电机功率，按持续功率选择应≮120 kW， 按启动情况(风机型荷载)机端残压选择(配电线缆截面10mm2)应≮92 kW 。\n"
             u"     参照柴油发电机组系列，其额定功率选择为120 kW。"_qs);
    // Builds the expected report from the library functions with inputs written by hand, so the
    // test shows that the window hands over the right load, length and coefficient for the chosen
    // method.
    gensetsize::Inputs star;
    star.Pe = 100;
    star.Pm = 16;
    star.L = gensetsize::lengthKm(50);
    star.kp = 0.3333;
    const auto expected = gensetsize::reportBytes(
        gensetsize::reportLines(star, u"星三角启动"_qs, gensetsize::sizeGenerator(star)));
    QVERIFY(expected);
    QCOMPARE(fileContent(reportFile()), *expected);
}

void Form1Test::closingNotice_data() {
    QTest::addColumn<bool>("pressed");
    QTest::newRow("never pressed") << false;
    QTest::newRow("after a press") << true;
}

void Form1Test::closingNotice() {
    QFETCH(bool, pressed);
    // The folder may not exist yet when this test runs alone, since otherwise a press creates it.
    QDir().mkpath(drive);
    {
        // The inner block closes the file, and so flushes it, before a press opens the same path.
        QFile old(reportFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier report");
    }
    if (pressed) press();
    bool hiddenWhileShown = false;
    // Checks the pointer before using it, so a form already destroyed counts as a failure instead
    // of crashing the callback.
    recorder->onShow = [&](const platform::MessageRequest &) { hiddenWhileShown = form && !form->isVisible(); };
    form->close();
    QCOMPARE(recorder->boxes.size(), size_t(1));
    // The notice names the file only after a press. Without one the path in the sentence is empty,
    // and the earlier report on disk must stay untouched.
    const QString path = pressed ? reportFile() : QString();
    QCOMPARE(recorder->boxes[0].text,
             u"打印输出计算结果至文本文件...文本储存于"_qs + path + u"内，请用Word调出处理。再见！"_qs);
    QCOMPARE(recorder->boxes[0].caption, QString());
    QCOMPARE(recorder->boxes[0].icon, MsgIcon::Information);
    QCOMPARE(recorder->boxes[0].buttons, MsgButtons::Ok);
    QVERIFY(hiddenWhileShown);
    // Qt defers the deletion of a closed window to the event loop, so the test has to keep events
    // running until the pointer goes null.
    QTRY_VERIFY(form.isNull());  // deleted on close
    if (!pressed) QCOMPARE(fileContent(reportFile()), QByteArray("an earlier report"));
}

void Form1Test::fileThatCannotBeCreated() {
    // The drive folder lies under a plain file, so it can be neither found nor made.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Set after init has built the form, which shows that the path is resolved at the press and
    // not when the window is created.
    qputenv("ELECSUITE_DRIVE_C", (blocker + QStringLiteral("/C")).toLocal8Bit());
    press();
    QCOMPARE(recorder->boxes.size(), size_t(1));
    QCOMPARE(recorder->boxes[0].caption, u"Gensetsize"_qs);
    QVERIFY(recorder->boxes[0].text.contains(blocker + u"/C/Gensetsize.doc"_qs));
    QCOMPARE(result()->text(), kDefaultResult);  // the press still shows its result

    typeOver(text(0), QString());  // a refused press tells both
    press();
    // One box from the first press and two from the second. The file message comes before the
    // refusal, so the file is opened before the inputs are checked.
    QCOMPARE(recorder->boxes.size(), size_t(3));
    QCOMPARE(recorder->boxes[1].text, recorder->boxes[0].text);
    QCOMPARE(recorder->boxes[2].text, kMsgPe);
}

void Form1Test::fileThatCannotBeWritten() {
    if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full");
    // The report opens on a device that refuses every write.
    const QString full = dir.filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    // Opening the link succeeds and the failure shows up only when data is written, which takes a
    // different path from the test above. The label must already hold the result when the message
    // appears.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), full + QStringLiteral("/Gensetsize.doc")));
    qputenv("ELECSUITE_DRIVE_C", full.toLocal8Bit());
    QString labelWhileShown;
    recorder->onShow = [&](const platform::MessageRequest &) { labelWhileShown = result()->text(); };
    press();
    QCOMPARE(recorder->boxes.size(), size_t(1));
    QVERIFY(recorder->boxes[0].text.contains(full + u"/Gensetsize.doc"_qs));
    QCOMPARE(labelWhileShown, kDefaultResult);
    // Removes the link itself, not the device it points to.
    QFile::remove(full + QStringLiteral("/Gensetsize.doc"));
}

// Supplies main with a QApplication. Because the Q_OBJECT class is defined in this source file,
// the moc output has to be included after it.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
