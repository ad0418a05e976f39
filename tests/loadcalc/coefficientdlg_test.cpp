// The coefficient library dialog, opened from the main dialog and driven as a user drives
// it, over a library file in a temporary drive C:.
#include "dialogdriver.h"
#include "loadcalc/dialogs/coefficientdlg.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/dialogs/coefficientdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/gbk.h"
#include "platform/testing/msgrecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace loadcalc;
using dialogdriver::type;
using dialogdriver::typeAndLeave;
using platform::testing::MessageRecorder;

namespace {

// The quotation marks are part of the text the dialog shows, so they have to stay in the string
// for the comparisons to match.
const QString kRangeMessage = QStringLiteral("“请填入一个在0.1和1之间的数字。”");

// The conversion result is dereferenced unchecked, so the text passed in must be something GBK can
// represent.
QByteArray gbk(const QString &text) { return *platform::toGbk(text); }

// Three rows as the program writes them.
const QString kLibrary = QStringLiteral("冷加工机床    0.16-0.2    0.50\r\n"
                                        "电焊机    0.35    0.35\r\n"
                                        "通风机    0.7-0.8    0.80\r\n");

QLineEdit *edit(CCoefficientDlg &d, int id) { return d.item<QLineEdit>(id); }
QString text(CCoefficientDlg &d, int id) { return edit(d, id)->text(); }
// The order is name, demand factor, power factor, as in rowTexts. The power factor looks different
// in the two: a list row keeps the file's "0.50", while the field shows the number behind it as
// "0.5".
QStringList fields(CCoefficientDlg &d) {
    return {text(d, IDC_GROUP_NAME), text(d, IDC_DEMAND_TEXT), text(d, IDC_LIBRARY_COS)};
}
void click(CCoefficientDlg &d, int id) { QTest::mouseClick(d.item<QPushButton>(id), Qt::LeftButton); }
// visualItemRect answers in viewport coordinates, so the click has to go to the viewport and not
// to the tree widget itself. The row must exist and be scrolled into view.
void clickRow(CCoefficientDlg &d, int row) {
    const QRect r = d.m_list->visualItemRect(d.m_list->topLevelItem(row));
    QTest::mouseClick(d.m_list->viewport(), Qt::LeftButton, {}, r.center());
}
// Aims five pixels above the bottom edge of the viewport. That point is beside the rows as long as
// they do not fill the list, which holds for the few rows these tests use.
void clickBesideTheRows(CCoefficientDlg &d) {
    QTest::mouseClick(d.m_list->viewport(), Qt::LeftButton, {}, QPoint(10, d.m_list->viewport()->height() - 5));
}
QStringList rowTexts(CCoefficientDlg &d) {
    QStringList all;
    for (const CoefficientRow &r : d.rows()) all << r.name + u'|' + r.demandFactor + u'|' + r.powerFactor;
    return all;
}
// "加入 删除 替换 ↑ ↓" as enabled (1) or not (0).
QString buttons(CCoefficientDlg &d) {
    // For example, "11101" is the first of several rows (it cannot go up), "11110" the last,
    // "11100" the sole row, and "10000" no selection, where adding is all that is left.
    QString s;
    for (int id : {IDC_ADD_ROW, IDC_DELETE_ROW, IDC_REPLACE_ROW, IDC_ROW_UP, IDC_ROW_DOWN})
        s += d.GetDlgItem(id)->isEnabled() ? u'1' : u'0';
    return s;
}

}  // namespace

// Every test starts from a library of three rows and a main dialog holding known factors. run()
// opens the coefficient dialog for the scenario and returns once it has closed, so checks on the
// dialog belong inside the scenario, and checks on the file and the main fields that OK fills
// belong after it. The recorder holds the message boxes raised along the way.
class CoefficientDlgTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *main = nullptr;
    // Exists before the main dialog is created and is deleted after it, so the dialog's whole life
    // falls within the recorder's.
    MessageRecorder *boxes = nullptr;
    // One folder serves the whole suite. Tests change, remove or replace the library in it, and
    // init() puts it back.
    QTemporaryDir folders;

    // startSuite maps drive C: to the subfolder "c", so this is the file the program reaches as
    // C:\Kta40\Datcom\Xyglsj.dat.
    QString libraryFile() const { return folders.filePath(QStringLiteral("c/Kta40/Datcom/Xyglsj.dat")); }
    // The folder is made again on each call because unwritableLibrary removes it. A failing
    // QVERIFY leaves this helper but not the test that called it; the failure is still recorded.
    void putLibrary(const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(libraryFile()).absolutePath());
        QFile f(libraryFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker "(none)" keeps a missing file apart from an empty one, which reads as an empty
    // array.
    QByteArray library() const {
        QFile f(libraryFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QString mainText(int id) { return main->item<QLineEdit>(id)->text(); }
    // The click blocks in the dialog's modal loop while the scenario runs from a timer. A QVERIFY
    // or QCOMPARE that fails inside the scenario returns from the lambda alone: run() still yields
    // true, and the checks after it are still carried out.
    bool run(const std::function<void(CCoefficientDlg &)> &scenario) {
        return dialogdriver::whileOpen<CCoefficientDlg>(main->item<QPushButton>(IDC_CHOOSE_COEFFICIENT), scenario);
    }

private slots:
    // The drive mapping goes into environment variables, so it is set here, before init() creates
    // the first main dialog.
    void initTestCase() {
        dialogdriver::startSuite(folders);
    }

    // Runs before each test and each data row. The factors 0.9 and 0.85 match nothing that the
    // three rows yield (0.18, 0.35 and 0.75; 0.5, 0.35 and 0.8), so a main field that was
    // overwritten can be told from one left alone.
    void init() {
        putLibrary(gbk(kLibrary));
        boxes = new MessageRecorder;
        main = new CLoadcalcDlg;
        main->Create();
        QVERIFY(QTest::qWaitForWindowActive(main));
        typeAndLeave(main->item<QLineEdit>(IDC_KX), QStringLiteral("0.9"));
        typeAndLeave(main->item<QLineEdit>(IDC_POWER_FACTOR), QStringLiteral("0.85"));
    }

    // A message box the recorder counts as unexpected fails the test here, even if the test itself
    // never looked at the messages.
    void cleanup() {
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        delete main;
        delete boxes;
    }

    void opensWithTheLibrary() {
        QVERIFY(run([](CCoefficientDlg &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("需用系数和功率因数选择"));
            const auto &tpl = coefficientDialogTemplate();
            // The template gives sizes in dialog units; baseUnits() turns them into pixels for the
            // dialog's font, so the expected sizes follow the font in use.
            QCOMPARE(d.size(), platform::dialogs::mapDialogSize(d.baseUnits(), tpl.cx, tpl.cy));
            for (const auto &c : tpl.controls) {
                // Static labels share this one id, so looking them up by id could not tell them
                // apart.
                if (c.id == platform::dialogs::IDC_STATIC) continue;
                QCOMPARE(d.GetDlgItem(c.id)->geometry(),
                         platform::dialogs::mapDialogRect(d.baseUnits(), c.x, c.y, c.cx, c.cy));
            }
            QTreeWidgetItem *header = d.m_list->headerItem();
            QCOMPARE(header->text(0), QStringLiteral("用电设备组名称"));
            QCOMPARE(header->text(1), QStringLiteral("需用系数"));
            QCOMPARE(header->text(2), QStringLiteral("功率因数"));
            const int width = d.m_list->width();
            // Integer division, as in the expected widths of the other two columns: a list 301
            // pixels wide gives 180, 60 and 60, which leaves one pixel over.
            QCOMPARE(d.m_list->columnWidth(0), width * 3 / 5);
            QCOMPARE(d.m_list->columnWidth(1), width / 5);
            QCOMPARE(d.m_list->columnWidth(2), width / 5);
            QCOMPARE(rowTexts(d), (QStringList{"冷加工机床|0.16-0.2|0.50", "电焊机|0.35|0.35", "通风机|0.7-0.8|0.80"}));
            QCOMPARE(d.selectedRow(), 0);
            QCOMPARE(d.m_list->currentItem(), d.m_list->topLevelItem(0));
            // The first row is loaded on opening, without a click. Its power factor has passed
            // through a double, which turns the list's "0.50" into "0.5".
            QCOMPARE(fields(d), (QStringList{"冷加工机床", "0.16-0.2", "0.5"}));
            QCOMPARE(buttons(d), QStringLiteral("11101"));
            QCOMPARE(QApplication::focusWidget(), d.GetDlgItem(platform::dialogs::IDOK));
            // Each row is taller than the glyphs of its text: those of one row keep off the next.
            const QFontMetrics metrics(d.m_list->font());
            for (int i = 0; i < d.m_list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = d.m_list->topLevelItem(i);
                QVERIFY(d.m_list->visualItemRect(row).height() > metrics.boundingRect(row->text(0)).height());
            }
            // The selection stays visible while the list has no focus.
            QCOMPARE(d.m_list->palette().color(QPalette::Inactive, QPalette::Highlight),
                     d.m_list->palette().color(QPalette::Active, QPalette::Highlight));
            dialogdriver::grabIfAsked(&d, QStringLiteral("coefficient-dialog"));
            click(d, platform::dialogs::IDCANCEL);
        }));
        QVERIFY(boxes->boxes.empty());
        // Cancelling leaves the file's bytes and the main dialog's factor alone, although the
        // first row's factors were in the fields.
        QCOMPARE(library(), gbk(kLibrary));
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.9"));
    }

    // The library the program ships opens without a message.
    void opensTheShippedLibrary() {
        QFile shipped(QStringLiteral(ELECSUITE_DATA_DIR "/Kta40/Datcom/Xyglsj.dat"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray bytes = shipped.readAll();
        putLibrary(bytes);
        QVERIFY(run([&](CCoefficientDlg &d) {
            // The expected count comes from parsing the same bytes, so the shipped library may
            // gain or lose rows without a change here.
            QCOMPARE(d.m_list->topLevelItemCount(), static_cast<int>(parseLibrary(platform::fromGbk(bytes)).size()));
            // This is the fifth row. The 0.75 and 0.8 expected after the run are its factors, so
            // reordering the start of the shipped file breaks those two checks.
            clickRow(d, 4);
            dialogdriver::grabIfAsked(&d, QStringLiteral("coefficient-dialog-shipped"));
            click(d, platform::dialogs::IDOK);
        }));
        QVERIFY(boxes->boxes.empty());
        // OK writes the library out again, so equal bytes mean that the shipped file already has
        // the layout the program writes: separators, line ends and two decimals.
        QCOMPARE(library(), bytes);
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.75"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.8"));
    }

    // A click loads the row into the fields; the keyboard moves the selection only, and a
    // click beside the rows selects none.
    void clickLoadsARow() {
        QVERIFY(run([](CCoefficientDlg &d) {
            clickRow(d, 1);
            QCOMPARE(fields(d), (QStringList{"电焊机", "0.35", "0.35"}));
            QCOMPARE(buttons(d), QStringLiteral("11111"));
            QTest::keyClick(d.m_list, Qt::Key_Down);
            // The selection has gone to row 2 while the fields still hold row 1. The two can
            // differ, and later steps must not assume that the fields describe the selected row.
            QCOMPARE(d.selectedRow(), 2);
            QCOMPARE(fields(d), (QStringList{"电焊机", "0.35", "0.35"}));
            clickBesideTheRows(d);
            QCOMPARE(d.selectedRow(), -1);
            QCOMPARE(fields(d), (QStringList{"电焊机", "0.35", "0.35"}));
            QCOMPARE(buttons(d), QStringLiteral("10000"));
        }));
        QVERIFY(boxes->boxes.empty());
    }

    // With no row selected (the bottom one deleted), the list answers the keys as a list
    // control does: Home and the arrow keys select the first row, End the last. A row chosen
    // so is not loaded.
    void keysSelectFromNoSelection_data() {
        // Two rows are left after the deletion, so End is expected at index 1. In "Down, Down" the
        // first key picks row 0 and the second moves on to row 1.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("selected");
        QTest::newRow("home") << "Home" << 0;
        QTest::newRow("end") << "End" << 1;
        QTest::newRow("down") << "Down" << 0;
        QTest::newRow("up") << "Up" << 0;
        QTest::newRow("downDown") << "Down, Down" << 1;
    }
    void keysSelectFromNoSelection() {
        QFETCH(QString, keys);
        QFETCH(int, selected);
        QVERIFY(run([&](CCoefficientDlg &d) {
            clickRow(d, 2);
            click(d, IDC_DELETE_ROW);
            QCOMPARE(d.selectedRow(), -1);
            // Focus is set directly because a click in the list would itself select a row or clear
            // the selection, and the case needs to start from none.
            d.m_list->setFocus(Qt::TabFocusReason);
            // A comma in the text separates key strokes, so "Down, Down" becomes a sequence of two
            // that the loop sends one by one.
            const QKeySequence sequence = QKeySequence::fromString(keys);
            for (int i = 0; i < sequence.count(); ++i) QTest::keyClick(d.m_list, sequence[i].key());
            QCOMPARE(d.selectedRow(), selected);
            // The fields still show the deleted row: neither the deletion nor the keys loaded
            // another one.
            QCOMPARE(fields(d), (QStringList{"通风机", "0.7-0.8", "0.8"}));
        }));
        QVERIFY(boxes->boxes.empty());
    }

    void okHandsBackTheFactors_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("kx");
        QTest::addColumn<QString>("cos");
        // A demand factor written as a range comes back as its middle: (0.16 + 0.2) / 2 = 0.18
        // here, and (0.7 + 0.8) / 2 = 0.75 for the third row. A single number comes back as it is.
        QTest::newRow("range") << 0 << "0.18" << "0.5";
        QTest::newRow("number") << 1 << "0.35" << "0.35";
        QTest::newRow("rangeMean") << 2 << "0.75" << "0.8";
    }
    void okHandsBackTheFactors() {
        QFETCH(int, row);
        QFETCH(QString, kx);
        QFETCH(QString, cos);
        QVERIFY(run([&](CCoefficientDlg &d) {
            clickRow(d, row);
            click(d, platform::dialogs::IDOK);
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(mainText(IDC_KX), kx);
        QCOMPARE(mainText(IDC_POWER_FACTOR), cos);
        // The factors reach the group's data as well as the edit fields. QCOMPARE compares doubles
        // with a tolerance, so a rounding error in the last bits of a mean does not matter.
        QCOMPARE(main->m_groups[0].m_dKx, kx.toDouble());
        QCOMPARE(main->m_groups[0].m_dCos, cos.toDouble());
        QCOMPARE(library(), gbk(kLibrary));  // rewritten, the same bytes
        QVERIFY(boxes->boxes.empty());
    }

    // Every edit of the list reaches the file on OK, in list order, in the file's form;
    // a name with a space in it reads back whole.
    void okRewritesTheEditedLibrary() {
        QVERIFY(run([](CCoefficientDlg &d) {
            clickRow(d, 1);
            type(edit(d, IDC_GROUP_NAME), QStringLiteral("电焊机 大型"));
            typeAndLeave(edit(d, IDC_DEMAND_TEXT), QStringLiteral("0.3-0.4"));
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("0.5"));
            // Replacing writes the fields over row 1 and keeps it selected, so the row added next
            // goes in below it, at index 2. Moving that row up puts the pump at 1 and the welder
            // at 2, and deleting row 0 then shifts both up by one.
            click(d, IDC_REPLACE_ROW);
            QCOMPARE(d.selectedRow(), 1);
            type(edit(d, IDC_GROUP_NAME), QStringLiteral("水泵"));
            typeAndLeave(edit(d, IDC_DEMAND_TEXT), QStringLiteral("0.75"));
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("0.8"));
            click(d, IDC_ADD_ROW);
            QCOMPARE(d.selectedRow(), 2);
            click(d, IDC_ROW_UP);
            QCOMPARE(d.selectedRow(), 1);
            clickRow(d, 0);
            click(d, IDC_DELETE_ROW);
            QCOMPARE(d.selectedRow(), 0);
            QCOMPARE(rowTexts(d), (QStringList{"水泵|0.75|0.80", "电焊机 大型|0.3-0.4|0.50", "通风机|0.7-0.8|0.80"}));
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(library(), gbk(QStringLiteral("水泵    0.75    0.80\r\n"
                                               "电焊机 大型    0.3-0.4    0.50\r\n"
                                               "通风机    0.7-0.8    0.80\r\n")));
        // The fields still held the deleted row's factors.
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.18"));
        // Opens the dialog a second time to read back what was written. The scenario leaves it
        // open, and whileOpen cancels it.
        QVERIFY(run([](CCoefficientDlg &d) {
            QCOMPARE(rowTexts(d), (QStringList{"水泵|0.75|0.80", "电焊机 大型|0.3-0.4|0.50", "通风机|0.7-0.8|0.80"}));
        }));
        QVERIFY(boxes->boxes.empty());
    }

    void addPlacesTheRow_data() {
        // A value of -1 stands for no selection; the new row then goes to the end, index 3.
        // Otherwise it goes directly below the selected row, so 1 gives 2.
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("at");
        QTest::newRow("noneSelected") << -1 << 3;
        QTest::newRow("belowTheSelected") << 1 << 2;
        QTest::newRow("belowTheLast") << 2 << 3;
    }
    void addPlacesTheRow() {
        QFETCH(int, selected);
        QFETCH(int, at);
        QVERIFY(run([&](CCoefficientDlg &d) {
            if (selected < 0) clickBesideTheRows(d);
            else clickRow(d, selected);
            typeAndLeave(edit(d, IDC_GROUP_NAME), QStringLiteral("Pump"));
            typeAndLeave(edit(d, IDC_DEMAND_TEXT), QStringLiteral("0.7"));
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("0.125"));  // an exact half: "%.2f" goes up
            click(d, IDC_ADD_ROW);
            QCOMPARE(d.m_list->topLevelItemCount(), 4);
            QCOMPARE(d.selectedRow(), at);
            // 0.125 has an exact binary form, so it is a true tie between 0.12 and 0.13. Rounding
            // ties to even would give 0.12 and fail here.
            QCOMPARE(rowTexts(d).at(at), QStringLiteral("Pump|0.7|0.13"));
        }));
        QCOMPARE(library(), gbk(kLibrary));  // cancelled
    }

    void deleteAndMoveAtTheEnds() {
        QVERIFY(run([](CCoefficientDlg &d) {
            clickRow(d, 2);
            QCOMPARE(buttons(d), QStringLiteral("11110"));
            // The selection travels with the moved row, which lets the next click on the down
            // button bring the same row back.
            click(d, IDC_ROW_UP);
            QCOMPARE(rowTexts(d), (QStringList{"冷加工机床|0.16-0.2|0.50", "通风机|0.7-0.8|0.80", "电焊机|0.35|0.35"}));
            QCOMPARE(d.selectedRow(), 1);
            click(d, IDC_ROW_DOWN);
            QCOMPARE(d.selectedRow(), 2);
            click(d, IDC_DELETE_ROW);  // the last row: none selected after it
            QCOMPARE(d.selectedRow(), -1);
            QCOMPARE(d.m_list->topLevelItemCount(), 2);
            QCOMPARE(buttons(d), QStringLiteral("10000"));
            clickRow(d, 0);
            QCOMPARE(buttons(d), QStringLiteral("11101"));
            click(d, IDC_DELETE_ROW);  // the row below takes its place
            QCOMPARE(d.selectedRow(), 0);
            // Two rows were left and the upper one is deleted, so the survivor moves to index 0
            // and is selected. With nothing above or below it, both arrow buttons go off.
            QCOMPARE(rowTexts(d), QStringList{"电焊机|0.35|0.35"});
            QCOMPARE(buttons(d), QStringLiteral("11100"));
            click(d, platform::dialogs::IDCANCEL);
        }));
        QCOMPARE(library(), gbk(kLibrary));
        QVERIFY(boxes->boxes.empty());
    }

    // Every reading of the fields checks the power factor until it lies in 0.1..1.
    void powerFactorOutOfRange() {
        QVERIFY(run([&](CCoefficientDlg &d) {
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("0.05"));
            QCOMPARE(boxes->texts(), QStringList{kRangeMessage});
            QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
            // The refused field takes the focus back with its text selected, so the next typing
            // replaces the bad value.
            QCOMPARE(QApplication::focusWidget(), edit(d, IDC_LIBRARY_COS));
            QCOMPARE(edit(d, IDC_LIBRARY_COS)->selectedText(), QStringLiteral("0.05"));
            // Positions 0 and 2 are the add and replace buttons, the two that would put the
            // refused factor into the list.
            QCOMPARE(buttons(d).at(0), u'0');
            QCOMPARE(buttons(d).at(2), u'0');
            QTest::keyClick(edit(d, IDC_LIBRARY_COS), Qt::Key_Return);  // OK stays
            QVERIFY(d.isVisible());
            QCOMPARE(boxes->texts().size(), 2);
            type(edit(d, IDC_GROUP_NAME), QStringLiteral("X"));  // each keystroke reads the fields
            // A lower bound, since the number of readings depends on how the typing is delivered
            // and on the focus changes it causes.
            QVERIFY(boxes->texts().size() >= 3);
            QCOMPARE(QApplication::focusWidget(), edit(d, IDC_LIBRARY_COS));
            // Clears the messages so far, so that the next check counts just the one raised by
            // leaving the field for the list.
            boxes->clear();
            clickRow(d, 2);  // leaving the field brings the message once; the row mends it
            QCOMPARE(boxes->texts(), QStringList{kRangeMessage});
            QCOMPARE(fields(d), (QStringList{"通风机", "0.7-0.8", "0.8"}));
            QCOMPARE(buttons(d), QStringLiteral("11110"));
            click(d, platform::dialogs::IDOK);
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.75"));
    }

    void powerFactorNotANumber() {
        QVERIFY(run([&](CCoefficientDlg &d) {
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("abc"));
            // Text that is no number gets a message of its own, and the range message does not
            // follow it.
            QCOMPARE(boxes->texts(), QStringList{QStringLiteral("请键入一个数。")});
            QCOMPARE(QApplication::focusWidget(), edit(d, IDC_LIBRARY_COS));
        }));
    }

    // The exchange reads the name, the power factor, then the demand factor: a power
    // factor that does not read leaves the demand-factor member as it was, though its field
    // comes first on the window.
    void exchangeOrder() {
        QVERIFY(run([&](CCoefficientDlg &d) {
            edit(d, IDC_LIBRARY_COS)->setText(QStringLiteral("x"));
            edit(d, IDC_GROUP_NAME)->setText(QStringLiteral("New"));
            edit(d, IDC_DEMAND_TEXT)->setText(QStringLiteral("0.9"));
            // Three fields change but two messages come: a change to the power factor is not read
            // at once, while the changes to the name and to the demand factor each read the fields
            // and stumble over "x".
            QCOMPARE(boxes->texts(), QStringList(2, QStringLiteral("请键入一个数。")));
            QCOMPARE(d.m_strName, QStringLiteral("New"));
            QCOMPARE(d.m_strKx, QStringLiteral("0.16-0.2"));
            // The failed conversion leaves the member at the 0.5 loaded from the first row.
            QCOMPARE(d.m_dCos, 0.5);
        }));
    }

    void emptyLibrary() {
        // An empty file is a valid library without rows, so the dialog opens. A missing file is
        // another case, covered by unreadableLibrary.
        putLibrary({});
        QVERIFY(run([&](CCoefficientDlg &d) {
            QCOMPARE(boxes->texts(), QStringList{kRangeMessage});  // the power factor starts at 0
            QCOMPARE(d.m_list->topLevelItemCount(), 0);
            QCOMPARE(text(d, IDC_LIBRARY_COS), QStringLiteral("0"));
            type(edit(d, IDC_GROUP_NAME), QStringLiteral("水泵"));
            QCOMPARE(boxes->texts().size(), 2);
            boxes->clear();
            typeAndLeave(edit(d, IDC_LIBRARY_COS), QStringLiteral("0.8"));
            typeAndLeave(edit(d, IDC_DEMAND_TEXT), QStringLiteral("0.7"));
            QVERIFY(boxes->boxes.empty());
            // Both factors are valid now, but there is no row to delete, replace or move.
            QCOMPARE(buttons(d), QStringLiteral("10000"));
            click(d, IDC_ADD_ROW);
            QCOMPARE(d.selectedRow(), 0);
            click(d, platform::dialogs::IDOK);
        }));
        QCOMPARE(library(), gbk(QStringLiteral("水泵    0.7    0.80\r\n")));
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.7"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.8"));
    }

    // A library that cannot be read: its message, the power factor's as the fields are
    // checked after it, and no dialog; the main dialog and the file stay as they were.
    void unreadableLibrary_data() {
        QTest::addColumn<QByteArray>("content");  // empty: no file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("没有找到 %1。");
        QTest::newRow("notGbk") << QByteArray("a    0.5    0.5\r\n\xff\xfe\r\n")
                                << QStringLiteral("无法读取 %1：它不是 GBK 编码的文本文件。");
    }
    void unreadableLibrary() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // init() has already written a good library, so it is removed first. The "missing" case
        // leaves it at that; the other then writes its own bytes.
        QFile::remove(libraryFile());
        if (!content.isEmpty()) putLibrary(content);
        // The scenario is empty because it is not meant to run: run() returns false when no dialog
        // came up.
        QVERIFY(!run([](CCoefficientDlg &) {}));
        QCOMPARE(boxes->texts(), (QStringList{message.arg(libraryFile()), kRangeMessage}));
        QCOMPARE(library(), content.isEmpty() ? QByteArray("(none)") : content);
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.9"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.85"));
        QVERIFY(main->isActiveWindow());
    }

    // A library that cannot be written: its message, and the chosen factors still reach
    // the main dialog.
    void unwritableLibrary() {
        QVERIFY(run([&](CCoefficientDlg &d) {
            clickRow(d, 2);
            // The folder goes while the dialog is open, after the library has been read, so it is
            // the writing on OK that fails.
            QVERIFY(QDir(QFileInfo(libraryFile()).absolutePath()).removeRecursively());
            click(d, platform::dialogs::IDOK);
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("%1 包含无效的路径。").arg(libraryFile())});
        // The program does not create the missing folder on its own.
        QVERIFY(!QFile::exists(libraryFile()));
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.75"));
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.8"));
    }

    void cancelKeepsTheFile() {
        QVERIFY(run([](CCoefficientDlg &d) {
            // The first row is deleted and the next one moved down, so the list differs from the
            // file by the time Esc cancels. These edits live in the list alone until OK.
            click(d, IDC_DELETE_ROW);
            click(d, IDC_ROW_DOWN);
            QTest::keyClick(d.m_list, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        }));
        QCOMPARE(library(), gbk(kLibrary));
        QCOMPARE(mainText(IDC_KX), QStringLiteral("0.9"));
        QCOMPARE(main->m_groups[0].m_dKx, 0.9);
    }

    // The library's factors pass no check of the main fields.
    void libraryFactorsPastTheMainChecks_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kx");
        QTest::newRow("aboveOne") << "特殊    1.2    0.90" << "1.2";
        // Four spaces separate the columns, so eight in a row enclose an empty demand factor,
        // which is handed back as 0.
        QTest::newRow("empty") << "特殊        0.90" << "0";
        QTest::newRow("notANumber") << "特殊    约0.7    0.90" << "0";
        QTest::newRow("beyondTheDoubleRange") << "特殊    1e999    0.90" << "0";
    }
    void libraryFactorsPastTheMainChecks() {
        QFETCH(QString, line);
        QFETCH(QString, kx);
        putLibrary(gbk(line + QStringLiteral("\r\n")));
        // OK is pressed at once, which works because opening the dialog has already loaded the
        // single row.
        QVERIFY(run([](CCoefficientDlg &d) { click(d, platform::dialogs::IDOK); }));
        QCOMPARE(mainText(IDC_KX), kx);
        QCOMPARE(main->m_groups[0].m_dKx, kx.toDouble());
        QCOMPARE(mainText(IDC_POWER_FACTOR), QStringLiteral("0.9"));
    }

    // A row's power factor beyond the double range loads as 0, which the range check refuses.
    void powerFactorBeyondTheDoubleRange() {
        putLibrary(gbk(QStringLiteral("特殊    0.5    1e999\r\n")));
        QVERIFY(run([&](CCoefficientDlg &d) {
            QCOMPARE(text(d, IDC_LIBRARY_COS), QStringLiteral("0"));
            QCOMPARE(boxes->texts(), QStringList{kRangeMessage});
        }));
    }

    // The fields that go into the file take GBK text on one line only.
    void fieldsTakeGbkTextOnly() {
        QVERIFY(run([](CCoefficientDlg &d) {
            // The power factor is left out: it enters the file as a formatted number and not as
            // the typed text.
            for (int id : {IDC_GROUP_NAME, IDC_DEMAND_TEXT}) {
                QLineEdit *e = edit(d, id);
                type(e, QStringLiteral("焊机"));
                QCOMPARE(e->text(), QStringLiteral("焊机"));
                // The first two characters have no GBK code, and the third text would break a
                // library line in two. A commit is refused as a whole: from "a\nb" not even the
                // "a" gets in.
                for (const QString &refused : {QStringLiteral("😀"), QStringLiteral("™"), QStringLiteral("a\nb")}) {
                    platform::testing::commitText(e, refused);
                    QCOMPARE(e->text(), QStringLiteral("焊机"));
                }
            }
        }));
    }
};

// Generates main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(CoefficientDlgTest)
#include "coefficientdlg_test.moc"
