// The result table as the view draws it, and its printing, on paper (PDF) and in preview.
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "loadcalc/print/commands.h"
#include "loadcalc/print/loadcalcview.h"
#include "loadcalc/print/mainframe.h"
#include "loadcalc/resulttable.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/print/dc.h"
#include "platform/print/previewpane.h"
#include "platform/print/printdialogs.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/typing.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <optional>

using namespace loadcalc;
using platform::print::LogicalFont;
using platform::print::LogicalRect;
using platform::testing::MessageRecorder;

namespace {

// Records every drawing call in logical units.
class RecordingDC final : public platform::print::DC {
public:
    // Each entry is written out with its coordinates in the order of the calls, such as "rect
    // 30,-50 630,-130", so one list comparison checks both what was drawn and in which sequence.
    QStringList shapes;  // rectangles and lines
    QStringList texts;   // "x,y text" of TextOut
    std::vector<std::pair<LogicalRect, QString>> cells;
    // A font selected back after drawing is recorded too, so a drawing that sets one font and then
    // restores the old one leaves two entries.
    std::vector<LogicalFont> fonts;

    // What can show; everything unless set.
    std::optional<LogicalRect> clip;

    bool IsPrinting() const override { return false; }
    LogicalRect GetClipBox() const override { return clip ? *clip : DC::GetClipBox(); }
    // Returns the font that was current, as a caller needs it to restore the old one afterwards.
    // Before the first call that is a default LogicalFont, which oneGroupDrawing recognises by its
    // height of 0.
    LogicalFont SelectFont(const LogicalFont &font) override {
        fonts.push_back(font);
        const LogicalFont previous = current_;
        current_ = font;
        return previous;
    }
    void TextOut(int x, int y, const QString &text) override { texts << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(text); }
    void Rectangle(int l, int t, int r, int b) override {
        shapes << QStringLiteral("rect %1,%2 %3,%4").arg(l).arg(t).arg(r).arg(b);
    }
    void MoveTo(int x, int y) override { at_ = QPoint(x, y); }
    // A line starts where the last MoveTo or LineTo ended and moves that point on, so joined lines
    // come out with the right start points.
    void LineTo(int x, int y) override {
        shapes << QStringLiteral("line %1,%2 %3,%4").arg(at_.x()).arg(at_.y()).arg(x).arg(y);
        at_ = QPoint(x, y);
    }
    void DrawText(const QString &text, const LogicalRect &r, unsigned format) override {
        // QCOMPARE returns from this function when the format differs. The test is then marked
        // failed and the cell is not recorded, so later counts of cells fall short as well.
        QCOMPARE(format, unsigned(platform::print::DT_CENTER | platform::print::DT_VCENTER | platform::print::DT_SINGLELINE));
        cells.emplace_back(r, text);
    }
    // Finds a table row by the top edge of its cells. Y falls going down the page: row 0 starts at
    // -50 and each row is 20 high, so row 3 is the cells whose top is -110. A row that was not
    // drawn gives an empty list.
    QStringList row(int r) const {
        QStringList out;
        for (const auto &[rect, text] : cells)
            if (rect.top == -50 - r * 20) out << text;
        return out;
    }

private:
    LogicalFont current_;
    QPoint at_;
};

// Stands in for the print dialogs so that no test waits for a user. It installs itself when built
// and puts the former service back when destroyed, so it has to live as a local for as long as the
// test prints.
class AcceptingPrintDialogs final : public platform::print::PrintDialogService {
public:
    AcceptingPrintDialogs() : previous_(platform::print::setPrintDialogService(this)) {}
    ~AcceptingPrintDialogs() override { platform::print::setPrintDialogService(previous_); }
    // Counts the call before answering, so a cancelled dialog is counted as well. pageSetup gives
    // the same answer but leaves the count alone.
    bool print(QPrinter &, QWidget *) override {
        ++shown;
        return accept;
    }
    bool pageSetup(QPrinter &, QWidget *) override { return accept; }
    bool accept = true;
    int shown = 0;

private:
    platform::print::PrintDialogService *previous_;
};

// Runs the external pdftotext tool on a single page, counted from 1, and takes the text from its
// standard output. If the tool does not start, the result is an empty string, and a check that
// expects some text then fails.
QString pdfText(const QString &file, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from the "Pages:" line that pdfinfo prints, dropping the six characters of the
// label. Without such a line, as when the file does not exist, the result is -1, which matches no
// expected count.
int pdfPages(const QString &file) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(20000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

// Drives the real application: each test types into the dialog, calculates, and then looks at what
// the view draws, prints or previews. The private slots run as tests, and init and cleanup give
// each of them a new application and a new message recorder, so no set, printer setting or preview
// carries over.
class LoadcalcViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    QTemporaryDir out;
    std::unique_ptr<MessageRecorder> boxes;
    std::unique_ptr<CLoadcalcApp> app;

    CLoadcalcDlg *dlg() { return app->dialog(); }
    CMainFrame *frame() { return app->mainFrame(); }
    CLoadcalcView *view() { return app->view(); }
    // Actions are found by their object name, which is the command's number in decimal. A command
    // the frame does not have gives null.
    QAction *command(int id) { return frame()->findChild<QAction *>(QString::number(id)); }
    QString messagePane() { return frame()->statusBar()->findChild<QLabel *>(QStringLiteral("messagePane"))->text(); }

    void type(int id, const QString &t) { platform::testing::typeAndLeave(dlg()->item<QLineEdit>(id), t); }
    void click(int id) { QTest::mouseClick(dlg()->item<QPushButton>(id), Qt::LeftButton); }
    // Steps down one entry at a time until the text matches. The wanted voltage must stand at or
    // below the current entry, because the Down key does not wrap round to the top and the loop
    // ends on a match alone.
    void chooseVoltage(const QString &v) {
        QComboBox *combo = dlg()->m_cbVoltage;
        combo->setFocus(Qt::MouseFocusReason);
        while (combo->currentText() != v) QTest::keyClick(combo, Qt::Key_Down);
    }
    // Fills the group that the dialog shows at the moment. The voltage is left as it is, so a test
    // that needs another one chooses it separately.
    void enterGroup(const QString &ps, const QString &kx, const QString &cos) {
        type(IDC_PS, ps);
        type(IDC_KX, kx);
        type(IDC_POWER_FACTOR, cos);
    }
    RecordingDC draw() {
        RecordingDC dc;
        view()->OnDraw(dc);
        return dc;
    }
    // Prints nothing itself: it points the application's shared printer at the file for a later
    // print command. A4 with 10 mm margins leaves 277 mm of height, about 1090 hundredths of an
    // inch, and the tests' page counts rest on that.
    void printToPdf(const QString &file) {
        QPrinter &printer = app->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                          QPageLayout::Millimeter));
    }
    // A set of 60 groups, calculated and shown in the frame: two pages at A4.
    void showLongSet() {
        // Only the first group gets values here, the other 59 keep the defaults. With two heading
        // rows and the totals the table has 63 rows and ends at 50 + 63 x 20 = 1310 units, more
        // than the 1090 of one page.
        type(IDC_GROUP_COUNT, QStringLiteral("60"));
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        click(IDC_PRINT_DETAIL);
        // Key presses and grabs need the frame to be the active window, so the helper waits for
        // it. A failure returns from the helper alone; the calling test goes on but is already
        // marked failed.
        QVERIFY(QTest::qWaitForWindowActive(frame()));
    }

private slots:
    void initTestCase() {
        QVERIFY(runtime.isValid() && out.isValid());
        // Has to be set before the platform is initialised and before an application starts, so
        // that whatever they place in the runtime folder goes into this temporary one.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        platform::initApplication();
        QVERIFY(QDir().mkpath(QStringLiteral("grabs")));
    }

    void init() {
        // The recorder is made before the application, so a message box shown while InitInstance
        // runs is caught too.
        boxes = std::make_unique<MessageRecorder>();
        app = std::make_unique<CLoadcalcApp>();
        QVERIFY(app->InitInstance());
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
    }

    void cleanup() {
        // The application goes first, then deletions still queued are carried out, since no event
        // loop runs here to do it. Only after that is the recorder checked, so a message raised
        // during shutdown also fails the test.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        boxes.reset();
    }

    void startSize() { QCOMPARE(view()->scrollSize(), QSize(100, 100)); }

    void oneGroupDrawing() {
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        click(IDC_CALCULATE);
        const RecordingDC dc = draw();
        // Two heading rows, one group and the totals make 4 rows. The scroll size follows from it:
        // the height is 4 x 20 + 100 = 180, and the width is the 600 of the table with 30 on
        // either side.
        QCOMPARE(view()->m_nRowCount, 4);
        QCOMPARE(view()->scrollSize(), QSize(660, 180));
        QCOMPARE(dc.texts, QStringList{QStringLiteral("230,-10 需用系数法负荷计算结果:")});
        // One line runs under the two heading rows, at -50 - 2 x 20 = -90, and one above the
        // totals, at -110. There is none between groups, so the number of shapes stays at 10
        // however long the set is: one frame, two lines across and seven down.
        QStringList shapes{"rect 30,-50 630,-130", "line 30,-90 630,-90", "line 30,-110 630,-110"};
        for (int i = 1; i <= 7; ++i) shapes << QStringLiteral("line %1,-50 %1,-130").arg(30 + i * 75);
        QCOMPARE(dc.shapes, shapes);
        QCOMPARE(dc.cells.size(), size_t(32));
        const LogicalRect first = dc.cells[0].first;
        QCOMPARE(QList<int>({first.left, first.top, first.right, first.bottom}), QList<int>({30, -50, 105, -70}));
        const LogicalRect last = dc.cells.back().first;
        QCOMPARE(QList<int>({last.left, last.top, last.right, last.bottom}), QList<int>({555, -110, 630, -130}));
        QCOMPARE(dc.row(0).join('|'), QStringLiteral("序号|设备容量|需用系数|功率因数|有功计算|无功计算|视在计算|计算电流"));
        // With Kx and the power factor at 1, the active and apparent load both equal the capacity
        // of 10 and the reactive load is 0. The current is 10 / (root 3 x 0.38) = 15.19.
        QCOMPARE(dc.row(2).join('|'), QStringLiteral("1|10.00|1.00|1.00|10.00|0.00|10.00|15.19"));
        QCOMPARE(dc.row(3).join('|'), QStringLiteral("总计|10.00|---|---|10.00|0.00|10.00|15.19"));
        // The dialog's own font, its pixel height taken as hundredths of an inch, and the
        // previous font selected back.
        QCOMPARE(dc.fonts.size(), size_t(2));
        QCOMPARE(dc.fonts[0].face.family(), dlg()->font().family());
        QCOMPARE(dc.fonts[0].height, QFontInfo(dlg()->font()).pixelSize());
        QCOMPARE(dc.fonts[1].height, 0);
    }

    void ktAndTwoGroups() {
        type(IDC_GROUP_COUNT, QStringLiteral("2"));
        type(IDC_KT, QStringLiteral("0.9"));
        enterGroup(QStringLiteral("12.5"), QStringLiteral("0.8"), QStringLiteral("1"));
        // The dialog holds one group at a time, so the first group's values must be entered before
        // moving on; the same fields then belong to group 2.
        click(IDC_NEXT_GROUP);
        enterGroup(QStringLiteral("25"), QStringLiteral("0.8"), QStringLiteral("1"));
        click(IDC_CALCULATE);
        const RecordingDC dc = draw();
        QCOMPARE(view()->scrollSize(), QSize(660, 200));
        QCOMPARE(dc.row(2)[4], QStringLiteral("10.00"));
        QCOMPARE(dc.row(3)[4], QStringLiteral("20.00"));
        QCOMPARE(dc.row(4)[1], QStringLiteral("37.50"));
        // Kt scales the sum of the loads but not the installed capacity: 12.5 x 0.8 + 25 x 0.8 =
        // 30, times 0.9 gives 27.00, while the capacity stays at 12.5 + 25 = 37.50.
        QCOMPARE(dc.row(4)[4], QStringLiteral("27.00"));
    }

    // The total current follows the indicator of the group the dialog shows.
    void totalCurrentByTheShownGroup() {
        type(IDC_GROUP_COUNT, QStringLiteral("2"));
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        click(IDC_NEXT_GROUP);
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        // Changes group 2 alone; group 1 keeps 0.38. Each group has S = 100 x 0.8 / 0.8 = 100, so
        // the total is 200 whichever group is shown.
        chooseVoltage(QStringLiteral("0.22"));
        click(IDC_CALCULATE);
        QCOMPARE(dlg()->m_nPhase, 1);
        QCOMPARE(draw().row(4)[7], QStringLiteral("909.09"));  // S 200 / 0.22
        click(IDC_PREV_GROUP);
        QCOMPARE(dlg()->m_nPhase, 0);
        QCOMPARE(draw().row(4)[7], QStringLiteral("303.87"));  // S 200 / (root 3 x 0.38)
        // The current in group 2's own row stays at 100 / 0.22 whichever group is shown. Going
        // back one group changed the totals without a new calculation, so the view reads the
        // indicator when it draws.
        QCOMPARE(draw().row(3)[7], QStringLiteral("454.55"));
    }

    // Only the rows in the clip box are written; the frame and the lines are drawn whole,
    // and the totals row shows the whole set's totals.
    void rowsOutsideTheClipBoxAreLeftOut() {
        type(IDC_GROUP_COUNT, QStringLiteral("60"));
        type(IDC_KT, QStringLiteral("0.5"));
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        click(IDC_CALCULATE);
        RecordingDC dc;
        // Row 10 spans -250 to -270 and row 11 spans -270 to -290, so the band cuts both and 2 x 8
        // = 16 cells are expected. Two heading rows come first and groups count from 1, so row 10
        // holds group 9.
        dc.clip = LogicalRect{0, -255, 700, -285};  // a band across rows 10 and 11
        view()->OnDraw(dc);
        QCOMPARE(dc.cells.size(), size_t(16));
        QCOMPARE(dc.row(10)[0], QStringLiteral("9"));
        QCOMPARE(dc.row(11)[0], QStringLiteral("10"));
        QCOMPARE(dc.shapes.size(), 10);
        QCOMPARE(dc.shapes[0], QStringLiteral("rect 30,-50 630,-1310"));
        dc.cells.clear();
        // Starts inside the totals row, which spans -1290 to -1310, and just below the last group.
        // The totals still come to 10 x 0.5 = 5.00, so they cannot be summed from the rows being
        // written.
        dc.clip = LogicalRect{0, -1295, 700, -1400};
        view()->OnDraw(dc);
        QCOMPARE(dc.row(62).join('|'), QStringLiteral("总计|10.00|---|---|5.00|0.00|5.00|7.60"));
        QCOMPARE(dc.cells.size(), size_t(8));
    }

    // The rows written are exactly those whose cells reach into the clip box, wherever its
    // edges fall against the rows' edges, from above the table to below it.
    void rowsWrittenAreThoseInTheClipBox() {
        type(IDC_GROUP_COUNT, QStringLiteral("60"));
        click(IDC_CALCULATE);
        // Turns the recorded cells back into row numbers, one entry per run of cells with the same
        // top. The -1 is added when there are not exactly 8 cells for each row found, so a half
        // written row cannot pass as a match.
        const auto written = [&](const LogicalRect &clip) {
            RecordingDC dc;
            dc.clip = clip;
            view()->OnDraw(dc);
            QList<int> rows;
            for (const auto &[rect, text] : dc.cells)
                if (rows.isEmpty() || rows.back() != (-50 - rect.top) / 20) rows << (-50 - rect.top) / 20;
            if (dc.cells.size() != size_t(rows.size()) * 8) rows << -1;
            return rows;
        };
        // States the rule directly, row by row, to compare the view's answer with. Both edges
        // count as inside: a clip box with top and bottom at -70 takes row 0, which ends there,
        // and row 1, which starts there.
        const auto reaching = [](const LogicalRect &clip) {
            QList<int> rows;
            for (int r = 0; r < 63; ++r)
                if (-50 - r * 20 - 20 <= clip.top && -50 - r * 20 >= clip.bottom) rows << r;
            return rows;
        };
        // The first box uses the limits of int, which would show arithmetic on the edges that
        // overflows. The second is empty and lies above the table, so no row is expected for it.
        QList<LogicalRect> clips{{INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {0, 0, 0, 0}, {0, INT_MAX, 700, -1331}};
        // Moves the top edge one unit at a time from above the table to below its end at -1310, so
        // each position against a row's edge occurs. The heights 19, 20 and 21 lie around the row
        // height, where a row too many or too few would show.
        for (int top = 20; top >= -1420; --top)
            for (const int height : {0, 1, 19, 20, 21, 45}) clips << LogicalRect{0, top, 700, top - height};
        for (const LogicalRect &clip : clips)
            QVERIFY2(written(clip) == reaching(clip), qPrintable(QStringLiteral("clip %1 to %2").arg(clip.top).arg(clip.bottom)));
        // Checks the rule itself: the unlimited box must give all 63 rows, so the comparisons
        // above cannot pass merely because both sides are empty.
        QCOMPARE(reaching(clips[0]).size(), 63);
    }

    void nothingWithoutTheDialog() {
        QPrinter printer;
        // A view made with nothing but a source for its printer has no dialog to take a set or a
        // font from. OnDraw must then leave the device context untouched, down to the font.
        CLoadcalcView alone([&printer]() -> QPrinter & { return printer; });
        RecordingDC dc;
        alone.OnDraw(dc);
        QVERIFY(dc.shapes.isEmpty() && dc.texts.isEmpty() && dc.fonts.empty());
    }

    void frameShowsTheTable() {
        showLongSet();
        QVERIFY(frame()->isMaximized());
        QTRY_COMPARE(view()->scrollSize(), QSize(660, 63 * 20 + 100));
        // The table is longer than the window: the view scrolls.
        QTRY_VERIFY(view()->verticalScrollBar()->isVisible());
        // Converts the height of 63 x 20 + 100 = 1360 hundredths of an inch to pixels, rounding to
        // the nearest: at 96 dots per inch that is 1305.6, so 1306. The scroll bar ends where the
        // last part of it fills the viewport.
        const int full = (1360 * view()->logicalDpiY() + 50) / 100;
        QCOMPARE(view()->verticalScrollBar()->maximum(), full - view()->viewport()->height());
        QVERIFY(frame()->grab().save(QStringLiteral("grabs/loadcalc-frame.png")));
    }

    void printsTwoPagesToPdf() {
        AcceptingPrintDialogs dialogs;
        const QString file = out.filePath(QStringLiteral("table.pdf"));
        printToPdf(file);
        showLongSet();
        QPrinter &printer = app->printer();
        QCOMPARE(pageCount(63, 20, printer.logicalDpiY(), printer.height()), std::optional<int>(2));
        QTest::keyClick(frame(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(dialogs.shown, 1);
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(pdfPages(file), 2);
        // QFile::copy does not overwrite, so a PDF left by an earlier run has to be removed first.
        QFile::remove(QStringLiteral("grabs/loadcalc-table.pdf"));
        QFile::copy(file, QStringLiteral("grabs/loadcalc-table.pdf"));
        const QString first = pdfText(file, 1), second = pdfText(file, 2);
        QVERIFY2(first.contains(QStringLiteral("需用系数法负荷计算结果:")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("序号")));
        QVERIFY(!first.contains(QStringLiteral("总计")));
        QVERIFY2(second.contains(QStringLiteral("总计")), qPrintable(second));
        // Group 60 was never filled in, so its row shows the default capacity 0.00 and Kx 1.00.
        // Finding it on page 2 together with the totals shows that the rows carry on across the
        // page break.
        QVERIFY2(second.contains(QRegularExpression(QStringLiteral("\\b60 +0\\.00 +1\\.00"))), qPrintable(second));
        QVERIFY(!second.contains(QStringLiteral("需用系数法负荷计算结果")));
    }

    void cancelledPrintDialogPrintsNothing() {
        AcceptingPrintDialogs dialogs;
        dialogs.accept = false;
        const QString file = out.filePath(QStringLiteral("cancelled.pdf"));
        printToPdf(file);
        showLongSet();
        command(ID_FILE_PRINT)->trigger();
        QCOMPARE(dialogs.shown, 1);
        QVERIFY(!QFile::exists(file));
        QVERIFY(boxes->boxes.empty());
    }

    void pageWithoutABandIsRefused() {
        AcceptingPrintDialogs dialogs;
        const QString file = out.filePath(QStringLiteral("tiny.pdf"));
        printToPdf(file);
        app->printer().setResolution(600);
        // Replaces the A4 page with one 16 mm high: at 600 dots per inch that is 16 / 25.4 x 600,
        // about 378 pixels, and not enough for a page of the table. Print and preview must each
        // show the message and go no further.
        app->printer().setPageLayout(QPageLayout(QPageSize(QSizeF(60, 16), QPageSize::Millimeter), QPageLayout::Portrait,
                                                 QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QVERIFY(app->printer().height() <= 400);
        showLongSet();
        command(ID_FILE_PRINT)->trigger();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("打印机的可打印区域太小，无法打印。")});
        QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
        QVERIFY(!QFile::exists(file));
        command(ID_FILE_PRINT_PREVIEW)->trigger();
        QCOMPARE(boxes->boxes.size(), size_t(2));
        QVERIFY(!view()->preview());
    }

    void printerThatCannotStartIsReported() {
        AcceptingPrintDialogs dialogs;
        // The folder does not exist, so the printer cannot open its output. The dialog is accepted
        // first, which means the message comes from starting the job and not from a cancelled
        // dialog.
        printToPdf(out.filePath(QStringLiteral("no/such/folder/table.pdf")));
        showLongSet();
        command(ID_FILE_PRINT)->trigger();
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("无法开始打印作业。")});
    }

    void previewInsideTheFrame() {
        printToPdf(out.filePath(QStringLiteral("preview.pdf")));
        showLongSet();
        command(ID_FILE_PRINT_PREVIEW)->trigger();
        platform::print::PreviewPane *pane = view()->preview();
        QVERIFY(pane);
        QCOMPARE(frame()->centralWidget()->findChild<platform::print::PreviewPane *>(), pane);
        QVERIFY(pane->isVisible());
        // The pane takes the view's place in the frame while the view is only hidden, so closing
        // the preview can show it again.
        QVERIFY(!view()->isVisible());
        QTRY_COMPARE(pane->pageCount(), 2);
        QTRY_COMPARE(messagePane(), QStringLiteral("第 1 页"));
        QVERIFY(frame()->grab().save(QStringLiteral("grabs/loadcalc-preview.png")));
        auto *next = pane->findChild<QPushButton *>(QStringLiteral("next"));
        auto *prev = pane->findChild<QPushButton *>(QStringLiteral("prev"));
        QVERIFY(next->isEnabled() && !prev->isEnabled());
        next->click();
        QCOMPARE(messagePane(), QStringLiteral("第 2 页"));
        QVERIFY(!next->isEnabled() && prev->isEnabled());
        pane->findChild<QPushButton *>(QStringLiteral("twoPages"))->click();
        // The button for two pages was pressed while page 2 was shown. One step back then brings
        // up both pages as a pair, which the message pane reports as 1-2.
        prev->click();
        QCOMPARE(messagePane(), QStringLiteral("第 1-2 页"));

        // Closing the frame keeps the preview for the next time.
        frame()->close();
        QVERIFY(QTest::qWaitForWindowActive(dlg()));
        QVERIFY(!frame()->isVisible());
        // 150 groups make 153 rows ending at 50 + 153 x 20 = 3110 units, which takes three pages
        // of about 1090. The pane that was kept must count its pages again for the new set.
        type(IDC_GROUP_COUNT, QStringLiteral("150"));
        click(IDC_PRINT_DETAIL);
        QVERIFY(frame()->isVisible());
        QCOMPARE(view()->preview(), pane);
        QVERIFY(pane->isVisible());
        QTRY_COMPARE(pane->pageCount(), 3);  // the set as it is now

        pane->findChild<QPushButton *>(QStringLiteral("close"))->click();
        // Carries out a deletion the pane may have queued for itself when it closed, as no event
        // loop is running. The pointer pane is not used after this line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!view()->preview());
        QVERIFY(view()->isVisible());
        QCOMPARE(messagePane(), QStringLiteral("就绪"));
        QVERIFY(boxes->boxes.empty());
    }

    void previewPrintButtonPrints() {
        AcceptingPrintDialogs dialogs;
        const QString file = out.filePath(QStringLiteral("frompreview.pdf"));
        printToPdf(file);
        showLongSet();
        command(ID_FILE_PRINT_PREVIEW)->trigger();
        QVERIFY(view()->preview());
        view()->preview()->findChild<QPushButton *>(QStringLiteral("print"))->click();
        QCOMPARE(dialogs.shown, 1);
        // Printing from the preview closes it before the job is done, and the output is the same
        // two pages that the print command gives.
        QVERIFY(!view()->preview());
        QCOMPARE(pdfPages(file), 2);
    }

    void printSetupUsesTheSharedPrinter() {
        AcceptingPrintDialogs dialogs;
        showLongSet();
        command(ID_FILE_PRINT_SETUP)->trigger();
        QVERIFY(boxes->boxes.empty());
    }
};

// Supplies main, which creates the QApplication and runs the slots in the order of their
// declaration. The .moc file has to be included because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(LoadcalcViewTest)
#include "loadcalcview_test.moc"
