/*
 * Pins how the coefficient library turns text into rows and back: single lines first, then whole
 * texts, the numbers behind the factor texts, and files in a temporary folder. The last test reads
 * the data file that ships and rewrites a copy of it. Rows hold text rather than numbers, so row
 * checks compare strings, while file checks also compare raw GBK bytes. File errors come back as
 * message texts, with an empty string for success.
 */
#include "loadcalc/coefficientlibrary.h"
#include "platform/gbk.h"
#include "platform/numbers/read.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace loadcalc {
namespace {

QString u(const char16_t *s) { return QString::fromUtf16(s); }
CoefficientRow row(const char16_t *name, const char16_t *demand, const char16_t *power) { return {u(name), u(demand), u(power)}; }

struct LineCase {
    const char *name;
    const char16_t *line;
    const char16_t *groupName, *demand, *power;
};

class LibraryLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LibraryLine, GivesThreeTexts) {
    const LineCase &c = GetParam();
    EXPECT_EQ(parseLibraryLine(u(c.line)), (CoefficientRow{u(c.groupName), u(c.demand), u(c.power)}));
}

// Two readings are pinned. With two four-space separators the line splits there and the fields are
// trimmed: six spaces before 0.7 leave two spare blanks, which are dropped. With fewer separators
// the words count: three or more give name, demand factor and the rest as power factor, two give
// name and power factor, one gives the power factor alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, LibraryLine,
    ::testing::Values(
        LineCase{"asWritten", u"点焊机    0.35    0.35", u"点焊机", u"0.35", u"0.35"},
        LineCase{"blanksAtTheEndsDropped", u"\t 点焊机    0.35    0.35 \r", u"点焊机", u"0.35", u"0.35"},
        LineCase{"range", u"冷加工机床    0.16-0.2    0.50", u"冷加工机床", u"0.16-0.2", u"0.50"},
        // Texts with spaces in them read back whole where four spaces join the fields.
        LineCase{"nameWithASpace", u"电焊机 大型    0.35    0.50", u"电焊机 大型", u"0.35", u"0.50"},
        LineCase{"rangeWithSpaces", u"机床    0.6 - 0.7    0.50", u"机床", u"0.6 - 0.7", u"0.50"},
        LineCase{"emptyDemandFactor", u"机床        0.50", u"机床", u"", u"0.50"},
        LineCase{"spacesBeforeTheSeparator", u"机床      0.7    0.50", u"机床", u"0.7", u"0.50"},
        LineCase{"blank", u"", u"", u"", u""},
        LineCase{"onlySpaces", u"        ", u"", u"", u""},
        // Other lines split at single spaces.
        LineCase{"singleSpaces", u"机床 0.2 0.5", u"机床", u"0.2", u"0.5"},
        LineCase{"moreWords", u"机床 0.2 0.5 备注", u"机床", u"0.2", u"0.5 备注"},
        LineCase{"twoWords", u"机床 0.5", u"机床", u"", u"0.5"},
        LineCase{"oneWord", u"机床", u"", u"", u"机床"},
        LineCase{"oneSeparator", u"机床    0.5", u"机床", u"", u"0.5"},
        LineCase{"tabsDoNotSeparate", u"机床\t0.2\t0.5", u"", u"", u"机床\t0.2\t0.5"}),
    [](const auto &info) { return std::string(info.param.name); });

// Round trip through the formatter. A name or demand factor may lose its outer blanks, since those
// cannot be told from the separator, but must otherwise come back unchanged.
TEST(LibraryLine, EveryRowTheDialogMakesReadsBackAsWritten) {
    const std::vector<CoefficientRow> rows{
        row(u"点焊机", u"0.35", u"0.60"),        row(u"电焊机 大型", u"0.3-0.4", u"0.50"), row(u"机床", u"0.6 - 0.7", u"0.50"),
        row(u"  前导空格", u"  0.5", u"0.80"),   row(u"尾随空格 ", u"0.5 ", u"1.00"),      row(u"机床", u"", u"0.50"),
        row(u"", u"", u""),                      row(u"", u"", u"机床"),
    };
    for (const CoefficientRow &r : rows) {
        const CoefficientRow back = parseLibraryLine(formatLibraryLine(r));
        EXPECT_EQ(back.name, r.name.trimmed()) << formatLibraryLine(r).toStdString();
        EXPECT_EQ(back.demandFactor, r.demandFactor.trimmed()) << formatLibraryLine(r).toStdString();
        EXPECT_EQ(back.powerFactor, r.powerFactor) << formatLibraryLine(r).toStdString();
    }
}

TEST(Library, OneRowALine) {
    // Mixes CR LF, a bare LF, a blank line and a last line without an end, which together must
    // give four rows.
    const auto rows = parseLibrary(u(u"a    0.1    0.2\r\nb    0.3    0.4\n\nc    0.5    0.6"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1], (CoefficientRow{"b", "0.3", "0.4"}));
    EXPECT_EQ(rows[2], CoefficientRow{});           // a blank line
    EXPECT_EQ(rows[3], (CoefficientRow{"c", "0.5", "0.6"}));  // no line end
    // A line end closes its line and starts no new one: one ended line is one row, a lone line end
    // is one blank row, and no text is no rows.
    EXPECT_EQ(parseLibrary(u(u"a    0.1    0.2\r\n")).size(), 1u);
    EXPECT_EQ(parseLibrary(u(u"\r\n")).size(), 1u);
    EXPECT_TRUE(parseLibrary(QString()).empty());
    // An empty row is written as its two separators, eight spaces, so it still takes a line and
    // keeps its place.
    EXPECT_EQ(formatLibrary({{"a", "0.1", "0.2"}, {}}), u(u"a    0.1    0.2\r\n        \r\n"));
}

// The text splits at the hyphen and a missing side counts as 0: 0.6- gives (0.6 + 0) / 2 = 0.3. A
// third part is ignored, so 0.2-0.3-0.4 gives 0.25. One overflowing side makes the whole result 0:
// 0.5-1e999 does not give 0.25.
TEST(DemandFactorValue, TakesTheMeanOfARange) {
    const struct {
        const char16_t *text;
        double value;
    } cases[] = {
        {u"0.7-0.8", 0.75}, {u"0.9", 0.9},   {u"", 0},        {u"约0.7", 0},     {u" 0.5", 0.5},
        {u"0.6-", 0.3},     {u"-0.5", 0.25}, {u"0.8-1", 0.9}, {u"0.1-0.15", 0.125}, {u"0.2-0.3-0.4", 0.25},
        {u"0.5kW", 0.5},
        // Beyond the double range: 0, never an infinity or NaN.
        {u"1e999", 0},      {u"0.5-1e999", 0}, {u"1e999--1e999", 0},
    };
    for (const auto &c : cases) EXPECT_DOUBLE_EQ(demandFactorValue(u(c.text)), c.value) << u(c.text).toStdString();
}

TEST(PowerFactorValue, ReadsFromTheStart) {
    EXPECT_EQ(powerFactorValue(u(u"0.80")), 0.8);
    EXPECT_EQ(powerFactorValue(u(u" .5 约")), 0.5);
    EXPECT_EQ(powerFactorValue(u(u"")), 0.0);
    EXPECT_EQ(powerFactorValue(u(u"1e999")), 0.0);
    EXPECT_EQ(powerFactorValue(u(u"-1e999")), 0.0);
}

TEST(PowerFactorText, HasTwoDecimals) {
    EXPECT_EQ(powerFactorText(0.7), u(u"0.70"));
    EXPECT_EQ(powerFactorText(1), u(u"1.00"));
    // 0.125 is exact in binary and so a true tie; it must round up, where rounding to even would
    // give 0.12.
    EXPECT_EQ(powerFactorText(0.125), u(u"0.13"));
}

// Gives each test its own temporary folder, deleted with the fixture, so leftovers of one test do
// not reach another.
class LibraryFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name = QStringLiteral("Xyglsj.dat")) const { return dir.filePath(name); }
    void put(const QByteArray &bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable file and an empty one both give an empty array; a test that must tell them
    // apart checks existence too.
    QByteArray bytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden entries are listed as well, so a leftover temporary file with a hidden name still
    // shows up.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    // The conversion result is dereferenced unchecked: pass only text that GBK can encode.
    static QByteArray gbk(const char16_t *s) { return *platform::toGbk(QString::fromUtf16(s)); }
    QTemporaryDir dir;
};

TEST_F(LibraryFile, IsWrittenAsGbkLinesAndReadBack) {
    const std::vector<CoefficientRow> rows{row(u"点焊机、缝焊机", u"0.35", u"0.60"), {}, row(u"电焊机 大型", u"0.7-0.8", u"0.50")};
    EXPECT_EQ(writeLibraryFile(path(), rows), QString());
    EXPECT_EQ(bytes(), gbk(u"点焊机、缝焊机    0.35    0.60\r\n        \r\n电焊机 大型    0.7-0.8    0.50\r\n"));
    const LibraryReading back = readLibraryFile(path());
    EXPECT_EQ(back.error, QString());
    EXPECT_EQ(back.rows, rows);
    EXPECT_EQ(entries(), QStringList{"Xyglsj.dat"});  // no temporary file left behind
}

TEST_F(LibraryFile, ReadsLineFeedsAndALastLineWithoutEnd) {
    put(gbk(u"吊车    0.1-0.15    0.50\n\n机床 0.2 0.5"));
    const LibraryReading r = readLibraryFile(path());
    EXPECT_EQ(r.error, QString());
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0], (row(u"吊车", u"0.1-0.15", u"0.50")));
    EXPECT_EQ(r.rows[1], CoefficientRow{});
    EXPECT_EQ(r.rows[2], (row(u"机床", u"0.2", u"0.5")));
    // Rewritten, every line takes the four-space form and CR LF.
    EXPECT_EQ(writeLibraryFile(path(), r.rows), QString());
    EXPECT_EQ(bytes(), gbk(u"吊车    0.1-0.15    0.50\r\n        \r\n机床    0.2    0.5\r\n"));
}

TEST_F(LibraryFile, EmptyFileHasNoRows) {
    put({});
    const LibraryReading r = readLibraryFile(path());
    EXPECT_EQ(r.error, QString());
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(writeLibraryFile(path(), {}), QString());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(bytes(), QByteArray());
}

TEST_F(LibraryFile, ThatCannotBeReadIsNamedInItsMessage) {
    EXPECT_EQ(readLibraryFile(path()).error, QStringLiteral("没有找到 %1。").arg(path()));
    const QString inMissingFolder = dir.filePath(QStringLiteral("Datcom/Xyglsj.dat"));
    EXPECT_EQ(readLibraryFile(inMissingFolder).error, QStringLiteral("没有找到 %1。").arg(inMissingFolder));
    // A folder under the file's name exists but cannot be opened as a file, which gives the access
    // message instead of the not-found one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Xyglsj.dat")));
    const LibraryReading folder = readLibraryFile(path());
    EXPECT_EQ(folder.error, QStringLiteral("拒绝访问 %1。").arg(path()));
    EXPECT_TRUE(folder.rows.empty());
}

// Bytes that are not GBK text would not survive a rewrite: such a file is not read at all.
TEST_F(LibraryFile, ThatIsNotGbkTextIsRefused) {
    // Both contents start with a good row, so the empty result shows that no partial rows are
    // returned. The second ends in a lead byte with no trail byte after it.
    for (const QByteArray &content : {QByteArray("a    0.5    0.5\r\n\xff\xfe\r\n"), QByteArray("a    0.5    0.5\x81")}) {
        put(content);
        const LibraryReading r = readLibraryFile(path());
        EXPECT_EQ(r.error, QStringLiteral("无法读取 %1：它不是 GBK 编码的文本文件。").arg(path()));
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(bytes(), content);
    }
}

TEST_F(LibraryFile, ThatCannotBeWrittenKeepsItsContent) {
    const QString inMissingFolder = dir.filePath(QStringLiteral("Datcom/Xyglsj.dat"));
    // A missing folder is an invalid path when writing, though reading reports the same path as
    // not found.
    EXPECT_EQ(writeLibraryFile(inMissingFolder, {{"a", "1", "1.00"}}), QStringLiteral("%1 包含无效的路径。").arg(inMissingFolder));
    EXPECT_FALSE(QFile::exists(inMissingFolder));

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Xyglsj.dat")));
    EXPECT_EQ(writeLibraryFile(path(), {{"a", "1", "1.00"}}), QStringLiteral("拒绝访问 %1。").arg(path()));
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("Xyglsj.dat")));

    put(gbk(u"旧    0.5    0.50\r\n"));
    const QByteArray before = bytes();
    // The emoji has no GBK code, so the write fails as a whole: the old bytes stay and no
    // temporary file remains.
    EXPECT_EQ(writeLibraryFile(path(), {row(u"不能编码的😀", u"0.5", u"0.50")}), QStringLiteral("访问 %1 时发生意外的文件错误。").arg(path()));
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(entries(), QStringList{"Xyglsj.dat"});
}

// The library the program ships: every line in the four-space form, factors that read as
// the dialog reads them, and a rewrite that gives the same bytes.
TEST(ShippedLibrary, IsSoundAndRewritesToItself) {
    const QString shipped = QStringLiteral(ELECSUITE_DATA_DIR "/Kta40/Datcom/Xyglsj.dat");
    const LibraryReading r = readLibraryFile(shipped);
    ASSERT_EQ(r.error, QString());
    // The loop below checks nothing on an empty list, so a minimum count keeps the test
    // meaningful.
    ASSERT_GE(r.rows.size(), 20u);
    const QRegularExpression demand(QStringLiteral("^[01](\\.\\d+)?(-[01](\\.\\d+)?)?$"));
    const QRegularExpression power(QStringLiteral("^[01]\\.\\d\\d$"));
    for (const CoefficientRow &row : r.rows) {
        EXPECT_FALSE(row.name.isEmpty());
        EXPECT_FALSE(row.name.contains(u' ')) << row.name.toStdString();
        EXPECT_TRUE(demand.match(row.demandFactor).hasMatch()) << row.demandFactor.toStdString();
        const double kx = demandFactorValue(row.demandFactor);
        // The pattern alone lets 1.5 through, and an unreadable text counts as 0; this range
        // rejects both.
        EXPECT_TRUE(kx > 0 && kx <= 1) << row.demandFactor.toStdString();
        EXPECT_TRUE(power.match(row.powerFactor).hasMatch()) << row.powerFactor.toStdString();
        const double cos = platform::numbers::readDouble(row.powerFactor).value_or(0);
        EXPECT_TRUE(cos >= 0.1 && cos <= 1) << row.powerFactor.toStdString();
    }
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Xyglsj.dat"));
    ASSERT_EQ(writeLibraryFile(copy, r.rows), QString());
    QFile a(shipped), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

}  // namespace
}  // namespace loadcalc
