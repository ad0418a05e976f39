// The Word stand-in: the document a report's member calls build, the calls' order and
// failures, the .docx handed over on release, and the desktop lookup.
#include "platform/dialogs/appmessage.h"
#include "platform/testing/msgrecorder.h"
#include "platform/testing/wordrecorder.h"
#include "platform/word/docx.h"
#include "tests/platform/word_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <map>
#include <stdexcept>

// Readable failures.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace platform::word;
using platform::testing::MessageRecorder;
using platform::testing::WordRecorder;

// Row after row, in the order of oneGroupCells(), so the two lists can be compared directly.
QStringList cellTexts(const TableModel &t) {
    QStringList out;
    for (const CellModel &c : t.cells) out << c.text();
    return out;
}

// The entries of a zip file, by name.
std::map<QString, QByteArray> unzip(const QString &path) {
    // Gives an empty map if the archive cannot be opened or fails libzip's consistency check.
    // Callers fetch entries with at(), which throws for a missing name.
    std::map<QString, QByteArray> out;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) return out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
        zip_file_t *f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // The buffer has the entry's unpacked size and starts without defined contents, so it is
        // kept only if the read filled it completely.
        QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        if (n == static_cast<zip_int64_t>(st.size)) out[QString::fromUtf8(st.name)] = bytes;
    }
    zip_close(archive);
    return out;
}

// The body of document.xml as lines: "p <style> <jc>: text" per paragraph, and per table
// "table <borders>" then one "row: cell | cell" line per row (a cell's paragraphs joined by
// "/", each cell prefixed by its vertical alignment and its paragraphs' alignment).
QStringList bodyOutline(const QByteArray &xml) {
    // Walks the XML once. Start tags reset or fill the variables for the current paragraph, cell
    // and row, and end tags write out the finished line. Comparing these lines leaves out markup
    // that the tests do not care about.
    QStringList out;
    QXmlStreamReader r(xml);
    // Tells a cell's paragraphs, which are gathered into the row, from those of the body, which
    // get a line each.
    int tableDepth = 0;
    QString paragraph, style, jc, vAlign, row, cellText, cellJc;
    int borders = 0;
    bool inTcPr = false;
    while (!r.atEnd()) {
        r.readNext();
        const QStringView name = r.qualifiedName();
        if (r.isStartElement()) {
            if (name == u"w:tbl") {
                ++tableDepth;
                borders = 0;
            } else if (name == u"w:tr") {
                row.clear();
            } else if (name == u"w:tc") {
                cellText.clear();
                // The values set at the start of a cell or paragraph are what holds when the XML
                // names none: top, Normal and left.
                vAlign = u"top"_qs;
                cellJc.clear();
            } else if (name == u"w:tcPr") {
                inTcPr = true;
            } else if (name == u"w:vAlign" && inTcPr) {
                vAlign = r.attributes().value(u"w:val"_qs).toString();
            } else if (tableDepth && r.attributes().value(u"w:val"_qs) == u"single") {
                // Counts each element inside a table with the value single. The count is written
                // out when the border list ends, ahead of the rows.
                ++borders;
            } else if (name == u"w:p") {
                paragraph.clear();
                style = u"Normal"_qs;
                jc = u"left"_qs;
            } else if (name == u"w:pStyle") {
                style = r.attributes().value(u"w:val"_qs).toString();
            } else if (name == u"w:jc") {
                jc = r.attributes().value(u"w:val"_qs).toString();
            } else if (name == u"w:t") {
                // Adds up, because a paragraph's text may be split over several runs.
                paragraph += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (name == u"w:tcPr") {
                inTcPr = false;
            } else if (name == u"w:tblBorders") {
                out << u"table borders %1"_qs.arg(borders);
            } else if (name == u"w:p" && tableDepth) {
                cellText += (cellText.isEmpty() ? u""_qs : u"/"_qs) + paragraph;
                // Each paragraph overwrites this, so the row line shows the alignment of the
                // cell's last paragraph.
                cellJc = jc;
            } else if (name == u"w:p") {
                out << u"p %1 %2: %3"_qs.arg(style, jc, paragraph);
            } else if (name == u"w:tc") {
                // An empty cell still leaves its two alignments and a space, which explains the
                // double spaces in the expected rows.
                row += (row.isEmpty() ? u""_qs : u" | "_qs) + vAlign + u' ' + cellJc + u' ' + cellText;
            } else if (name == u"w:tr") {
                out << u"row: "_qs + row;
            } else if (name == u"w:tbl") {
                --tableDepth;
            }
        }
    }
    // A parse error becomes a line of its own, so the comparison fails and shows the reason.
    if (r.hasError()) out << u"XML error: "_qs + r.errorString();
    return out;
}

// GoogleTest builds a new fixture for each test, so the records of calls, documents and message
// boxes start empty. Applications made in a test are destroyed before the recorders, which
// therefore see the release.
class Word : public testing::Test {
protected:
    WordRecorder word;
    MessageRecorder boxes;
};

TEST_F(Word, ReportBuildsHeadingTableAndNoteInTheCallsOrder) {
    auto app = Application::create();
    ASSERT_TRUE(app);
    wordtest::writeReport(*app);
    EXPECT_TRUE(word.releasedDocuments.empty());  // nothing leaves before the release
    // The release is the point where the document is saved and opened; the checks on files below
    // depend on it.
    app.reset();

    // The complete list is compared, so an extra, missing or reordered call fails.
    EXPECT_EQ(word.members(), wordtest::reportMembers(27));
    // Positions as Word counts them: heading (10 + mark), then a 3 x 9 table of empty cells
    // (9 end-of-cell marks and one end-of-row mark a row), the note after it.
    EXPECT_EQ(word.calls[15].arguments, (QStringList{u"Range(11,11)"_qs, u"3"_qs, u"9"_qs}));
    // The table starts at 11 and takes 3 × (9 + 1) = 30 positions, so the paragraph after it
    // starts at 41.
    EXPECT_EQ(word.calls[23].arguments, QStringList{u"41"_qs});

    ASSERT_EQ(word.releasedDocuments.size(), 1u);
    const DocumentModel &doc = word.releasedDocuments[0].model;
    const std::vector<const Paragraph *> ps = doc.paragraphs();
    // Heading, table and two note paragraphs. paragraphs() leaves the table's cells out and gives
    // three.
    ASSERT_EQ(doc.blocks().size(), 4u);
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0]->text, wordtest::Heading);
    EXPECT_EQ(ps[0]->style, u"Heading1"_qs);
    EXPECT_EQ(ps[0]->alignment, AlignParagraphCenter);
    ASSERT_TRUE(std::holds_alternative<TableModel>(doc.blocks()[1]));
    EXPECT_EQ(ps[1]->text, u"*同时系数为Kt=1.00"_qs);
    EXPECT_EQ(ps[2]->text, u"*计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。"_qs);
    for (const Paragraph *p : {ps[1], ps[2]}) {
        EXPECT_EQ(p->style, NormalStyle);  // the paragraph typed after the heading
        EXPECT_EQ(p->alignment, AlignParagraphLeft);
    }

    // at() throws if there is no table, so a null or stray pointer is not followed.
    const TableModel &t = *doc.tables().at(0);
    EXPECT_EQ(t.rows, 3);
    EXPECT_EQ(t.columns, 9);
    EXPECT_EQ(cellTexts(t), wordtest::oneGroupCells());
    // cell() counts rows and columns from 1, so this is the second column title.
    EXPECT_EQ(t.cell(1, 2).paragraphs.size(), 5u);  // "设\n备\n容\n量\n(kW)" reads downwards
    for (const CellModel &c : t.cells) {
        EXPECT_EQ(c.verticalAlignment, CellAlignVerticalCenter);
        for (const Paragraph &p : c.paragraphs) {
            EXPECT_EQ(p.alignment, AlignParagraphCenter);
            EXPECT_EQ(p.style, NormalStyle);
        }
    }

    const QString path = word.releasedDocuments[0].path;
    // The first free number in an empty folder is 1.
    EXPECT_EQ(path, QDir(word.documents.path()).filePath(u"文档1.docx"_qs));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(word.opened, QStringList{path});
    // A hand-over that works shows no message.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Word, DocxHoldsTheTextsTheTableAndTheHeadingStyle) {
    auto app = Application::create();
    wordtest::writeReport(*app);
    app.reset();
    // Reads the file that was written, not the model, so the packing is covered too.
    const auto parts = unzip(word.releasedDocuments.at(0).path);
    // The parts must carry exactly these names, as the package's content types and relationships
    // refer to them.
    for (const char *part : {"[Content_Types].xml", "_rels/.rels", "word/_rels/document.xml.rels", "word/document.xml",
                             "word/styles.xml"})
        EXPECT_EQ(parts.count(QString::fromLatin1(part)), 1u) << part;

    const QByteArray document = parts.at(u"word/document.xml"_qs);
    EXPECT_TRUE(document.contains(wordtest::Heading.toUtf8()));  // UTF-8, not escaped
    const QStringList outline = bodyOutline(document);
    // Vertical alignment, then paragraph alignment, as bodyOutline() puts them before each cell's
    // text.
    const QString centre = u"center center "_qs;
    // Six borders are the four outer sides and the inner horizontal and vertical lines. Paragraphs
    // within a cell are joined by a slash.
    EXPECT_EQ(outline,
              (QStringList{u"p Heading1 center: 需要系数法负荷计算书"_qs, u"table borders 6"_qs,
                           u"row: "_qs + centre + u"序/号 | "_qs + centre + u"设/备/容/量/(kW) | "_qs + centre +
                               u"需/要/系/数/(Kx) | "_qs + centre + u"功/率/因/数/(Cosφ) | "_qs + centre +
                               u"有/功/负/荷/(kW) | "_qs + centre + u"无/功/负/荷/(kvar) | "_qs + centre +
                               u"视/在/负/荷/(kVA) | "_qs + centre + u"计/算/电/流/(A) | "_qs + centre + u"相/位"_qs,
                           u"row: "_qs + centre + u"1 | "_qs + centre + u"10.00 | "_qs + centre + u"1.00 | "_qs + centre +
                               u"1.00 | "_qs + centre + u"10.00 | "_qs + centre + u"0.00 | "_qs + centre + u"10.00 | "_qs +
                               centre + u"15.19 | "_qs + centre + u"三相"_qs,
                           u"row: "_qs + centre + u"总计 | "_qs + centre + u"10.00 | "_qs + centre + u"--- | "_qs + centre +
                               u"--- | "_qs + centre + u"10.00 | "_qs + centre + u"0.00 | "_qs + centre + u"10.00 | "_qs +
                               centre + u"15.19 | "_qs + centre + u"---"_qs,
                           u"p Normal left: *同时系数为Kt=1.00"_qs,
                           u"p Normal left: *计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。"_qs}));

    const QByteArray styles = parts.at(u"word/styles.xml"_qs);
    // The id is what paragraphs refer to, while the name heading 1 is how Word recognises its
    // built-in heading style.
    EXPECT_TRUE(styles.contains(R"(w:styleId="Heading1"><w:name w:val="heading 1"/>)"));
    EXPECT_TRUE(styles.contains(R"(w:styleId="Normal"><w:name w:val="Normal"/>)"));
}

TEST_F(Word, TextOutsideXmlIsKeptOutOfTheDocument) {
    DocumentModel doc;
    // The literal is split after \x01 because a hex escape takes all the hex digits that follow,
    // and the c would become part of it. XML 1.0 does not allow this control character, so it is
    // dropped.
    doc.insertText(0, u"a\tb\x01" "c&<d>"_qs);
    const QStringList outline = bodyOutline(documentXml(doc));
    // The outline collects only w:t text, so the tab does not show here and is looked for
    // separately below.
    EXPECT_EQ(outline, QStringList{u"p Normal left: abc&<d>"_qs});
    EXPECT_TRUE(documentXml(doc).contains("<w:tab/>"));
}

// A failure injected at a member: the report stops there with that failure, and what was
// written before it is handed over all the same.
struct InjectedFailure {
    const char *member;
    // Counted from 1 among the calls of this member, as the same member may be called many times.
    int occurrence;
    int callsMade;  // up to and with the failing one
    // 0 when the failure comes before a document was added, otherwise 1.
    int documents;
    QStringList outline;  // of document.xml, when a document was written
};

// GoogleTest uses this to name the row in its messages, which would otherwise print the raw bytes
// of the struct.
void PrintTo(const InjectedFailure &f, std::ostream *os) { *os << f.member << " #" << f.occurrence; }

// Reuses the Word fixture with its recorders and adds the parameter to it.
class WordFailures : public Word, public testing::WithParamInterface<InjectedFailure> {};

TEST_P(WordFailures, StopTheReportAndKeepWhatWasWritten) {
    const InjectedFailure &f = GetParam();
    // Set before the application exists, so that even its first call can fail.
    word.failAt(QString::fromLatin1(f.member), AutomationError(0x800A16CA, u"指定名称的项目不存在。"_qs), f.occurrence);
    // Created outside the try block, so it survives the exception and still holds the unfinished
    // document for the release below.
    auto app = Application::create();
    try {
        wordtest::writeReport(*app);
        // Ends the test if the report runs to its end, because the checks below assume a stop.
        FAIL() << "no failure";
    } catch (const AutomationError &e) {
        EXPECT_EQ(e.scode(), 0x800A16CAu);
        EXPECT_EQ(e.description(), u"指定名称的项目不存在。"_qs);
    }
    app.reset();
    // The failing call is recorded too. For Documents.Add these are the first three names, and
    // nothing may follow.
    EXPECT_EQ(word.members(), wordtest::reportMembers(27).mid(0, f.callsMade));
    ASSERT_EQ(static_cast<int>(word.releasedDocuments.size()), f.documents);
    EXPECT_EQ(static_cast<int>(word.opened.size()), f.documents);
    if (f.documents) {
        // Reads the written file again: an interrupted report must still give a package that can
        // be opened.
        EXPECT_EQ(bodyOutline(unzip(word.releasedDocuments[0].path).at(u"word/document.xml"_qs)), f.outline);
    }
}

// Nine empty cells as bodyOutline() prints them. Each ends in a space, which must be kept when
// this is edited.
const QString TopEmptyRow = u"row: top left  | top left  | top left  | top left  | top left  | top left  | top left  | top left  | top left "_qs;
// The same row after the whole table was selected and its paragraphs centred, but before any cell
// was filled.
const QString CentredEmptyRow = u"row: top center  | top center  | top center  | top center  | top center  | top center  | top center  | top center  | top center "_qs;

// One row for each stage of writeReport. The number of calls follows reportMembers():
// Selection.TypeParagraph is the 13th name and Selection.Collapse the 26th. After a failing
// Table.Select the cells are still left-aligned and the paragraph behind the table is empty.
INSTANTIATE_TEST_SUITE_P(
    Members, WordFailures,
    testing::Values(
        InjectedFailure{"Application.Visible", 1, 1, 0, {}},
        InjectedFailure{"Documents.Add", 1, 3, 0, {}},
        InjectedFailure{"Selection.Style", 1, 6, 1, {u"p Normal left: "_qs}},
        InjectedFailure{"Selection.TypeParagraph", 1, 13, 1, {u"p Heading1 center: 需要系数法负荷计算书"_qs}},
        InjectedFailure{"Table.Select", 1, 18, 1,
                        {u"p Heading1 center: 需要系数法负荷计算书"_qs, u"table borders 6"_qs, TopEmptyRow, TopEmptyRow,
                         TopEmptyRow, u"p Normal left: "_qs}},
        InjectedFailure{"Selection.Collapse", 1, 26, 1,
                        {u"p Heading1 center: 需要系数法负荷计算书"_qs, u"table borders 6"_qs, CentredEmptyRow,
                         CentredEmptyRow, CentredEmptyRow, u"p Normal left: *同时系数为Kt=1.00"_qs,
                         u"p Normal left: *计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。"_qs}},
        // The second cell: its vertical alignment is set, its text is not.
        InjectedFailure{"Range.Text", 2, 26 + 8, 1,
                        {u"p Heading1 center: 需要系数法负荷计算书"_qs, u"table borders 6"_qs,
                         u"row: center center 序/号 | center center  | top center  | top center  | top center  | top center  | top center  | top center  | top center "_qs,
                         CentredEmptyRow, CentredEmptyRow, u"p Normal left: *同时系数为Kt=1.00"_qs,
                         u"p Normal left: *计算依据为：《工厂与民用配电设计手册》第二版。P2 公式1-5，1-6，1-7，1-8。"_qs}}),
    [](const testing::TestParamInfo<InjectedFailure> &info) {
        // Test names may hold only letters, digits and underscores, so the dot goes: Range.Text
        // with occurrence 2 becomes RangeText2.
        return QString::fromLatin1(info.param.member).remove(u'.').toStdString() + std::to_string(info.param.occurrence);
    });

TEST_F(Word, AnyOtherFailurePassesThroughAsItIs) {
    // Not an AutomationError, and it hits the third cell. The exception must reach the caller with
    // its own type.
    word.failAt(u"Cell.Range"_qs, std::runtime_error("out of memory"), 3);
    auto app = Application::create();
    EXPECT_THROW(wordtest::writeReport(*app), std::runtime_error);
}

// Failures the stand-in reports itself, as a Chinese-language Word would.
TEST_F(Word, RefusesWhatWordRefuses) {
    // Runs one call and checks both parts of its failure. A description of nullopt means that none
    // was given, which is different from an empty one.
    const auto expectFailure = [](const auto &call, quint32 scode, std::optional<QString> description) {
        try {
            call();
            // ADD_FAILURE goes on with the test, so one call that wrongly succeeds does not hide
            // the results of the others.
            ADD_FAILURE() << "no failure";
        } catch (const AutomationError &e) {
            EXPECT_EQ(e.scode(), scode);
            EXPECT_EQ(e.description(), description);
        }
    };
    auto app = Application::create();
    // There is no selection until a document has been added.
    expectFailure([&] { app->selection(); }, 0x800A1098, u"该命令无效，因为没有打开的文档。"_qs);

    const Document doc = app->documents().add();
    const Selection sel = app->selection();
    // The heading style is known by its Chinese name only.
    expectFailure([&] { sel.setStyle(u"Heading 1"_qs); }, 0x800A16CA, u"指定名称的项目不存在。"_qs);
    expectFailure([&] { sel.paragraphFormat().setAlignment(7); }, 0x800A1200, u"数值超出范围。"_qs);
    expectFailure([&] { sel.collapse(2); }, 0x800A1200, u"数值超出范围。"_qs);
    // Asked before any table is added, so even the first one does not exist.
    expectFailure([&] { doc.tables().item(1); }, 0x800A1745, u"集合所要求的成员不存在。"_qs);
    // Word allows at most 63 columns, so 64 is the first number refused.
    expectFailure([&] { doc.tables().add(sel.range(), 3, 64); }, 0x800A1200, u"数值超出范围。"_qs);
    doc.tables().add(sel.range(), 3, 9);
    const Table table = doc.tables().item(1);
    // The table has 3 rows, and counting starts at 1: row 4 and column 0 each lie just outside.
    expectFailure([&] { table.cell(4, 1); }, 0x800A1745, u"集合所要求的成员不存在。"_qs);
    expectFailure([&] { table.cell(1, 0); }, 0x800A1745, u"集合所要求的成员不存在。"_qs);
    expectFailure([&] { table.cell(1, 1).setVerticalAlignment(2); }, 0x800A1200, u"数值超出范围。"_qs);
    // What this stand-in does not do fails with a status code only.
    table.select();
    // The table is selected at this point, and typing a paragraph over it is not supported.
    // Neither is a table inside a cell, tried next.
    expectFailure([&] { sel.typeParagraph(); }, 0x80004001, std::nullopt);
    expectFailure([&] { doc.tables().add(table.cell(1, 1).range(), 1, 1); }, 0x80004001, std::nullopt);
    auto other = Application::create();
    const Document otherDoc = other->documents().add();
    // The range belongs to the first application's document, so another document must refuse it.
    expectFailure([&] { otherDoc.tables().add(sel.range(), 1, 1); }, 0x80070057, std::nullopt);

    const Selection kept = app->selection();
    // Handles do not keep the application alive. A selection held past this point still exists as
    // an object, but using it fails.
    app.reset();
    expectFailure([&] { kept.end(); }, 0x80010108, std::nullopt);
}

TEST_F(Word, NoWordProcessorIsNoApplication) {
    // Without a program for the document, create() gives nothing. It does so before any call is
    // recorded or file written, so callers must test the result.
    word.wordProcessor.clear();
    EXPECT_FALSE(Application::create());
    EXPECT_TRUE(word.calls.empty());
    EXPECT_TRUE(word.releasedDocuments.empty());
    EXPECT_TRUE(QDir(word.documents.path()).isEmpty());
}

TEST_F(Word, EachReportIsANewFileAndNoneIsOverwritten) {
    const QString first = QDir(word.documents.path()).filePath(u"文档1.docx"_qs);
    {
        // The block closes the file, so its contents are on disk before the reports look for a
        // free name.
        QFile existing(first);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own");
    }
    // The application is destroyed at the end of each pass, so the first report is saved before
    // the second picks its name. Number 1 is taken, which gives 2 and 3.
    for (int press = 0; press < 2; ++press) {
        auto app = Application::create();
        wordtest::writeReport(*app);
    }
    ASSERT_EQ(word.releasedDocuments.size(), 2u);
    EXPECT_EQ(QFileInfo(word.releasedDocuments[0].path).fileName(), u"文档2.docx"_qs);
    EXPECT_EQ(QFileInfo(word.releasedDocuments[1].path).fileName(), u"文档3.docx"_qs);
    QFile existing(first);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "the user's own");
}

TEST_F(Word, AnApplicationNeverShownLeavesNothing) {
    {
        auto app = Application::create();
        // setVisible() is not called here, and that alone makes the difference: the release
        // records the model but writes no file and opens nothing.
        app->documents().add();
        app->selection().insertAfter(u"unseen"_qs);
    }
    ASSERT_EQ(word.releasedDocuments.size(), 1u);
    EXPECT_EQ(word.releasedDocuments[0].model.paragraphs().at(0)->text, u"unseen"_qs);
    EXPECT_TRUE(word.releasedDocuments[0].path.isEmpty());
    EXPECT_TRUE(word.opened.isEmpty());
    EXPECT_TRUE(QDir(word.documents.path()).isEmpty());
}

TEST_F(Word, AFailedHandOverIsReportedWithTheFile) {
    // The message box uses this title as its caption, which is checked below.
    platform::dialogs::setAppTitle(u"负荷计算"_qs);
    // Makes only the opening fail. The file is already saved by then and stays, and the message
    // tells the user where it is.
    word.openSucceeds = false;
    {
        auto app = Application::create();
        wordtest::writeReport(*app);
    }
    const QString path = word.releasedDocuments.at(0).path;
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"Word 文档已保存为 %1，但无法用字处理程序打开它。"_qs.arg(path));
    EXPECT_EQ(boxes.boxes[0].caption, u"负荷计算"_qs);

    // A Documents folder that cannot be made: under a plain file.
    boxes.clear();
    QFile blocker(word.documents.filePath(u"file"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // No folder can be made beneath a plain file, so saving itself fails this time.
    word.documentsPath = blocker.fileName() + u"/Documents"_qs;
    {
        auto app = Application::create();
        wordtest::writeReport(*app);
    }
    ASSERT_EQ(word.releasedDocuments.size(), 2u);
    // The document is still recorded, but with an empty path as no file came of it.
    EXPECT_TRUE(word.releasedDocuments[1].path.isEmpty());
    // Still the one attempt from the first half; a document that was not saved is not opened.
    EXPECT_EQ(word.opened.size(), 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Only the beginning is compared; what follows the colon is left open.
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(u"无法在文件夹 %1 中保存 Word 文档："_qs.arg(word.documentsPath)))
        << boxes.boxes[0].text.toStdString();
}

// Editing the model in places the report does not reach.
TEST(WordModel, SplitsParagraphsAndPlacesTablesAsWordDoes) {
    DocumentModel doc;
    // The result is the number of positions added: 2 + 1 + 2 + 1 + 2 = 8.
    EXPECT_EQ(doc.insertText(0, u"ab\r\ncd\ref"_qs), 8);  // "\r\n" is one break
    ASSERT_EQ(doc.paragraphs().size(), 3u);
    // One more than was inserted, for the mark that ends the last paragraph.
    EXPECT_EQ(doc.length(), 9);
    // A table in the middle of "cd" splits it; the table's cells take the paragraph's style.
    doc.setStyle(4, 4, u"Heading1"_qs);
    // Position 4 lies between c and d: ab and its mark take 0 to 2, and c is at 3. The blocks
    // become ab, c, the table, d and ef.
    const int id = doc.addTable(4, 2, 2);
    ASSERT_GT(id, 0);
    ASSERT_EQ(doc.blocks().size(), 5u);
    EXPECT_EQ(std::get<Paragraph>(doc.blocks()[1]).text, u"c"_qs);
    EXPECT_EQ(std::get<Paragraph>(doc.blocks()[3]).text, u"d"_qs);
    EXPECT_EQ(std::get<Paragraph>(doc.blocks()[3]).style, u"Heading1"_qs);
    EXPECT_EQ(doc.table(id)->cell(2, 2).paragraphs[0].style, u"Heading1"_qs);
    // "ab" 0-2, "c" 3-4, table 5-11 (2 rows of 2 cells + row mark), "d" 11-12.
    EXPECT_EQ(doc.tableSpan(id).start, 5);
    EXPECT_EQ(doc.tableSpan(id).end, 11);
    // Row 1 takes 5 and 6 for its cells and 7 for its row mark, so row 2 starts at 8. An empty
    // cell is one position long, its end mark.
    EXPECT_EQ(doc.cellSpan(id, 2, 1).start, 8);
    EXPECT_EQ(doc.cellSpan(id, 2, 1).end, 9);
    // A row mark can hold no text, so the insertion is refused with -1 and changes nothing.
    EXPECT_EQ(doc.insertText(7, u"x"_qs), -1);  // the end-of-row mark of row 1
    // Gives 1 for the one character added, not the new position.
    EXPECT_EQ(doc.insertText(6, u"x"_qs), 1);   // cell (1, 2)
    EXPECT_EQ(doc.table(id)->cell(1, 2).text(), u"x"_qs);
    EXPECT_EQ(doc.addTable(6, 1, 1), -1);  // no table in a table
    EXPECT_TRUE(doc.replaceText(0, 1, u"A"_qs));
    // The mark of the first paragraph is at 2, inside the range from 1 to 4. The text checked next
    // shows that the refused call left it alone.
    EXPECT_FALSE(doc.replaceText(1, 4, u"A"_qs));  // across a paragraph mark
    EXPECT_EQ(doc.paragraphs()[0]->text, u"Ab"_qs);
    // Ending a paragraph in its middle keeps its style on both halves.
    EXPECT_EQ(doc.typeParagraph(1), 2);
    EXPECT_EQ(doc.paragraphs()[1]->text, u"b"_qs);
}

// The desktop's own lookup, through xdg-mime, on a private set of desktop folders.
TEST(WordDesktop, FindsTheDefaultApplicationForDocx) {
    // No recorder is set up here, so environment() is the real one. The variables lead every
    // lookup into this temporary folder.
    QTemporaryDir home;
    const QString data = home.filePath(u"data"_qs);
    QDir().mkpath(data + u"/applications"_qs);
    setenv("HOME", QFile::encodeName(home.path()).constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_qs)).constData(), 1);
    setenv("XDG_DATA_HOME", QFile::encodeName(data).constData(), 1);
    // Names a folder that does not exist, so applications installed on the machine are not found.
    setenv("XDG_DATA_DIRS", QFile::encodeName(home.filePath(u"none"_qs)).constData(), 1);
    // With no desktop named, xdg-mime uses its generic lookup and not a tool of the running
    // desktop.
    unsetenv("XDG_CURRENT_DESKTOP");
    EXPECT_EQ(environment().defaultApplication(QString::fromLatin1(DocxMimeType)), QString());
    // The same empty result as with the recorder, now reached through the real lookup.
    EXPECT_FALSE(Application::create());

    QFile desktop(data + u"/applications/writer-test.desktop"_qs);
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    // The command true does nothing and succeeds, so no real program would start if it were run.
    desktop.write("[Desktop Entry]\nType=Application\nName=Writer\nExec=true %U\nMimeType=");
    desktop.write(DocxMimeType);
    desktop.write(";\n");
    // Closed before the lookup, because xdg-mime runs as another process and reads the file from
    // disk.
    desktop.close();
    EXPECT_EQ(environment().defaultApplication(QString::fromLatin1(DocxMimeType)), u"writer-test.desktop"_qs);
    EXPECT_TRUE(Application::create());
    // The private configuration folder names no documents folder, so the default under HOME is
    // used.
    EXPECT_EQ(environment().documentsFolder(), home.filePath(u"Documents"_qs));
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);  // the desktop lookup runs a process
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
