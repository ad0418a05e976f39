// The released .docx as a word processor reads it: LibreOffice converts it, and the text,
// the heading's style and the table come back.
#include "platform/testing/wordrecorder.h"
#include "tests/platform/word_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Stands in the global namespace beside QString, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using platform::testing::WordRecorder;

// Writes the report once for the suite and lets each test convert the same bytes to the format it
// needs.
class Office : public testing::Test {
protected:
    static void SetUpTestSuite() {
        WordRecorder word;
        {
            // The block ends the application's life, and this release is what writes the .docx.
            // The recorder outlives it, so the path can be read from it afterwards.
            auto app = platform::word::Application::create();
            wordtest::writeReport(*app);
        }
        docx = new QByteArray;
        QFile f(word.releasedDocuments.at(0).path);
        // If the file cannot be opened the array stays empty, which each test checks first.
        if (f.open(QIODevice::ReadOnly)) *docx = f.readAll();
    }
    static void TearDownTestSuite() { delete docx; }

    // Converts the report with soffice, on a profile and a home of its own; gives the file.
    QByteArray convert(const QString &format, const QString &extension) {
        // Gives an empty array if the input cannot be written or soffice does not finish. The
        // output is named after the input, so report.docx becomes report.txt or report.fodt in the
        // out folder.
        const QString input = work.filePath(u"report.docx"_qs);
        QFile in(input);
        if (!in.open(QIODevice::WriteOnly) || in.write(*docx) != docx->size()) return {};
        // Closed before the start so that soffice sees all the bytes on disk.
        in.close();
        QDir().mkpath(work.filePath(u"home"_qs));
        QProcess soffice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_qs, work.filePath(u"home"_qs));
        soffice.setProcessEnvironment(env);
        soffice.setProcessChannelMode(QProcess::MergedChannels);
        // A profile of its own keeps the user's settings out and the run apart from a LibreOffice
        // that is already open.
        soffice.start(u"soffice"_qs, {u"--headless"_qs, u"-env:UserInstallation=file://"_qs + work.filePath(u"profile"_qs),
                                      u"--convert-to"_qs, format, u"--outdir"_qs, work.filePath(u"out"_qs), input});
        // Waits up to three minutes. It also returns false when soffice cannot be started, and
        // errorString() then says so.
        if (!soffice.waitForFinished(180000)) {
            soffice.kill();
            ADD_FAILURE() << "soffice did not finish: " << soffice.errorString().toStdString();
            return {};
        }
        EXPECT_EQ(soffice.exitCode(), 0) << soffice.readAll().toStdString();
        QFile out(work.filePath(u"out/report."_qs + extension));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << soffice.readAll().toStdString();
        return out.readAll();
    }

    // Shared by the suite's tests, which only read it; allocated and deleted by the two suite
    // functions.
    static QByteArray *docx;
    // Fresh for each test, so no conversion finds another's output.
    QTemporaryDir work;
};

QByteArray *Office::docx = nullptr;

TEST_F(Office, TextReadsHeadingCellsInOrderAndNote) {
    ASSERT_FALSE(docx->isEmpty());
    QString text = QString::fromUtf8(convert(u"txt:Text"_qs, u"txt"_qs));
    // A byte order mark would otherwise cling to the heading and make the first line differ.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    for (QString &l : lines) l = l.trimmed();
    // Blank lines come from the text layout and not from the report, so they are left out of the
    // comparison.
    lines.removeAll(QString());

    QStringList expected{wordtest::Heading};
    // Each line break in a cell is a paragraph and comes back as a line of its own: the first cell
    // gives two.
    for (const QString &cell : wordtest::oneGroupCells()) expected << cell.split(u'\n');
    expected << wordtest::Note.split(u'\n');
    EXPECT_EQ(lines, expected);
}

TEST_F(Office, HeadingIsTheBuiltInHeadingAndTheTableHasBorders) {
    ASSERT_FALSE(docx->isEmpty());
    const QByteArray flat = convert(u"fodt"_qs, u"fodt"_qs);
    QXmlStreamReader r(flat);
    QMap<QString, QString> parents;  // automatic paragraph styles and the styles they derive from
    QString headingStyle, headingText;
    // Counts style definitions, not cells, since many cells may share one.
    int borderedCellStyles = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const QXmlStreamAttributes a = r.attributes();
        if (r.qualifiedName() == u"style:style")
            parents[a.value(u"style:name"_qs).toString()] = a.value(u"style:parent-style-name"_qs).toString();
        else if (r.qualifiedName() == u"style:table-cell-properties" && a.value(u"fo:border"_qs).contains(u"solid"))
            ++borderedCellStyles;
        else if (r.qualifiedName() == u"text:h" && headingStyle.isEmpty()) {
            EXPECT_EQ(a.value(u"text:outline-level"_qs), u"1"_qs);
            headingStyle = a.value(u"text:style-name"_qs).toString();
            // Moves the reader to the heading's end tag, so the attributes were taken before it.
            headingText = r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    // atEnd() is also true after an error, so broken XML would look like a normal end without this
    // check.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(headingText, wordtest::Heading);
    // "Heading 1", which a Chinese desktop shows as 标题 1.
    const QString style = parents.value(headingStyle).isEmpty() ? headingStyle : parents.value(headingStyle);
    // ODF writes the space in a style name as _20_. The heading may use an automatic style, in
    // which case its parent is compared.
    EXPECT_EQ(style, u"Heading_20_1"_qs);
    EXPECT_GE(borderedCellStyles, 1);
}

}  // namespace

// QProcess needs an application object, so it is created before the tests run.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
