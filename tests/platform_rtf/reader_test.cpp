/*
 * Gives rich-text bytes to readRtf and readRtfFile and checks the status together with the
 * QTextDocument they fill. The helpers flatten that document: runs() lists its formatted
 * fragments, formatOf() and images() pick from that list, and plain() joins the text of the
 * blocks. The tests go from decoding characters through formats, paragraphs and pictures to
 * damaged, oversized and shipped documents. main() creates the QGuiApplication before any test
 * runs, as fonts and document layout depend on it.
 */
#include "platform/rtf/reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <random>
#include <vector>

using platform::rtf::readRtf;
using platform::rtf::readRtfFile;
using platform::rtf::RtfStatus;

namespace {

// A stretch of text with one format inside one block. Neighbouring text of equal format makes a
// single run, even when it came from different groups of the source.
struct TextRun {
    QString text;
    QTextCharFormat format;
};

// An empty block has no fragments and so gives no run; the font of an empty paragraph has to be
// read from the block's own character format.
std::vector<TextRun> runs(const QTextDocument &doc) {
    std::vector<TextRun> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) out.push_back({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

// The format of the run holding `text`; fails the test when no run holds it.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text) {
    // The first match wins, so the text asked for should occur once in the document. The two "2"
    // runs of the subscript test are therefore collected by hand.
    for (const TextRun &r : runs(doc))
        if (r.text.contains(text)) return r.format;
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

// The blocks' text joined by line feeds, with every character as the document holds it.
QString plain(const QTextDocument &doc) {
    // Not toPlainText(), which turns non-breaking spaces into plain ones and U+2028 into a line
    // feed and so would hide differences the tests look for.
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) blocks << b.text();
    return blocks.join('\n');
}

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; the
// text is compared even after a wrong status.
QString read(const QByteArray &rtf, QTextDocument &doc) {
    EXPECT_EQ(readRtf(rtf, doc), RtfStatus::Read);
    return plain(doc);
}

QString textOf(const QByteArray &rtf) {
    QTextDocument doc;
    return read(rtf, doc);
}

// Makes a real PNG, so a test can check the decoded size, and returns it as hex digits, the form
// in which \pict holds its data.
QByteArray pngHex(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png.toHex();
}

// A picture is a fragment of its own in the text, and its character format is an image format
// carrying the resource name and the size.
std::vector<QTextImageFormat> images(const QTextDocument &doc) {
    std::vector<QTextImageFormat> out;
    for (const TextRun &r : runs(doc))
        if (r.format.isImageFormat()) out.push_back(r.format.toImageFormat());
    return out;
}

}  // namespace

TEST(RtfText, GbkBytesInAChineseFontGiveChineseText) {
    QTextDocument doc;
    // The font's name is itself written as GBK bytes, so character set 134 has to apply inside the
    // font table as well as to the text.
    const QString text = read(R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}
\f0\fs24 \'c8\'dd\'c1\'bf\'bc\'c6\'cb\'e3\'cb\'b5\'c3\'f7\par})",
                              doc);
    EXPECT_EQ(text, QStringLiteral("容量计算说明"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("容量")).fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
}

TEST(RtfText, BytesFollowTheCodePageOfTheirFont) {
    // A Western font reads its bytes as code page 1252; a font without a character set, and text
    // in no known font, as the document's \ansicpg; literal bytes count like \'xx.
    EXPECT_EQ(textOf(R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1 Song;}})"
                     R"(\f0 caf\'e9 {\f1 \'d6\'d0}{\f7 \'ce\'c4}})"),
              QStringLiteral("café 中文"));
    EXPECT_EQ(textOf(QByteArray("{\\rtf1\\ansicpg936 ") + QByteArray("\xb5\xa5\xcf\xe0") + "}"), QStringLiteral("单相"));
    // A trail byte that is a backslash reaches the pair through its escape.
    EXPECT_EQ(textOf(R"({\rtf1\ansicpg936 \'81\\})"), QString(QChar(0x4E57)));
}

TEST(RtfText, UnicodeSkipsItsFallback) {
    struct Row {
        const char *rtf;
        QString text;
    } rows[] = {
        {R"({\rtf1 \u23481?\u-28209?X})", QStringLiteral("容量X")},
        {R"({\rtf1\uc2 \u23481\'c8\'dd\u37327 ??Y})", QStringLiteral("容量Y")},
        {R"({\rtf1\uc0 \u35745 Z\uc1\u31639?\par a})", QStringLiteral("计Z算\na")},
        {R"({\rtf1 \u31639\par a})", QStringLiteral("算a")},  // a control word counts as one
        {R"({\rtf1 {\uc3\u23481 ?}Z})", QStringLiteral("容Z")},  // a brace ends the skipping
        {R"({\rtf1 \uc5\u23481 ab})", QStringLiteral("容")},
        {R"({\rtf1 \u-10179?\u-8704?})", QString::fromUcs4(U"\U0001F600")},
    };
    for (const Row &row : rows) EXPECT_EQ(textOf(row.rtf), row.text) << row.rtf;
}

TEST(RtfText, SpecialCharacters) {
    EXPECT_EQ(textOf(R"({\rtf1 a\~b\-c\_d\{\}\\\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote e})"),
              QStringLiteral("a\u00A0b\u00ADc\u2011d{}\\\u2014\u2013\u2022\u2018\u2019\u201C\u201De"));
    QTextDocument doc;
    // A backslash before a line end is a paragraph mark, while a bare CR LF in the source is
    // ignored: hence "e" and "fg" as separate blocks. \line stays inside its block as U+2028.
    read("{\\rtf1 a\\tab b\tc\\line d\\par e\\\nf\r\ng}", doc);
    EXPECT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.begin().text(), QStringLiteral("a\tb\tc\u2028d"));
    EXPECT_EQ(doc.lastBlock().text(), QStringLiteral("fg"));
}

TEST(RtfFormat, RunsCarryFontSizeStyleAndColour) {
    QTextDocument doc;
    // \fs counts half points, so 20 is 10 points and 36 is 18. The colour table starts with an
    // empty entry 0, which makes \cf1 red and \highlight2 blue. The first space after a control
    // word belongs to the word; a second one is text.
    read(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}
\f0\fs20 plain {\b bold} {\i italic} {\ul under\ulnone  over} {\cf1 red} {\f1\fs36 big}
{\highlight2 marked} {\strike struck} H{\sub 2}O x{\super 2}\plain  reset})",
         doc);
    const QTextCharFormat plain = formatOf(doc, "plain");
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(plain.fontPointSize(), 10);
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    // Text without \cf carries no colour at all rather than black, so the view's own text colour
    // applies.
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatOf(doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, "italic").fontItalic());
    EXPECT_TRUE(formatOf(doc, "under").fontUnderline());
    EXPECT_FALSE(formatOf(doc, "over").fontUnderline());
    EXPECT_EQ(formatOf(doc, "red").foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat big = formatOf(doc, "big");
    EXPECT_EQ(big.fontFamilies().toStringList(), QStringList{QStringLiteral("宋体")});
    EXPECT_EQ(big.fontPointSize(), 18);
    EXPECT_EQ(formatOf(doc, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_TRUE(formatOf(doc, "struck").fontStrikeOut());
    // The position is restored when the \sub group closes.
    EXPECT_EQ(formatOf(doc, "O x").verticalAlignment(), QTextCharFormat::AlignNormal);
    std::vector<QTextCharFormat::VerticalAlignment> twos;
    for (const TextRun &r : runs(doc))
        if (r.text == "2") twos.push_back(r.format.verticalAlignment());
    EXPECT_EQ(twos, (std::vector{QTextCharFormat::AlignSubScript, QTextCharFormat::AlignSuperScript}));
    const QTextCharFormat reset = formatOf(doc, "reset");
    // \plain goes back to 12 points and to the font named by \deff, not to the \fs20 set at the
    // start.
    EXPECT_EQ(reset.fontPointSize(), 12);
    EXPECT_EQ(reset.fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfFormat, GroupsRestoreTheStateAroundThem) {
    QTextDocument doc;
    // \par stands inside the centred group, so the first paragraph takes that alignment; by the
    // time "g" is read the group has closed and the paragraph is left-aligned again.
    EXPECT_EQ(read(R"({\rtf1 a{\b b{\i\fs40 c}d}e{\qc f\par}g})", doc), "abcdef\ng");
    EXPECT_EQ(formatOf(doc, "a").fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(doc, "b").fontWeight(), QFont::Bold);
    const QTextCharFormat c = formatOf(doc, "c");
    EXPECT_TRUE(c.fontItalic());
    // Bold comes from the group around this one, while italic and the 20 points are its own and
    // end with it.
    EXPECT_EQ(c.fontWeight(), QFont::Bold);
    EXPECT_EQ(c.fontPointSize(), 20);
    EXPECT_FALSE(formatOf(doc, "d").fontItalic());
    EXPECT_EQ(formatOf(doc, "d").fontPointSize(), 12);
    EXPECT_EQ(formatOf(doc, "e").fontWeight(), QFont::Normal);
    EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment(), Qt::AlignLeft);
}

TEST(RtfFormat, ParagraphsTakeTheirPropertiesAtTheirMark) {
    QTextDocument doc;
    // The second paragraph has no \pard, so its \qr replaces the \qc still in force. \tqr applies
    // to the next \tx and not to those after it.
    read(R"({\rtf1\pard\qc centred\par\qr right\par\pard\qj\li720\ri360\fi-360\sb120\sa240 block\par)"
         R"(\pard\tx1440\tqr\tx2880 a\tab b\tab c\par\pard\li720\fi-360\tx540\tx1440 1.\tab x\tab y\par)"
         R"(\pard left\par})",
         doc);
    ASSERT_EQ(doc.blockCount(), 6);
    std::vector<QTextBlockFormat> f;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) f.push_back(b.blockFormat());
    EXPECT_EQ(f[0].alignment(), Qt::AlignHCenter);
    EXPECT_EQ(f[1].alignment(), Qt::AlignRight);
    EXPECT_EQ(f[2].alignment(), Qt::AlignJustify);
    // Lengths are twips and come out at 15 to the pixel: 720 gives 48, 360 gives 24, and 120 gives
    // 8.
    EXPECT_EQ(f[2].leftMargin(), 48);
    EXPECT_EQ(f[2].rightMargin(), 24);
    EXPECT_EQ(f[2].textIndent(), -24);
    EXPECT_EQ(f[2].topMargin(), 8);
    EXPECT_EQ(f[2].bottomMargin(), 16);
    ASSERT_EQ(f[2].tabPositions().size(), 1);  // the hanging indent is a tab stop
    // The first line starts at 720 - 360 = 360 twips, and the text edge at 720 lies 360 twips, or
    // 24 pixels, further on.
    EXPECT_EQ(f[2].tabPositions()[0].position, 24);
    const QList<QTextOption::Tab> tabs = f[3].tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_EQ(tabs[1].position, 192);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(f[3].leftMargin(), 0);
    // Stops count from where the first line starts; one before the hanging indent replaces it.
    const QList<QTextOption::Tab> hanging = f[4].tabPositions();
    ASSERT_EQ(hanging.size(), 2);
    // Counted from the first line's start at 360 twips: 540 - 360 = 180 is 12 pixels, and 1440 -
    // 360 = 1080 is 72. The stop at 540 lies before the indent at 720, so no stop at 24 is added.
    EXPECT_EQ(hanging[0].position, 12);
    EXPECT_EQ(hanging[1].position, 72);
    EXPECT_EQ(f[5].alignment(), Qt::AlignLeft);
    EXPECT_TRUE(f[5].tabPositions().isEmpty());
    EXPECT_EQ(doc.defaultTextOption().tabStopDistance(), 48);  // \deftab720 by default
}

TEST(RtfFormat, TheLastParagraphMarkEndsTheDocument) {
    // The mark before the closing brace ends the last paragraph instead of opening an empty one;
    // two marks in a row leave one empty paragraph.
    EXPECT_EQ(textOf(R"({\rtf1 a\par b\par})"), "a\nb");
    EXPECT_EQ(textOf(R"({\rtf1 a\par\par})"), "a\n");
    EXPECT_EQ(textOf(R"({\rtf1 a\par b})"), "a\nb");
    QTextDocument doc;
    read(R"({\rtf1\qr a\par\pard\fs48\par})", doc);
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.begin().blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(doc.lastBlock().charFormat().fontPointSize(), 24);  // an empty line is as high as its font
}

TEST(RtfDestinations, SkippedAndShownDestinations) {
    QTextDocument doc;
    // A group opened by \* is dropped when its word is unknown, but after an unknown word without
    // the star the text is kept. A field shows its result and not its instruction, and the list
    // number in \pntext is ordinary text.
    const QString text = read(R"({\rtf1\ansi{\fonttbl{\f0\fnil{\*\panose 02010600030101010101}{\*\falt X}Arial;}}
{\stylesheet{\s0 Normal;}{\s1 heading 1;}}{\info{\title Secret}{\author Someone}}{\*\generator Writer 5;}
{\header head}{\footer foot}{\*\unknowndest hidden}{\*\bkmkstart b}
a{\footnote note}b{\field{\*\fldinst HYPERLINK "x"}{\fldrslt shown}}c{\field{\fldinst PAGE}{\fldrslt 1}}
{\pntext\f0 1.\tab}d{\*\pn\pnlvlbody{\pntxta .}}{\unknownword kept}})",
                              doc);
    EXPECT_EQ(text, QStringLiteral("abshownc11.\tdkept"));
    // The name is "Arial" alone: the \panose and \falt groups nested in the font entry add nothing
    // to it.
    EXPECT_EQ(formatOf(doc, "abshown").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfDestinations, PicturesAndObjects) {
    QTextDocument doc;
    // Five pictures for six \pict groups: the one in \nonshppict repeats the picture before it for
    // other readers and is skipped. The first object shows the picture in its \result; the second
    // has none and gets the grey box.
    const QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 " + pngHex({4, 2}) +
                           "}b{\\pict\\wmetafile8\\picwgoal1500\\pichgoal750 0102030405}c"
                           "{\\*\\shppict{\\pict\\pngblip " +
                           pngHex({3, 5}) +
                           "}}{\\nonshppict{\\pict\\wmetafile8 00}}"
                           "d{\\object\\objemb\\objw3000\\objh1500{\\*\\objclass Paint.Picture}{\\*\\objdata 0105}"
                           "{\\result{\\pict\\pngblip\\picwgoal150\\pichgoal150 " +
                           pngHex({2, 2}) +
                           "}}}e{\\object\\objemb\\objw3000\\objh1500{\\*\\objdata 0105}}f}";
    read(rtf, doc);
    EXPECT_EQ(plain(doc).remove(QChar::ObjectReplacementCharacter), "abcdef");
    const auto im = images(doc);
    // The checks below index this list, so a wrong count has to end the test here.
    ASSERT_EQ(im.size(), 5U);
    // Goal sizes are twips at 15 to the pixel: 600 by 300 gives 40 by 20. Without a goal the
    // picture keeps its pixel size, 3 by 5. The object's result keeps its own 150 twips, 10
    // pixels, rather than the object's 3000.
    const QSizeF sizes[] = {{40, 20}, {100, 50}, {3, 5}, {10, 10}, {200, 100}};
    for (size_t i = 0; i < im.size(); ++i) EXPECT_EQ(QSizeF(im[i].width(), im[i].height()), sizes[i]) << i;
    // Decoded pictures are resources of their own; the metafile and the object without a
    // rendering share the grey box.
    EXPECT_EQ(doc.resource(QTextDocument::ImageResource, QUrl(im[0].name())).value<QImage>().size(), QSize(4, 2));
    EXPECT_EQ(im[1].name(), im[4].name());
    EXPECT_NE(im[0].name(), im[2].name());
}

TEST(RtfInput, BytesThatAreNotRichTextShowAsPlainText) {
    QTextDocument doc;
    // CR LF, a lone CR and a lone LF each end one line, the high bytes are read as GBK, and the
    // control byte 01 is dropped.
    EXPECT_EQ(readRtf(QByteArray("line 1\r\n\xb5\xa5\xcf\xe0\rline 3\n\x01"), doc), RtfStatus::PlainText);
    EXPECT_EQ(plain(doc), QStringLiteral("line 1\n单相\nline 3\n"));
    // The document still holds the lines read above, so this also shows that empty input replaces
    // them with nothing.
    EXPECT_EQ(readRtf(QByteArray(), doc), RtfStatus::PlainText);
    EXPECT_TRUE(doc.isEmpty());
}

// Whatever the bytes, reading gives a document or a failure, and a failure leaves the document
// empty.
TEST(RtfInput, MalformedInput) {
    // The document's own group counts.
    const QByteArray deep = "{\\rtf1 " + QByteArray(platform::rtf::kMaxGroupDepth - 1, '{') + "x}";
    const QByteArray tooDeep = "{\\rtf1 " + QByteArray(platform::rtf::kMaxGroupDepth, '{') + "x";
    // Two rows depend on how their bytes are written. The NUL row gives its length, 13, since the
    // literal would otherwise end at the NUL. In the reserved-characters row U+FFFC and U+FDD0
    // vanish, because QTextDocument uses them as markers of its own, and the paragraph separator
    // U+2029 becomes a line separator, so that it cannot split the block.
    struct Row {
        const char *name;
        QByteArray rtf;
        RtfStatus status;
        QString text;
    } rows[] = {
        {"missing closing braces", R"({\rtf1 abc{\b def)", RtfStatus::Read, "abcdef"},
        {"text after the document", R"({\rtf1 abc}}}def{\rtf1 x})", RtfStatus::Read, "abc"},
        {"leading white space", " \r\n{\\rtf1 abc}", RtfStatus::Read, "abc"},
        {"truncated hex byte", R"({\rtf1 a\'c)", RtfStatus::Read, "a"},
        {"backslash quote at the end", R"({\rtf1 a\')", RtfStatus::Read, "a"},
        {"bad hex digits", R"({\rtf1 a\'zz b})", RtfStatus::Read, "azz b"},
        {"lone lead byte", R"({\rtf1\ansicpg936 a\'c8})", RtfStatus::Read, "a"},
        {"backslash at the end", "{\\rtf1 a\\", RtfStatus::Read, "a"},
        {"star at the end", "{\\rtf1 a{\\*", RtfStatus::Read, "a"},
        {"huge numbers", R"({\rtf1\fs99999999999999999999 a\li-99999999999\fi99999999 b\u99999999999?c})",
         RtfStatus::Read, "ab\uFFFDc"},
        {"huge skip count", R"({\rtf1\uc99999999999 \u65 dd{e}})", RtfStatus::Read, "Ae"},
        {"huge binary length", R"({\rtf1 a\bin999999999 xyz})", RtfStatus::Read, "a"},
        {"negative binary length", R"({\rtf1 a\bin-5 xyz})", RtfStatus::Read, "axyz"},
        {"minus without digits", R"({\rtf1\fs- a})", RtfStatus::Read, "- a"},
        {"very long control word", "{\\rtf1 a\\" + QByteArray(5000, 'x') + "1 b}", RtfStatus::Read, "ab"},
        {"control bytes and NUL", QByteArray("{\\rtf1 a\0b\x07" "c}", 13), RtfStatus::Read, "abc"},
        {"reserved characters", R"({\rtf1 a\u65532?\u64976?\u8233?b})", RtfStatus::Read, "a\u2028b"},
        {"odd picture data", R"({\rtf1 a{\pict\pngblip 89504e470})", RtfStatus::Read, "a\uFFFC"},
        {"picture that is not a PNG", R"({\rtf1 {\pict\pngblip\picwgoal99999999 0011}})", RtfStatus::Read, "\uFFFC"},
        {"table entries without a table", R"({\rtf1\red5\fcharset134\cf99\f99 a;})", RtfStatus::Read, "a;"},
        {"groups at the depth limit", deep, RtfStatus::Read, "x"},
        {"groups too deep", tooDeep, RtfStatus::TooDeep, ""},
        {"only the header", "{\\rtf", RtfStatus::Read, ""},
    };
    // A new document for each row, so that no text of one row can satisfy the next.
    for (const Row &row : rows) {
        QTextDocument doc;
        EXPECT_EQ(readRtf(row.rtf, doc), row.status) << row.name;
        EXPECT_EQ(plain(doc), row.text) << row.name;
    }
}

// Documents beyond what a text view lays out in reasonable time are refused.
TEST(RtfInput, SizeLimits) {
    using namespace platform::rtf;
    // Puts n copies of the unit into one document group. The opening takes 7 bytes and the closing
    // brace 1, which matters where the wrapper is cut off again.
    const auto repeat = [](const QByteArray &unit, int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i) out += unit;
        return "{\\rtf1 " + out + "}";
    };
    // Runs in paragraphs of 100, under the paragraph limits.
    const QByteArray hundredRuns = repeat("{\\b a}{\\i b}", 50).mid(7).chopped(1) + "\\par ";
    // Each limit is tried at its exact value and one above it. n paragraph marks give n
    // paragraphs, as the last mark opens no further one. For the extra run the closing brace is
    // cut off and "x}" is put in its place.
    struct Row {
        const char *name;
        QByteArray bytes;
        RtfStatus status;
    } rows[] = {
        {"paragraphs at the limit", repeat("\\par ", kMaxParagraphs), RtfStatus::Read},
        {"one paragraph more", repeat("\\par ", kMaxParagraphs + 1), RtfStatus::TooLarge},
        {"runs at the limit", repeat(hundredRuns, kMaxRuns / 100), RtfStatus::Read},
        {"one run more", repeat(hundredRuns, kMaxRuns / 100).chopped(1) + "x}", RtfStatus::TooLarge},
        {"characters at the limit", repeat("x", int(kMaxCharacters)), RtfStatus::Read},
        {"one character more", repeat("x", int(kMaxCharacters) + 1), RtfStatus::TooLarge},
        {"plain text at the limit", QByteArray(kMaxCharacters, 'x'), RtfStatus::PlainText},
        {"plain text too long", QByteArray(kMaxCharacters + 1, 'x'), RtfStatus::TooLarge},
        {"plain text with too many lines", QByteArray(kMaxParagraphs + 1, '\n'), RtfStatus::TooLarge},
    };
    for (const Row &row : rows) {
        QTextDocument doc;
        // A document over a limit is refused before any of it is laid out, in a document with a
        // layout as a text view's has.
        doc.documentLayout();
        bool laidOut = false;
        // An empty document has a character count of 1, its final paragraph mark, so clearing it
        // does not set the flag; a change that leaves text in it does.
        QObject::connect(&doc, &QTextDocument::contentsChange, [&] { laidOut |= doc.characterCount() > 1; });
        EXPECT_EQ(readRtf(row.bytes, doc), row.status) << row.name;
        if (row.status == RtfStatus::TooLarge) {
            EXPECT_TRUE(doc.isEmpty()) << row.name;
            EXPECT_FALSE(laidOut) << row.name;
        }
    }
}

// Reading stops soon after the first limit crossed, in the middle of a run too: what follows
// is not read.
TEST(RtfInput, TheFirstLimitCrossedEndsTheReading) {
    using namespace platform::rtf;
    // These braces alone are enough for TooDeep, so the status tells which limit was met first.
    const QByteArray deep(kMaxGroupDepth + 1, '{');
    // The first row is a single run of twice the allowed characters. If length were checked when
    // the run ends at the braces and depth came first, the answer would be TooDeep. The last row
    // turns the order round.
    struct Row {
        const char *name;
        QByteArray rtf;
        RtfStatus status;
    } rows[] = {
        {"characters, then groups too deep", "{\\rtf1 " + QByteArray(2 * kMaxCharacters, 'x') + deep, RtfStatus::TooLarge},
        {"paragraphs, then groups too deep", "{\\rtf1 " + QByteArray("\\par ").repeated(kMaxParagraphs + 1) + deep,
         RtfStatus::TooLarge},
        {"groups too deep, then characters", "{\\rtf1 " + deep + QByteArray(kMaxCharacters + 1, 'x'), RtfStatus::TooDeep},
    };
    for (const Row &row : rows) {
        QTextDocument doc;
        EXPECT_EQ(readRtf(row.rtf, doc), row.status) << row.name;
    }
}

// A long run is decoded in pieces as it is read; the pieces join into the text the whole run
// decodes to, in every kind of code page: one byte a character, two-byte characters whose
// second byte may be a letter, four-byte characters holding digits, and UTF-8 with byte-order
// marks inside the run.
TEST(RtfText, ALongRunReadsAsAWhole) {
    // The UTF-8 unit starts with a space, so that its byte-order mark never stands first in the
    // run, where a decoder would take it for a signature and drop it.
    struct Row {
        int codePage;
        const char *converter;
        QByteArray unit;
    } rows[] = {
        {1252, "windows-1252", "caf\xe9 1, "},
        {936, "GBK", "\xd6\xd0\xce\xc4\xb0\x41 1\xb0\x42, "},
        {950, "Big5", "\xa4\xa4\xa4\x40 2\xa4\x41"},
        {54936, "GB18030", "\x81\x30\x89\x38\x95\x32\x82\x36 "},
        {65001, "UTF-8", " \xef\xbb\xbfx\xe4\xb8\xad"},
    };
    for (const Row &row : rows) {
        // Whole units, so the run does not end in half a character: the 8-byte unit of the first
        // row is repeated 38400 times, which is 300 KB.
        const QByteArray run = row.unit.repeated(300 * 1024 / row.unit.size());
        // Qt decodes the run in one call, as the reference for what the reader joins from its
        // pieces.
        const QString expected = QStringDecoder(row.converter).decode(run);
        // Guards the reference itself: if the sample bytes were invalid in their code page, both
        // sides might agree on replacement characters and prove nothing.
        ASSERT_FALSE(expected.contains(QChar::ReplacementCharacter)) << row.converter;
        EXPECT_EQ(textOf("{\\rtf1\\ansi\\ansicpg" + QByteArray::number(row.codePage) + " " + run + "}"), expected)
            << row.converter;
    }
}

TEST(RtfInput, MutatedDocumentsNeverBreakTheReader) {
    const QByteArray seed = R"({\rtf1\ansi\ansicpg936\deff0{\fonttbl{\f0\fnil\fcharset134 \'cb\'ce\'cc\'e5;}}
{\colortbl;\red255\green0\blue0;}{\*\generator x;}\pard\qc\li720\fi-360\f0\fs24\b \'c8\'dd\u23481?{\cf1\ul x}
\tx1440\tab{\pict\pngblip\picwgoal100 89504e47}{\object{\result{\pict 00}}}\line\par})";
    const char alphabet[] = "{}\\'*;0123456789-abcfu ";
    // A fixed seed gives the same mutations in each run, so a failing round comes back.
    std::mt19937 random(20240611);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        // Earlier edits may have emptied the bytes, and the remainder by their size would then
        // divide by zero.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()));
            switch (random() % 4) {
            case 0: bytes[at] = static_cast<char>(random() % 256); break;
            // Inserts characters that mean something in rich text, so that many edits change the
            // structure and not just the text. The - 1 leaves out the literal's terminating NUL.
            case 1: bytes.insert(at, alphabet[random() % (sizeof alphabet - 1)]); break;
            case 2: bytes.remove(at, 1 + static_cast<qsizetype>(random() % 6)); break;
            case 3: bytes.truncate(at); break;
            }
        }
        QTextDocument doc;
        const RtfStatus status = readRtf(bytes, doc);
        // Damage to the opening of the document turns it into plain text, so that status is
        // accepted as well. The bytes are printed to make a failure repeatable.
        EXPECT_TRUE(status == RtfStatus::Read || status == RtfStatus::PlainText) << bytes.toStdString();
    }
}

class RtfFile : public testing::Test {
protected:
    // Returns the path for direct use in a call; the file is flushed and closed when f goes out of
    // scope on return.
    QString write(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    QTextDocument doc;
};

TEST_F(RtfFile, ReadsAFile) {
    const auto r = readRtfFile(write("ok.rtf", R"({\rtf1 ok})"), doc);
    EXPECT_EQ(r.status, RtfStatus::Read);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.failureText(), "");
    EXPECT_EQ(plain(doc), "ok");
}

TEST_F(RtfFile, FailuresNameTheMissingFileAndLeaveTheDocumentEmpty) {
    QFile big(dir.filePath("big.rtf"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Extends the file to one byte over the limit without writing any content.
    ASSERT_TRUE(big.resize(platform::rtf::kMaxFileBytes + 1));
    big.close();
    const QString unreadable = write("locked.rtf", R"({\rtf1 x})");
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // Tries the file instead of asking who the user is: root can open it although it has no
    // permissions left, and the row is then skipped.
    const bool rootReadsAnyway = QFile(unreadable).open(QIODevice::ReadOnly);
    const QString missing = dir.filePath("Image/Rljs.RTF");
    // The five causes keep separate statuses, but the user sees two texts: a missing file is named
    // with its path, and the other failures share one sentence.
    struct Row {
        QString path;
        RtfStatus status;
        QString text;
    } rows[] = {
        {missing, RtfStatus::NotFound, QStringLiteral("没有找到 %1。").arg(missing)},
        {dir.path(), RtfStatus::Unreadable, QStringLiteral("打开文档失败。")},
        {big.fileName(), RtfStatus::TooLarge, QStringLiteral("打开文档失败。")},
        {write("deep.rtf", "{\\rtf1" + QByteArray(300, '{')), RtfStatus::TooDeep, QStringLiteral("打开文档失败。")},
        {unreadable, RtfStatus::Unreadable, QStringLiteral("打开文档失败。")},
    };
    for (const Row &row : rows) {
        if (row.path == unreadable && rootReadsAnyway) continue;  // permissions do not bind root
        // Puts text in first, so that an empty document afterwards shows the failed read cleared
        // it.
        doc.setPlainText("earlier document");
        const auto r = readRtfFile(row.path, doc);
        EXPECT_EQ(r.status, row.status) << row.path.toStdString();
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.path, row.path);
        EXPECT_EQ(r.failureText(), row.text);
        EXPECT_TRUE(doc.isEmpty());
    }
}

// The explanation documents the program ships.
TEST(RtfShipped, ExplanationDocumentsRead) {
    struct Row {
        const char *file;
        QStringList phrases;
    } rows[] = {
        {"Rljs.RTF", {QStringLiteral("容量计算说明"), QStringLiteral("反复短时工作制"), QStringLiteral("电焊机组"),
                      QStringLiteral("吊车电动机组"), QStringLiteral("9.30"), QStringLiteral("12.65")}},
        {"dxfhqd.RTF", {QStringLiteral("单相设备负荷确定说明"), QStringLiteral("15%"), QStringLiteral("3"),
                        QStringLiteral("0.22")}},
    };
    for (const Row &row : rows) {
        const QString path = QStringLiteral(ELECSUITE_SOURCE_DIR "/data/Kta40/Image/") + row.file;
        // Reads the raw bytes separately, as the check on them concerns how the file is written
        // and not how it is decoded.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << row.file;
        const QByteArray bytes = f.readAll();
        // Where char is signed, bytes from 0x80 up are negative, so this demands pure 7-bit files.
        for (char c : bytes) EXPECT_GE(c, 0) << row.file << ": Chinese text is written as \\'xx GBK pairs";
        QTextDocument doc;
        const auto r = readRtfFile(path, doc);
        EXPECT_EQ(r.status, RtfStatus::Read) << row.file;
        const QString text = plain(doc);
        for (const QString &p : row.phrases) EXPECT_TRUE(text.contains(p)) << row.file << " " << p.toStdString();
        // A replacement character would mark bytes that did not decode, and a backslash would be
        // markup that came through as text.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << row.file;
        EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << row.file;
    }
}

// Broken pictures are what these tests feed the image decoder: its complaints are expected.
void dropDecoderNoise(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    // Drops the messages of the PNG and JPEG decoders and passes the others on, so unrelated Qt
    // warnings still appear.
    if (message.startsWith("libpng") || message.contains("JPEG")) return;
    qt_message_output(type, context, message);
}

int main(int argc, char **argv) {
    // Has to come before the QGuiApplication, whose constructor loads the platform plugin. A
    // platform already set in the environment is kept; otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(dropDecoderNoise);
    // Lives until main() returns, and so outlasts the tests and the documents they create.
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
