// "输出计算文件" pressed on the main dialog: the word processor's member calls, the report
// they build, the failures and their messages, and the released document as LibreOffice
// reads it.
#include "dialogdriver.h"
#include "loadcalc/dialogs/loadcalcdlg.h"
#include "loadcalc/dialogs/loadcalcdlg_template.h"
#include "loadcalc/loadcalcapp.h"
#include "loadcalc/resulttable.h"
#include "platform/application.h"
#include "platform/dialogs/appmessage.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/wordrecorder.h"
#include "tests/platform/word_report.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <variant>

using namespace loadcalc;
using namespace platform::word;
using platform::testing::MessageRecorder;
using platform::testing::WordRecorder;

namespace {

const QStringList kHeadingRow = wordtest::oneGroupCells().mid(0, 9);

QStringList cellTexts(const TableModel &t) {
    QStringList out;
    for (const CellModel &c : t.cells) out << c.text();
    return out;
}

QStringList paragraphTexts(const DocumentModel &doc) {
    QStringList out;
    for (const Paragraph *p : doc.paragraphs()) out << p->text;
    return out;
}

// A failure injected at the nth call of a member.
using Inject = std::function<void(WordRecorder &)>;

}  // namespace

Q_DECLARE_METATYPE(Inject)

class WordReportTest : public QObject {
    Q_OBJECT

    CLoadcalcDlg *dlg = nullptr;
    MessageRecorder *boxes = nullptr;
    WordRecorder *word = nullptr;
    QTemporaryDir folders;  // drive C: and the registry file

    QLineEdit *edit(int id) { return dlg->item<QLineEdit>(id); }
    void type(int id, const QString &t) { dialogdriver::type(edit(id), t); }
    void typeAndLeave(int id, const QString &t) { dialogdriver::typeAndLeave(edit(id), t); }
    void click(int id) { QTest::mouseClick(dlg->item<QPushButton>(id), Qt::LeftButton); }
    // Chooses a voltage with the keyboard and leaves the combo, so the group takes it.
    void chooseVoltage(const QString &v) {
        QComboBox *combo = dlg->m_cbVoltage;
        combo->setFocus(Qt::MouseFocusReason);
        const int target = combo->findText(v);
        while (combo->currentIndex() != target)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        dialogdriver::tab();
    }
    void enterGroup(const QString &ps, const QString &kx, const QString &cos) {
        typeAndLeave(IDC_PS, ps);
        typeAndLeave(IDC_KX, kx);
        typeAndLeave(IDC_POWER_FACTOR, cos);
    }
    void pressReport() { click(IDC_OUTPUT_WORD_FILE); }
    const DocumentModel &report(size_t n = 0) { return word->releasedDocuments.at(n).model; }

private slots:
    void initTestCase() {
        platform::initApplication();
        dialogdriver::useFolders(folders);
        CLoadcalcApp app;  // sets the titles the program's boxes and the word processor's carry
        QCOMPARE(platform::dialogs::appTitle(), QStringLiteral("负荷计算"));
    }

    void init() {
        boxes = new MessageRecorder;
        word = new WordRecorder;
        dlg = new CLoadcalcDlg;
        dlg->Create();
        QVERIFY(QTest::qWaitForWindowActive(dlg));
    }

    void cleanup() {
        QVERIFY2(boxes->unexpected.isEmpty(), qPrintable(boxes->unexpected.join('\n')));
        QVERIFY(!QApplication::overrideCursor());  // the wait cursor ended on every way out
        delete dlg;
        delete word;
        delete boxes;
    }

    // One group: the calls in the report's order, the heading, a 3 x 9 table and the note.
    void oneGroup() {
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        pressReport();
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(edit(IDC_IJS)->text(), QStringLiteral("15.19"));  // calculated first
        QCOMPARE(word->members(), wordtest::reportMembers(27));
        QCOMPARE(word->calls[5].arguments, QStringList{QStringLiteral("标题 1")});
        QCOMPARE(word->calls[15].arguments, (QStringList{QStringLiteral("Range(11,11)"), QStringLiteral("3"), QStringLiteral("9")}));

        QCOMPARE(word->releasedDocuments.size(), size_t(1));  // released when the press ends
        const DocumentModel &doc = report();
        QCOMPARE(doc.blocks().size(), size_t(4));
        QVERIFY(std::holds_alternative<TableModel>(doc.blocks()[1]));
        const Paragraph &heading = *doc.paragraphs().at(0);
        QCOMPARE(heading.text, wordtest::Heading);
        QCOMPARE(heading.style, QStringLiteral("Heading1"));
        QCOMPARE(heading.alignment, AlignParagraphCenter);
        QCOMPARE(paragraphTexts(doc), (QStringList{wordtest::Heading} << wordtest::Note.split(u'\n')));
        const TableModel &t = *doc.tables().at(0);
        QCOMPARE(t.rows, 3);
        QCOMPARE(t.columns, 9);
        QCOMPARE(cellTexts(t), wordtest::oneGroupCells());
        for (const CellModel &c : t.cells) {
            QCOMPARE(c.verticalAlignment, CellAlignVerticalCenter);
            QCOMPARE(c.paragraphs.at(0).alignment, AlignParagraphCenter);
        }
        QCOMPARE(word->opened, QStringList{word->releasedDocuments[0].path});

        // A second press writes a further report into a further document.
        pressReport();
        QCOMPARE(word->releasedDocuments.size(), size_t(2));
        QCOMPARE(word->opened.size(), 2);
        QVERIFY(word->opened[0] != word->opened[1]);
        QCOMPARE(cellTexts(*report(1).tables().at(0)), wordtest::oneGroupCells());
    }

    // Two groups, the first three-phase and the second single-phase and shown: rows follow
    // the groups, the totals take Kt, and the total current is the three-phase one at the
    // dialog's 0.22 kV, where the printed table, by the phase indicator, divides by 0.22 only.
    void severalGroups() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        typeAndLeave(IDC_KT, QStringLiteral("0.9"));
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        click(IDC_NEXT_GROUP);
        chooseVoltage(QStringLiteral("0.22"));
        enterGroup(QStringLiteral("3.5"), QStringLiteral("0.35"), QStringLiteral("0.5"));
        pressReport();
        QVERIFY(boxes->boxes.empty());

        QCOMPARE(word->members(), wordtest::reportMembers(36));
        QCOMPARE(word->calls[15].arguments.mid(1), (QStringList{QStringLiteral("4"), QStringLiteral("9")}));
        const QStringList expected = QStringList(kHeadingRow)
            << QStringList{"1", "100.00", "0.80", "0.80", "80.00", "60.00", "100.00", "151.93", "三相"}
            << QStringList{"2", "3.50", "0.35", "0.50", "1.22", "2.12", "2.45", "11.14", "单相"}
            << QStringList{"总计", "103.50", "---", "---", "73.10", "55.91", "92.03", "241.51", "---"};
        const TableModel &t = *report().tables().at(0);
        QCOMPARE(t.rows, 4);
        QCOMPARE(cellTexts(t), expected);
        // String i sits in row i / 9 + 1, column i % 9 + 1.
        QCOMPARE(t.cell(3, 1).text(), QStringLiteral("2"));
        QCOMPARE(t.cell(3, 9).text(), QStringLiteral("单相"));
        QCOMPARE(t.cell(4, 8).text(), QStringLiteral("241.51"));
        QCOMPARE(paragraphTexts(report()), (QStringList{wordtest::Heading, QStringLiteral("*同时系数为Kt=0.90"),
                                                        wordtest::Note.split(u'\n').at(1)}));

        QCOMPARE(dlg->m_nPhase, 1);
        const auto printed = resultTableRows(dlg->set());
        QCOMPARE(printed.back().at(7), QStringLiteral("418.31"));
    }

    // The phase column and the total current's rule: "三相" only for a voltage text of
    // exactly "0.38"; no group at "0.38" divides the total by U alone.
    void phaseRule_data() {
        QTest::addColumn<bool>("singlePhase");
        QTest::addColumn<bool>("unshownGroup");
        QTest::addColumn<QStringList>("groupRows");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("allSinglePhase") << true << false
                                        << QStringList{"1", "10.00", "1.00", "1.00", "10.00", "0.00", "10.00", "45.45", "单相"}
                                        << QStringList{"总计", "10.00", "---", "---", "10.00", "0.00", "10.00", "45.45", "---"};
        // A group added but never shown has no voltage text: "单相", and no load.
        QTest::newRow("groupWithoutVoltage")
            << false << true
            << QStringList{"1", "10.00", "1.00", "1.00", "10.00", "0.00", "10.00", "15.19", "三相",
                           "2", "0.00", "1.00", "1.00", "0.00", "0.00", "0.00", "0.00", "单相"}
            << QStringList{"总计", "10.00", "---", "---", "10.00", "0.00", "10.00", "15.19", "---"};
    }
    void phaseRule() {
        QFETCH(bool, singlePhase);
        QFETCH(bool, unshownGroup);
        QFETCH(QStringList, groupRows);
        QFETCH(QStringList, totals);
        if (singlePhase) chooseVoltage(QStringLiteral("0.22"));
        if (unshownGroup) typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        pressReport();
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(cellTexts(*report().tables().at(0)), QStringList(kHeadingRow) << groupRows << totals);
    }

    // Sums beyond the double range give no infinity in the document: they report 0.
    void noInfinityReachesTheDocument() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        typeAndLeave(IDC_PS, QStringLiteral("1e308"));
        click(IDC_NEXT_GROUP);
        typeAndLeave(IDC_PS, QStringLiteral("1e308"));
        pressReport();
        QVERIFY(boxes->boxes.empty());
        const QStringList cells = cellTexts(*report().tables().at(0));
        QCOMPARE(cells.mid(27), (QStringList{"总计", "0.00", "---", "---", "0.00", "0.00", "0.00", "0.00", "---"}));
        // The installed capacity itself is a finite number, written out in full.
        QCOMPARE(cells[10], QStringLiteral("100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494688899061249669721172515611590283743140088328307009198146046031271664502933027185697489699588559043338384466165001178426897626212945177628091195786707458122783970171784415105291802893207873272974885715430223118336.00"));
        for (const QString &c : cells) QVERIFY2(!c.contains(QStringLiteral("Inf")) && !c.contains(QStringLiteral("NaN")), qPrintable(c));
    }

    // A field that does not read: the framework's message once, and no report.
    void fieldThatDoesNotRead_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("number") << IDC_PS << QStringLiteral("请键入一个数。");
        QTest::newRow("count") << IDC_GROUP_COUNT << QStringLiteral("请键入一个整数。");
    }
    void fieldThatDoesNotRead() {
        QFETCH(int, field);
        QFETCH(QString, message);
        type(field, QStringLiteral("x"));
        // Pressed without the focus leaving the field, whose own lost-focus reading would
        // bring the message first.
        dlg->item<QPushButton>(IDC_OUTPUT_WORD_FILE)->click();
        QCOMPARE(boxes->texts(), QStringList{message});
        QVERIFY(word->calls.empty());
        QVERIFY(word->releasedDocuments.empty());
        QCOMPARE(QApplication::focusWidget(), edit(field));
    }

    // Each failure ends the report where it happened with its message in the program's box;
    // what was written so far goes to the word processor all the same.
    void failures_data() {
        QTest::addColumn<Inject>("inject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("callsMade");
        QTest::addColumn<QStringList>("paragraphs");  // of the released document; none: no document
        QTest::newRow("noWordProcessor") << Inject([](WordRecorder &w) { w.wordProcessor.clear(); })
                                         << QStringLiteral("Create Word Instance Failed!") << 0 << QStringList();
        // The heading style as a Word without a style of that name rejects it.
        QTest::newRow("withDescription")
            << Inject([](WordRecorder &w) {
                   w.failAt(QStringLiteral("Selection.Style"), AutomationError(0x800A16CA, QStringLiteral("指定名称的项目不存在。")));
               })
            << QStringLiteral("COleDispatchException. SCODE: 800a16ca,Description: \"指定名称的项目不存在。\".") << 6
            << QStringList{QString()};
        QTest::newRow("statusCodeOnly")
            << Inject([](WordRecorder &w) { w.failAt(QStringLiteral("Range.Text"), AutomationError(0x80010108), 5); })
            << QStringLiteral("COleException. SCODE: 80010108.") << 26 + 20 << (QStringList{wordtest::Heading} << wordtest::Note.split(u'\n'));
        QTest::newRow("otherFailure")
            << Inject([](WordRecorder &w) { w.failAt(QStringLiteral("Selection.InsertAfter"), std::runtime_error("out of memory")); })
            << QStringLiteral("Catch All Other ERROR") << 10 << QStringList{QString()};
    }
    void failures() {
        QFETCH(Inject, inject);
        QFETCH(QString, message);
        QFETCH(int, callsMade);
        QFETCH(QStringList, paragraphs);
        inject(*word);
        bool waitCursorWhileBoxUp = true;
        bool releasedBeforeBox = false;
        boxes->onShow = [&](const platform::MessageRequest &) {
            waitCursorWhileBoxUp = QApplication::overrideCursor() != nullptr;
            releasedBeforeBox = word->releasedDocuments.size() == (paragraphs.isEmpty() ? 0u : 1u);
        };
        enterGroup(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1"));
        pressReport();

        QCOMPARE(boxes->texts(), QStringList{message});
        const platform::MessageRequest &box = boxes->boxes.at(0);
        QCOMPARE(box.caption, QStringLiteral("负荷计算"));
        QCOMPARE(box.buttons, platform::MsgButtons::Ok);
        QCOMPARE(box.icon, platform::MsgIcon::Warning);
        QVERIFY(!waitCursorWhileBoxUp);
        QVERIFY(releasedBeforeBox);
        QCOMPARE(word->members(), wordtest::reportMembers(27).mid(0, callsMade));
        if (paragraphs.isEmpty()) {
            QVERIFY(word->releasedDocuments.empty());
            QVERIFY(word->opened.isEmpty());
        } else {
            QCOMPARE(word->releasedDocuments.size(), size_t(1));
            QCOMPARE(paragraphTexts(report()), paragraphs);
            QCOMPARE(word->opened.size(), 1);
        }
        QCOMPARE(edit(IDC_IJS)->text(), QStringLiteral("15.19"));  // the calculation stands
    }

    // A document the word processor cannot open is told in a box of the program's name.
    void handOverFailureNamesTheProgram() {
        word->openSucceeds = false;
        pressReport();
        const QString path = word->releasedDocuments.at(0).path;
        QVERIFY(QFile::exists(path));
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Word 文档已保存为 %1，但无法用字处理程序打开它。").arg(path)});
        QCOMPARE(boxes->boxes[0].caption, QStringLiteral("负荷计算"));
    }

    // The released .docx of a two-group report, converted to text by LibreOffice.
    void officeReadsTheReport() {
        typeAndLeave(IDC_GROUP_COUNT, QStringLiteral("2"));
        enterGroup(QStringLiteral("100"), QStringLiteral("0.8"), QStringLiteral("0.8"));
        click(IDC_NEXT_GROUP);
        chooseVoltage(QStringLiteral("0.22"));
        enterGroup(QStringLiteral("3.5"), QStringLiteral("0.35"), QStringLiteral("0.5"));
        pressReport();
        QVERIFY(boxes->boxes.empty());
        const QString docx = word->releasedDocuments.at(0).path;

        QTemporaryDir work;
        QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("home"))));
        QProcess soffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
        soffice.setProcessEnvironment(env);
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        soffice.start(QStringLiteral("soffice"),
                      {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + work.filePath(QStringLiteral("profile")),
                       QStringLiteral("--convert-to"), QStringLiteral("txt:Text"), QStringLiteral("--outdir"),
                       work.filePath(QStringLiteral("out")), docx});
        QVERIFY2(soffice.waitForFinished(180000), qPrintable(soffice.errorString()));
        QCOMPARE(soffice.exitCode(), 0);
        QFile out(work.filePath(QStringLiteral("out/") + QFileInfo(docx).completeBaseName() + QStringLiteral(".txt")));
        QVERIFY2(out.open(QIODevice::ReadOnly), soffice.readAll().constData());
        QString text = QString::fromUtf8(out.readAll());
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        QStringList lines = text.split(u'\n');
        for (QString &l : lines) l = l.trimmed();
        lines.removeAll(QString());

        QStringList expected{QStringLiteral("需要系数法负荷计算书")};
        for (const QString &cell : kHeadingRow) expected << cell.split(u'\n');
        expected << QStringList{"1", "100.00", "0.80", "0.80", "80.00", "60.00", "100.00", "151.93", "三相"}
                 << QStringList{"2", "3.50", "0.35", "0.50", "1.22", "2.12", "2.45", "11.14", "单相"}
                 << QStringList{"总计", "103.50", "---", "---", "81.22", "62.12", "102.25", "268.34", "---"}
                 << QStringLiteral("*同时系数为Kt=1.00")
                 << QStringLiteral("*计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。");
        QCOMPARE(lines, expected);
    }
};

QTEST_MAIN(WordReportTest)
#include "wordreport_test.moc"
