/*
 * Turns rich text bytes into the contents of a QTextDocument by running one parser over them
 * twice. The lexer's tokens drive a stack of groups, and the destination of the innermost group
 * decides whether words and bytes become text, table entries, picture data or nothing. Text
 * collects in a pending run, which is counted and, in the building pass, inserted when the
 * character state changes, a paragraph or the document ends, or a picture comes. Both passes take
 * the same path through the code and differ only where the document would be changed or picture
 * data kept, so their counts agree.
 */
#include "platform/rtf/builder.h"

#include "platform/rtf/codepage.h"
#include "platform/rtf/lexer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::rtf {
namespace {

// Entries past this are dropped, not refused: text in such a font or colour falls back to the
// defaults.
constexpr int kMaxTableEntries = 4096;                    // fonts, and colours
// Pictures past this number are left out without a box in their place.
constexpr int kMaxPictures = 1024;                        // pictures and object boxes shown
constexpr qint64 kMaxPicturePixels = 4096 * 4096;         // one decoded picture
constexpr qint64 kMaxDecodedPixels = 2 * kMaxPicturePixels;  // all decoded pictures together
// In the pixels of px() this is 31680 / 15 = 2112.
constexpr int kMaxTwips = 31680;                          // 22 inches, the widest page
constexpr int kMaxHalfPoints = 3276;                      // 1638 pt
constexpr int kDefaultHalfPoints = 24;
constexpr int kDefaultTabTwips = 720;
constexpr int kMaxTabStops = 32;
constexpr qreal kMaxPicturePx = 4000;
constexpr qreal kDefaultPicturePx = 48;

// Twips to the device-independent pixels the widgets use.
qreal px(int twips) { return twips / 15.0; }

// What a control word means to the reader. Several words may share one value, and a value acts
// only in the destinations that handle it: Objw, for instance, does nothing in body text.
enum class Kw {
    // destinations
    FontTable, ColorTable, Pict, Object, Result, Shppict, Skip,
    // document
    Ansi, Mac, Pc, Pca, Ansicpg, Deff, Deftab, Uc, U, Bin,
    // entries of the font and colour tables
    Fcharset, Cpg, Red, Green, Blue,
    // characters
    Plain, F, Fs, B, I, Ul, UlNone, Strike, Sub, Super, NoSupersub, Cf, Highlight, Cb,
    // paragraphs
    Pard, Par, Line, Tab, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Tx, Tqr, Tqc, Tqdec,
    // a special character, given in KwInfo::ch
    Char,
    // pictures and embedded objects
    PngBlip, JpegBlip, Picwgoal, Pichgoal, Picscalex, Picscaley, Objw, Objh,
};

struct KwInfo {
    Kw kw;
    char16_t ch = 0;
};

using KeywordTable = std::unordered_map<std::string_view, KwInfo>;

// The keys are views of the string literals below, which live as long as the program; a key made
// from a temporary string would dangle.
KeywordTable makeKeywords() {
    KeywordTable t;
    // Destinations whose text is not part of the shown document.
    for (const char *w : {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
                          "footerr", "footerf", "footnote", "fldinst", "nonshppict", "xe", "tc", "txe", "rxe",
                          "bkmkstart", "bkmkend", "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl",
                          "generator", "template", "themedata", "colorschememapping", "latentstyles", "datastore",
                          "xmlnstbl", "pgdsctbl", "mmathPr", "userprops", "docvar", "pn", "ftnsep", "ftnsepc",
                          "ftncn", "aftnsep", "aftnsepc", "aftncn", "annotation", "atnid", "atnauthor", "private",
                          "comment", "objdata", "objclass", "objname", "datafield", "falt", "panose", "fontemb",
                          "fontfile"})
        t[w] = {Kw::Skip};
    // Table markup is flattened: \cell becomes a tab and \row a paragraph end, so a row with the
    // cells a and b shows as one paragraph of a, tab, b, tab.
    const std::pair<const char *, Kw> words[] = {
        {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"pict", Kw::Pict}, {"object", Kw::Object},
        {"result", Kw::Result}, {"shppict", Kw::Shppict},
        {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca}, {"ansicpg", Kw::Ansicpg},
        {"deff", Kw::Deff}, {"deftab", Kw::Deftab}, {"uc", Kw::Uc}, {"u", Kw::U}, {"bin", Kw::Bin},
        {"fcharset", Kw::Fcharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
        {"plain", Kw::Plain}, {"f", Kw::F}, {"fs", Kw::Fs}, {"b", Kw::B}, {"i", Kw::I}, {"ulnone", Kw::UlNone},
        {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"sub", Kw::Sub}, {"super", Kw::Super},
        {"nosupersub", Kw::NoSupersub}, {"cf", Kw::Cf}, {"highlight", Kw::Highlight}, {"cb", Kw::Cb},
        {"pard", Kw::Pard}, {"par", Kw::Par}, {"page", Kw::Par}, {"sect", Kw::Par}, {"row", Kw::Par},
        {"line", Kw::Line}, {"tab", Kw::Tab}, {"cell", Kw::Tab},
        {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj}, {"qd", Kw::Qj},
        {"li", Kw::Li}, {"lin", Kw::Li}, {"ri", Kw::Ri}, {"rin", Kw::Ri}, {"fi", Kw::Fi}, {"sb", Kw::Sb},
        {"sa", Kw::Sa}, {"tx", Kw::Tx}, {"tqr", Kw::Tqr}, {"tqc", Kw::Tqc}, {"tqdec", Kw::Tqdec},
        {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip}, {"picwgoal", Kw::Picwgoal},
        {"pichgoal", Kw::Pichgoal}, {"picscalex", Kw::Picscalex}, {"picscaley", Kw::Picscaley},
        {"objw", Kw::Objw}, {"objh", Kw::Objh},
    };
    for (const auto &[w, kw] : words) t[w] = {kw};
    // Every underline style is shown as a plain underline.
    for (const char *w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                          "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                          "ulwave"})
        t[w] = {Kw::Ul};
    const std::pair<const char *, char16_t> chars[] = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},
        {"qmspace", 0x2005}, {"zwj", 0x200D}, {"zwnj", 0x200C}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    for (const auto &[w, ch] : chars) t[w] = {Kw::Char, ch};
    return t;
}

// Built at the first call and then shared, so the second pass does not build it again.
const KeywordTable &keywords() {
    static const KeywordTable table = makeKeywords();
    return table;
}

// What the words and bytes of a group are for. Nested groups inherit it, so a skipped group skips
// its children as well.
enum class Dest { Body, Skip, FontTable, ColorTable, Picture, Object };

// The defaulted comparison decides where runs split: a field added here also splits runs when it
// changes, and so counts towards the run limit.
struct CharState {
    int font = -1;  // below 0: the document's default font
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0;  // -1 subscript, 1 superscript
    // Index 0 is looked up like the others; it is automatic when the table's first entry names no
    // colour.
    int fore = -1;     // colour-table index; below 0: automatic
    int back = -1;
    bool operator==(const CharState &) const = default;
};

struct TabStop {
    int twips;  // from the left edge of the text column
    QTextOption::TabType type;
};

// Distances are in twips. The state in effect at the paragraph's end mark formats the whole
// paragraph.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    std::vector<TabStop> tabs;
    // Alignment words come before the stop they apply to: \tqr\tx1440\tx2880 gives a right stop at
    // 1440 and a left one at 2880.
    QTextOption::TabType nextTab = QTextOption::LeftTab;
};

// The state a group inherits from its parent and drops again at its closing brace.
struct Group {
    Dest dest = Dest::Body;
    CharState chars;
    ParaState para;
    int uc = 1;
    bool starred = false;  // \* opened the group: its destination is skipped unless known
};

// A code page above 0 takes precedence over the character set; -1 means not given.
struct FontEntry {
    int charset = -1;
    int codePage = -1;
    QString name;
};

struct Picture {
    // Compared with the stack's size at a closing brace, so that the end of a nested group does
    // not end the picture.
    size_t depth = 0;  // of the group that holds it
    enum { Other, Png, Jpeg } kind = Other;
    QByteArray data;
    // The first digit of a byte whose second has not come yet, or -1. It lives here because the
    // two digits may arrive in different tokens.
    int highNibble = -1;
    int goalWidth = 0;
    int goalHeight = 0;
    // In percent, applied to the goal size or, without one, to the image's own size.
    int scaleX = 100;
    int scaleY = 100;
};

struct Embedded {
    size_t depth = 0;
    int width = 0;
    int height = 0;
    // Once set, no box is drawn for the object, even if its result turns out to be empty.
    bool hasResult = false;
};

// The text of \uN. Code points above 32767 are written as negative 16-bit numbers; characters
// beyond the 16-bit range come as two \uN surrogates, which join again in the run's text.
QString unicodeText(int n) {
    const int64_t code = n < 0 ? int64_t(n) + 65536 : n;
    if (code >= 0 && code <= 0xFFFF) return QString(QChar(static_cast<char16_t>(code)));
    // A larger value given in one piece becomes a surrogate pair, such as 128512 (0x1F600); one
    // above 0x10FFFF becomes the replacement character.
    if (code <= 0x10FFFF) {
        const char32_t c = static_cast<char32_t>(code);
        return QString::fromUcs4(&c, 1);
    }
    return QString(QChar::ReplacementCharacter);
}

// Control characters, but the tab, and the characters the text document uses for its own
// structure are not shown.
bool isShown(char16_t u) {
    if (u < 0x20) return u == '\t';
    return u != 0xFDD0 && u != 0xFDD1 && u != QChar::ObjectReplacementCharacter;
}

// Counts UTF-16 units, so a character beyond the 16-bit range counts as two.
qsizetype shownLength(QStringView text) {
    return std::count_if(text.begin(), text.end(), [](QChar c) { return isShown(c.unicode()); });
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A document is read twice: once counting what a text view would lay out, which refuses a
// document over the limits as soon as it crosses one, and then, within the limits, building it.
enum class Pass { Count, Build };

// Serves one pass only: run() does not reset the counters, tables or lexer, so another pass needs
// a new object.
class Builder {
public:
    Builder(std::string_view bytes, QTextDocument &document, Pass pass)
        : lexer_(bytes), doc_(document), cursor_(&document), build_(pass == Pass::Build) {}

    RtfStatus run();

private:
    RtfStatus readAll();
    // Needs an open group. The reference does not outlive openGroup() or closeGroup(), which may
    // move or remove the element.
    Group &group() { return groups_.back(); }
    bool openGroup();
    void closeGroup();
    bool consumeSkipped(Token &t);
    void word(const Token &t);
    void bodyWord(const KwInfo &info, const Token &t);
    void fontTableWord(Kw kw, const Token &t);
    void colorTableWord(Kw kw, const Token &t);
    void pictureWord(Kw kw, const Token &t);
    void objectWord(Kw kw, const Token &t);
    void symbol(char c);
    void bytes(std::string_view b);
    void runBytes(std::string_view b);
    void pictureHex(std::string_view text);

    void startFont(int number);
    void finishFontName();
    int codePageOf(int font) const;
    std::optional<QColor> colour(int index) const;

    void syncRun();
    void emitText(const QString &text);
    void decodeRunBytes(qsizetype length);
    void appendRunText(QStringView text);
    void flushRun();
    void countRun(qsizetype characters);
    void endParagraph();
    void finishDocument();
    void finishPicture();
    void finishObject();
    void insertPicture(const QImage &image, qreal width, qreal height);
    QImage decodePicture(const Picture &p);
    QTextCharFormat charFormat(const CharState &c) const;
    static QTextBlockFormat blockFormat(const ParaState &p);

    const KeywordTable &keywords_ = keywords();
    Lexer lexer_;
    QTextDocument &doc_;
    QTextCursor cursor_;
    const bool build_;
    Decoders decoders_;
    std::vector<Group> groups_;
    int skip_ = 0;  // fallback characters of a \uN still to skip

    int docCodePage_ = kWesternCodePage;
    int deff_ = 0;
    int deftab_ = kDefaultTabTwips;
    std::map<int, FontEntry> fonts_;
    // Empty between entries, where text and font properties are ignored.
    std::optional<int> fontEntry_;  // the font-table entry whose name is being read
    QByteArray fontNameBytes_;
    QString fontName_;
    // An entry without a value is automatic. It still takes its place, so that the indices used in
    // the text stay right.
    std::vector<std::optional<QColor>> colours_;
    std::optional<QColor> nextColour_;

    std::optional<Picture> picture_;
    std::optional<Embedded> object_;
    // Also numbers the picture resources, which keeps their names distinct.
    int pictures_ = 0;
    int paragraphs_ = 0;
    int runs_ = 0;
    qsizetype characters_ = 0;
    bool tooLarge_ = false;
    qint64 decodedPixels_ = 0;
    bool placeholderAdded_ = false;

    // The state the pending text was written in. It may lag behind the group's state until
    // syncRun().
    CharState runChars_;
    std::string runBytes_;  // not decoded yet
    int runCodePage_ = 0;  // of the font in effect at the first of runBytes_
    QString runText_;              // decoded, while building
    // Kept apart from the character count, because a run of characters that are not shown still
    // counts as a run.
    bool runStarted_ = false;      // the run has text
    qsizetype runCharacters_ = 0;  // of the run's text, those a text view shows
    qsizetype scanned_ = 0;        // runBytes_ before it hold no end of a character
};

RtfStatus Builder::run() {
    if (!build_) return readAll();
    // Inside an edit block the cursor does not lay out its block after each insertion, which
    // would make a long paragraph of many runs quadratic.
    cursor_.beginEditBlock();
    // The status is held so that the edit block is closed on failure too.
    const RtfStatus status = readAll();
    cursor_.endEditBlock();
    return status;
}

RtfStatus Builder::readAll() {
    for (;;) {
        Token t = lexer_.next();
        // Groups still open at the end of the input are closed below as if their braces were
        // there, so a truncated document keeps its last run and an unfinished picture is still
        // placed.
        if (t.kind == Token::End) break;
        // Anything before the first opening brace is ignored; input without one reads successfully
        // as an empty document.
        if (groups_.empty() && t.kind != Token::GroupOpen) continue;
        // This comes before the dispatch because fallback text can be consumed in part: the token
        // is then shortened and its rest handled as usual.
        if (skip_ > 0 && consumeSkipped(t)) continue;
        // The \* mark holds only until the next token. Anything but a control word or another \*
        // cancels it; word() clears it itself after using it.
        if (t.kind != Token::Word && !(t.kind == Token::Symbol && t.symbol == '*') && !groups_.empty())
            group().starred = false;
        switch (t.kind) {
        case Token::GroupOpen:
            if (!openGroup()) return RtfStatus::TooDeep;
            break;
        case Token::GroupClose:
            closeGroup();
            // The rest after the document is ignored.
            if (groups_.empty()) return tooLarge_ ? RtfStatus::TooLarge : RtfStatus::Read;
            break;
        case Token::Word: word(t); break;
        case Token::Symbol: symbol(t.symbol); break;
        case Token::Hex:
            // Picture data and the colour table's separators are literal text only.
            if (group().dest == Dest::Body || group().dest == Dest::FontTable)
                bytes(std::string_view(reinterpret_cast<const char *>(&t.byte), 1));
            break;
        case Token::Text: bytes(t.text); break;
        case Token::End: break;
        }
        // Checked after each token, so the counting pass stops soon after a limit is crossed.
        if (tooLarge_) return RtfStatus::TooLarge;
    }
    while (!groups_.empty()) closeGroup();
    return tooLarge_ ? RtfStatus::TooLarge : RtfStatus::Read;
}

bool Builder::openGroup() {
    // Bounds the stack, since each level holds a full copy of the character and paragraph state.
    if (groups_.size() >= static_cast<size_t>(kMaxGroupDepth)) return false;
    if (groups_.empty()) groups_.emplace_back();
    else groups_.push_back(groups_.back());
    groups_.back().starred = false;
    return true;
}

// The group is popped last, because finishDocument() still needs its paragraph state. The pending
// run is not flushed when an inner group closes: {\b a}{\b b} becomes a single run.
void Builder::closeGroup() {
    const size_t depth = groups_.size();
    // Ends a font name that has no semicolon. A skipped group inside the entry, such as {\*\panose
    // ...}, has another destination and so does not cut the name off.
    if (group().dest == Dest::FontTable) {
        finishFontName();
        fontEntry_.reset();
    }
    if (picture_ && picture_->depth == depth) finishPicture();
    if (object_ && object_->depth == depth) finishObject();
    if (depth == 1) finishDocument();
    groups_.pop_back();
}

// The characters after \uN that stand in for it in readers without Unicode: a literal byte,
// a \'xx and a control word each count as one; a brace ends the skipping.
bool Builder::consumeSkipped(Token &t) {
    switch (t.kind) {
    case Token::GroupOpen:
    case Token::GroupClose:
    case Token::End:
        skip_ = 0;
        return false;
    case Token::Text: {
        const size_t n = std::min(static_cast<size_t>(skip_), t.text.size());
        skip_ -= static_cast<int>(n);
        t.text.remove_prefix(n);
        return t.text.empty();
    }
    case Token::Word:
        // The raw data has to be taken out along with its word, or its bytes would be read as
        // markup.
        if (t.word == "bin") lexer_.takeBinary(t.param);
        --skip_;
        return true;
    case Token::Symbol:
    case Token::Hex:
        --skip_;
        return true;
    }
    return false;
}

void Builder::word(const Token &t) {
    const auto it = keywords_.find(t.word);
    Group &g = group();
    // Of the words after \*, only \shppict keeps the group readable. Its picture is then read as
    // part of the body, while the alternative copy in \nonshppict is skipped, so the picture
    // appears once.
    if (g.starred) {
        g.starred = false;
        if (it == keywords_.end() || it->second.kw != Kw::Shppict) g.dest = Dest::Skip;
    }
    // Unknown words are ignored, but the text after them in the group is still read.
    if (it == keywords_.end()) return;
    const KwInfo info = it->second;
    // Handled before the destination is looked at, since the raw bytes must leave the input even
    // in a skipped group. Both passes take them; only the building pass keeps them, and only for a
    // picture.
    if (info.kw == Kw::Bin) {
        const std::string_view data = lexer_.takeBinary(t.hasParam ? t.param : 0);
        if (build_ && g.dest == Dest::Picture && picture_) picture_->data.append(data.data(), static_cast<qsizetype>(data.size()));
        return;
    }
    switch (g.dest) {
    case Dest::Skip: return;
    case Dest::FontTable: fontTableWord(info.kw, t); return;
    case Dest::ColorTable: colorTableWord(info.kw, t); return;
    case Dest::Picture: pictureWord(info.kw, t); return;
    case Dest::Object: objectWord(info.kw, t); return;
    case Dest::Body: bodyWord(info, t); return;
    }
}

void Builder::bodyWord(const KwInfo &info, const Token &t) {
    Group &g = group();
    CharState &c = g.chars;
    ParaState &para = g.para;
    const int p = t.param;
    const bool has = t.hasParam;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !has || p != 0;
    const auto twips = [&](int low) { return std::clamp(p, low, kMaxTwips); };
    switch (info.kw) {
    case Kw::FontTable: g.dest = Dest::FontTable; break;
    case Kw::ColorTable:
        g.dest = Dest::ColorTable;
        nextColour_.reset();
        break;
    case Kw::Pict:
        if (picture_) {
            g.dest = Dest::Skip;
        } else {
            picture_.emplace();
            // The group is already on the stack, so its depth is the stack's size; closeGroup()
            // compares the two before popping.
            picture_->depth = groups_.size();
            g.dest = Dest::Picture;
        }
        break;
    case Kw::Object:
        // An object inside another object's result gets here. It is skipped whole, since object_
        // can hold only the outer one.
        if (object_) {
            g.dest = Dest::Skip;
        } else {
            object_.emplace();
            object_->depth = groups_.size();
            g.dest = Dest::Object;
        }
        break;
    case Kw::Skip: g.dest = Dest::Skip; break;
    case Kw::Ansi: docCodePage_ = 1252; break;
    case Kw::Mac: docCodePage_ = 10000; break;
    case Kw::Pc: docCodePage_ = 437; break;
    case Kw::Pca: docCodePage_ = 850; break;
    // The later word wins: \ansi\ansicpg1251 ends with 1251. Bytes already waiting in the run keep
    // the code page they came with.
    case Kw::Ansicpg:
        if (has) docCodePage_ = p;
        break;
    case Kw::Deff:
        if (has) deff_ = p;
        break;
    case Kw::Deftab:
        if (has && p > 0) deftab_ = std::min(p, kMaxTwips);
        break;
    case Kw::Uc:
        // A negative count becomes 0, so that skip_ cannot go below zero.
        if (has) g.uc = std::max(p, 0);
        break;
    case Kw::U:
        if (has) {
            // Code points above 32767 are written as negative 16-bit numbers.
            emitText(unicodeText(p));
            skip_ = g.uc;
        }
        break;
    // Resets the font as well: -1 selects the one named by \deff when the format is made.
    case Kw::Plain: c = CharState{}; break;
    case Kw::F:
        if (has) c.font = p;
        break;
    // Half points: \fs20 is 10 pt. The lower bound of 2 keeps the size at 1 pt or more.
    case Kw::Fs: c.halfPoints = has ? std::clamp(p, 2, kMaxHalfPoints) : kDefaultHalfPoints; break;
    case Kw::B: c.bold = on; break;
    case Kw::I: c.italic = on; break;
    case Kw::Ul: c.underline = on; break;
    case Kw::UlNone: c.underline = false; break;
    case Kw::Strike: c.strike = on; break;
    case Kw::Sub: c.vertical = -1; break;
    case Kw::Super: c.vertical = 1; break;
    case Kw::NoSupersub: c.vertical = 0; break;
    case Kw::Cf: c.fore = has && p >= 0 ? p : -1; break;
    case Kw::Highlight:
    // Unlike \cf, index 0 means no background here and is not looked up.
    case Kw::Cb: c.back = has && p > 0 ? p : -1; break;
    // Also clears the tab stops and an alignment waiting for the next one.
    case Kw::Pard: para = ParaState{}; break;
    case Kw::Par: endParagraph(); break;
    // A line separator breaks the line but stays in the same text block, so no paragraph is
    // counted.
    case Kw::Line: emitText(QString(QChar::LineSeparator)); break;
    case Kw::Tab: emitText(QStringLiteral("\t")); break;
    case Kw::Ql: para.align = Qt::AlignLeft; break;
    case Kw::Qc: para.align = Qt::AlignHCenter; break;
    case Kw::Qr: para.align = Qt::AlignRight; break;
    case Kw::Qj: para.align = Qt::AlignJustify; break;
    case Kw::Li: para.left = twips(-kMaxTwips); break;
    case Kw::Ri: para.right = twips(-kMaxTwips); break;
    case Kw::Fi: para.first = twips(-kMaxTwips); break;
    case Kw::Sb: para.before = twips(0); break;
    case Kw::Sa: para.after = twips(0); break;
    case Kw::Tx:
        if (has && para.tabs.size() < static_cast<size_t>(kMaxTabStops)) para.tabs.push_back({twips(0), para.nextTab});
        // Reset even when the stop was dropped for being over the limit, so its alignment does not
        // pass to a later one.
        para.nextTab = QTextOption::LeftTab;
        break;
    case Kw::Tqr: para.nextTab = QTextOption::RightTab; break;
    case Kw::Tqc: para.nextTab = QTextOption::CenterTab; break;
    case Kw::Tqdec: para.nextTab = QTextOption::DelimiterTab; break;
    case Kw::Char: emitText(QString(QChar(info.ch))); break;
    default: break;
    }
}

void Builder::fontTableWord(Kw kw, const Token &t) {
    switch (kw) {
    case Kw::F:
        if (t.hasParam) startFont(t.param);
        break;
    case Kw::Fcharset:
        // startFont() has already created the entry, so this adds none past the table's limit.
        if (fontEntry_) fonts_[*fontEntry_].charset = t.param;
        break;
    case Kw::Cpg:
        if (fontEntry_) fonts_[*fontEntry_].codePage = t.param;
        break;
    case Kw::Uc:
        if (t.hasParam) group().uc = std::max(t.param, 0);
        break;
    case Kw::U:
        if (fontEntry_ && t.hasParam) {
            fontName_ += decoders_.decode(codePageOf(*fontEntry_), fontNameBytes_);
            fontNameBytes_.clear();
            fontName_ += unicodeText(t.param);
            skip_ = group().uc;
        }
        break;
    default: break;
    }
}

void Builder::colorTableWord(Kw kw, const Token &t) {
    if (kw != Kw::Red && kw != Kw::Green && kw != Kw::Blue) return;
    // The first component makes the entry black, so components left out count as 0: \red255; is
    // pure red. An entry that names no component stays automatic.
    if (!nextColour_) nextColour_ = QColor(0, 0, 0);
    const int v = std::clamp(t.param, 0, 255);
    if (kw == Kw::Red) nextColour_->setRed(v);
    if (kw == Kw::Green) nextColour_->setGreen(v);
    if (kw == Kw::Blue) nextColour_->setBlue(v);
}

void Builder::pictureWord(Kw kw, const Token &t) {
    // Present whenever this is called: the Picture destination is set only together with picture_,
    // and both end at the same closing brace.
    Picture &p = *picture_;
    switch (kw) {
    case Kw::PngBlip: p.kind = Picture::Png; break;
    case Kw::JpegBlip: p.kind = Picture::Jpeg; break;
    case Kw::Picwgoal: p.goalWidth = std::clamp(t.param, 0, 2 * kMaxTwips); break;
    case Kw::Pichgoal: p.goalHeight = std::clamp(t.param, 0, 2 * kMaxTwips); break;
    case Kw::Picscalex: p.scaleX = std::clamp(t.param, 1, 1000); break;
    case Kw::Picscaley: p.scaleY = std::clamp(t.param, 1, 1000); break;
    default: break;
    }
}

void Builder::objectWord(Kw kw, const Token &t) {
    switch (kw) {
    case Kw::Objw: object_->width = std::clamp(t.param, 0, 2 * kMaxTwips); break;
    case Kw::Objh: object_->height = std::clamp(t.param, 0, 2 * kMaxTwips); break;
    case Kw::Result:
        // The object's last rendering, usually a picture, is shown in its place.
        object_->hasResult = true;
        // Applies to the group that holds \result and its children. After its closing brace the
        // object's own group ignores text again.
        group().dest = Dest::Body;
        break;
    default: break;
    }
}

void Builder::symbol(char c) {
    Group &g = group();
    if (c == '*') {
        g.starred = true;
        return;
    }
    // Escaped backslashes and braces are ordinary text and take the path of other bytes, so they
    // also work in font names.
    const bool literal = c == '\\' || c == '{' || c == '}';
    if (literal) {
        bytes(std::string_view(&c, 1));
        return;
    }
    if (g.dest != Dest::Body) return;
    if (c == '~') emitText(QString(QChar(0x00A0)));
    if (c == '-') emitText(QString(QChar(0x00AD)));
    if (c == '_') emitText(QString(QChar(0x2011)));
}

// Literal bytes and \'xx bytes, in the code page of the font they are written in.
void Builder::bytes(std::string_view b) {
    switch (group().dest) {
    case Dest::Body:
        // The state must be brought up to date first, because runBytes() takes the code page from
        // runChars_.
        syncRun();
        runBytes(b);
        break;
    case Dest::FontTable:
        for (char ch : b) {
            // Text after the semicolon is ignored until another \f opens an entry.
            if (ch == ';') {
                finishFontName();
                fontEntry_.reset();
            } else if (fontEntry_) {
                fontNameBytes_.append(ch);
            }
        }
        break;
    case Dest::ColorTable:
        for (char ch : b) {
            if (ch != ';') continue;
            // The table ";\red255\green0\blue0;" gives entry 0 no colour and makes entry 1 red.
            if (colours_.size() < static_cast<size_t>(kMaxTableEntries)) colours_.push_back(nextColour_);
            nextColour_.reset();
        }
        break;
    case Dest::Picture:
        // Counting does not need the data, as a picture counts the same whatever it holds.
        if (build_) pictureHex(b);
        break;
    case Dest::Skip:
    case Dest::Object: break;
    }
}

void Builder::pictureHex(std::string_view text) {
    Picture &p = *picture_;
    for (char ch : text) {
        const int v = hexValue(ch);
        // Line breaks and blanks between the digits are passed over.
        if (v < 0) continue;
        if (p.highNibble < 0) {
            p.highNibble = v;
        } else {
            // The digits 8 and 9 give 8 * 16 + 9 = 137, or 0x89. A last digit without a partner is
            // dropped.
            p.data.append(static_cast<char>(p.highNibble * 16 + v));
            p.highNibble = -1;
        }
    }
}

void Builder::startFont(int number) {
    // Must run while fontEntry_ still names the previous entry, which may have ended without a
    // semicolon.
    finishFontName();
    // A number already in the table may be defined again even when the table is full. Properties
    // that are not given anew keep their values.
    if (fonts_.count(number) || fonts_.size() < static_cast<size_t>(kMaxTableEntries)) {
        fontEntry_ = number;
        fonts_[number];
    } else {
        fontEntry_.reset();
    }
}

void Builder::finishFontName() {
    if (fontEntry_) {
        fontName_ += decoders_.decode(codePageOf(*fontEntry_), fontNameBytes_);
        const QString name = fontName_.trimmed();
        // An empty name does not replace one set earlier.
        if (!name.isEmpty()) fonts_[*fontEntry_].name = name;
    }
    fontNameBytes_.clear();
    fontName_.clear();
}

// The entry's own code page comes first, then its character set, then the document's code page,
// which also serves fonts missing from the table.
int Builder::codePageOf(int font) const {
    const auto it = fonts_.find(font < 0 ? deff_ : font);
    if (it == fonts_.end()) return docCodePage_;
    if (it->second.codePage > 0) return it->second.codePage;
    return codePageOfCharset(it->second.charset, docCodePage_);
}

// No value means that the caller leaves the colour unset, be the index negative, past the table's
// end or that of an automatic entry.
std::optional<QColor> Builder::colour(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= colours_.size()) return std::nullopt;
    return colours_[static_cast<size_t>(index)];
}

// Text of one character state is gathered into one run and inserted when the state changes.
void Builder::syncRun() {
    const CharState &c = group().chars;
    if (c == runChars_) return;
    // Has to come before the new state is stored, since the old text is inserted with the format
    // of runChars_.
    flushRun();
    runChars_ = c;
}

void Builder::emitText(const QString &text) {
    syncRun();
    // Bytes that came before this text must be decoded and appended first, or the two would change
    // places.
    decodeRunBytes(std::ssize(runBytes_));
    appendRunText(text);
}

// A long run is decoded piece by piece as its bytes come, each piece ending where a character
// ends whatever follows, so the pieces decode as the whole run would and what is decoded counts
// towards the limit at once.
void Builder::runBytes(std::string_view b) {
    constexpr qsizetype kPiece = 64 * 1024;
    while (!b.empty() && !tooLarge_) {
        const size_t n = std::min(b.size(), static_cast<size_t>(kPiece));
        // Fixed at the first waiting byte, so that a code page changed later in the document does
        // not affect bytes already gathered.
        if (runBytes_.empty()) runCodePage_ = codePageOf(runChars_.font);
        runBytes_.append(b.data(), n);
        b.remove_prefix(n);
        // Waits for a full piece of unscanned bytes, which keeps short texts from being scanned at
        // all.
        if (std::ssize(runBytes_) - scanned_ < kPiece) continue;
        const char *data = runBytes_.data();
        qsizetype end = 0;
        // A byte is judged together with the one after it, so the last byte always waits. Of 65536
        // bytes, at most 65535 are decoded now. If no end is found, nothing is decoded, and
        // scanned_ keeps those bytes from being scanned again.
        for (; scanned_ + 1 < std::ssize(runBytes_); ++scanned_)
            if (endsCharacter(runCodePage_, data[scanned_], data[scanned_ + 1])) end = scanned_ + 1;
        decodeRunBytes(end);
    }
}

// Decodes the first `length` bytes of the run.
void Builder::decodeRunBytes(qsizetype length) {
    if (length == 0) return;
    appendRunText(decoders_.decodeView(runCodePage_, QByteArrayView(runBytes_.data(), length)));
    runBytes_.erase(0, static_cast<size_t>(length));
    // Shifts the mark by what was removed. A flush can take the unscanned last byte too, for
    // instance 65535 - 65536, hence the floor of 0.
    scanned_ = std::max<qsizetype>(scanned_ - length, 0);
}

// Counting needs no text, only how much of it a text view shows.
void Builder::appendRunText(QStringView text) {
    if (text.isEmpty()) return;
    runStarted_ = true;
    if (build_) runText_ += text;
    runCharacters_ += shownLength(text);
    // Includes the text still waiting to be flushed, so one endless run is refused before it is
    // complete.
    if (characters_ + runCharacters_ > kMaxCharacters) tooLarge_ = true;
}

void Builder::flushRun() {
    decodeRunBytes(std::ssize(runBytes_));
    if (!runStarted_) return;
    // Moves the pending count into the total and clears it, so these characters are not counted
    // twice.
    countRun(std::exchange(runCharacters_, 0));
    runStarted_ = false;
    // Filtering drops the characters that were not counted and turns paragraph separators into
    // line separators. insertText() would otherwise open new blocks that the paragraph count knows
    // nothing of.
    if (!tooLarge_ && build_) cursor_.insertText(displayableText(runText_, false), charFormat(runChars_));
    runText_.clear();
}

// Counts what a text view must lay out; past a limit the document is refused.
void Builder::countRun(qsizetype characters) {
    // A picture comes through here as well, as a run of one character.
    ++runs_;
    characters_ += characters;
    if (runs_ > kMaxRuns || characters_ > kMaxCharacters) tooLarge_ = true;
}

void Builder::endParagraph() {
    // The text must be in its block before the block is formatted and the next one opened.
    flushRun();
    if (++paragraphs_ > kMaxParagraphs) tooLarge_ = true;
    if (tooLarge_ || !build_) return;
    const Group &g = group();
    // Sets the whole format anew, so nothing carried over from the previous block by insertBlock()
    // remains.
    cursor_.setBlockFormat(blockFormat(g.para));
    // An empty paragraph is as high as the font in effect at its mark.
    if (cursor_.block().length() <= 1) cursor_.setBlockCharFormat(charFormat(g.chars));
    cursor_.insertBlock();
}

// After a final \par the cursor stands in an empty block, which is removed together with the break
// before it. A document of one block has no break to remove, and text without a final mark gets
// its paragraph format here.
void Builder::finishDocument() {
    flushRun();
    if (!build_) return;
    // The last paragraph mark ends the document rather than opening an empty paragraph.
    if (cursor_.block().length() <= 1 && doc_.blockCount() > 1)
        cursor_.deletePreviousChar();
    else
        cursor_.setBlockFormat(blockFormat(group().para));
    QTextOption option = doc_.defaultTextOption();
    // The distance holds for the whole document; the default of 720 twips is 48 pixels.
    option.setTabStopDistance(px(deftab_));
    doc_.setDefaultTextOption(option);
}

void Builder::finishPicture() {
    const Picture p = std::move(*picture_);
    picture_.reset();
    // Checked before decoding, so a picture that will not be shown costs no decoding.
    if (pictures_ >= kMaxPictures) return;
    const QImage image = build_ ? decodePicture(p) : QImage();
    // One side in pixels. A goal of 1440 twips at 50 percent gives 96 * 50 / 100 = 48; without a
    // goal, an image 200 pixels wide at 50 percent gives 100. With neither goal nor image the
    // default applies, unscaled.
    const auto side = [&](int goal, int scale, int natural) {
        if (goal > 0) return px(goal) * scale / 100;
        return image.isNull() ? kDefaultPicturePx : natural * scale / 100.0;
    };
    insertPicture(image, side(p.goalWidth, p.scaleX, image.width()), side(p.goalHeight, p.scaleY, image.height()));
}

void Builder::finishObject() {
    const Embedded o = *object_;
    object_.reset();
    if (o.hasResult || pictures_ >= kMaxPictures) return;
    insertPicture(QImage(), o.width > 0 ? px(o.width) : kDefaultPicturePx,
                  o.height > 0 ? px(o.height) : kDefaultPicturePx);
}

QImage Builder::decodePicture(const Picture &p) {
    if (p.kind == Picture::Other || p.data.isEmpty()) return {};
    QByteArray data = p.data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, p.kind == Picture::Png ? "png" : "jpeg");
    // Only the format named in the document is tried, whatever the data looks like.
    reader.setAutoDetectImageFormat(false);
    // The size is asked for before the image is read, so that one over the limits is turned down
    // before its pixels are decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    // Widened before multiplying, since the product of two int sides can overflow.
    const qint64 pixels = qint64(size.width()) * size.height();
    // Two pictures of 4096 by 4096 use up the total; a third image of any size then shows as a
    // grey box.
    if (pixels > kMaxPicturePixels || decodedPixels_ + pixels > kMaxDecodedPixels) return {};
    QImage image = reader.read();
    if (!image.isNull()) decodedPixels_ += pixels;
    return image;
}

// A picture that cannot be shown, or an embedded object without a rendering, is a light grey
// box of its size; all such boxes share one small image.
void Builder::insertPicture(const QImage &image, qreal width, qreal height) {
    // Text written before the picture must go in ahead of it.
    flushRun();
    ++pictures_;
    countRun(1);
    if (tooLarge_ || !build_) return;
    QString name;
    if (image.isNull()) {
        name = QStringLiteral("rtf-placeholder");
        // The resource is added once; each box then stretches it to its own width and height.
        if (!placeholderAdded_) {
            QImage box(8, 8, QImage::Format_RGB32);
            box.fill(QColor(0xE0, 0xE0, 0xE0));
            doc_.addResource(QTextDocument::ImageResource, QUrl(name), box);
            placeholderAdded_ = true;
        }
    } else {
        name = QStringLiteral("rtf-picture-%1").arg(pictures_);
        doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    QTextImageFormat format;
    format.setName(name);
    // The lower bound keeps a tiny or zero size visible as one pixel.
    format.setWidth(std::clamp(width, 1.0, kMaxPicturePx));
    format.setHeight(std::clamp(height, 1.0, kMaxPicturePx));
    cursor_.insertImage(format);
}

QTextCharFormat Builder::charFormat(const CharState &c) const {
    QTextCharFormat f;
    const auto font = fonts_.find(c.font < 0 ? deff_ : c.font);
    // A font that is missing or has no name leaves the family unset, so the document's own default
    // applies.
    if (font != fonts_.end() && !font->second.name.isEmpty()) f.setFontFamilies(QStringList{font->second.name});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.vertical != 0)
        f.setVerticalAlignment(c.vertical < 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignSuperScript);
    if (const auto fore = colour(c.fore)) f.setForeground(*fore);
    if (const auto back = colour(c.back)) f.setBackground(*back);
    return f;
}

QTextBlockFormat Builder::blockFormat(const ParaState &p) {
    QTextBlockFormat f;
    f.setAlignment(p.align);
    f.setLeftMargin(px(p.left));
    f.setRightMargin(px(p.right));
    f.setTextIndent(px(p.first));
    f.setTopMargin(px(p.before));
    f.setBottomMargin(px(p.after));
    // Qt measures tab stops from where the first line starts, rich text from the column's edge.
    // A hanging indent is a stop of its own unless a stop lies before it.
    const int origin = p.left + p.first;
    QList<QTextOption::Tab> tabs;
    for (const TabStop &t : p.tabs) {
        // With \li720\fi-360 the first line starts at 360 twips, so a stop at 1440 lies (1440 -
        // 360) / 15 = 72 pixels from there. A stop at or before 360 is dropped.
        if (t.twips <= origin) continue;
        QTextOption::Tab tab(px(t.twips - origin), t.type);
        if (t.type == QTextOption::DelimiterTab) tab.delimiter = QLatin1Char('.');
        tabs.append(tab);
    }
    // In the same example the indent adds a stop at 360 / 15 = 24 pixels, which lines up the text
    // after a bullet and its tab with the lines below.
    if (p.first < 0 && std::none_of(tabs.begin(), tabs.end(), [&](const auto &t) { return t.position < px(-p.first); }))
        tabs.append(QTextOption::Tab(px(-p.first), QTextOption::LeftTab));
    // The stops are in the order the document gave them, with the indent's own stop last, so they
    // are sorted by position.
    std::sort(tabs.begin(), tabs.end(), [](const auto &a, const auto &b) { return a.position < b.position; });
    if (!tabs.isEmpty()) f.setTabPositions(tabs);
    return f;
}

}  // namespace

// Replaces one to one or drops, so with keepLineFeeds false the result is as long as shownLength()
// counts. Line feeds count as control characters unless they are kept.
QString displayableText(const QString &text, bool keepLineFeeds) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\n' && keepLineFeeds) out += ch;
        else if (!isShown(u)) continue;
        else if (u == QChar::ParagraphSeparator) out += QChar(QChar::LineSeparator);
        else out += ch;
    }
    return out;
}

RtfStatus buildDocument(std::string_view bytes, QTextDocument &document) {
    // The counting pass inserts nothing, so a document refused here leaves the caller's
    // QTextDocument with its contents unchanged.
    const RtfStatus counted = Builder(bytes, document, Pass::Count).run();
    if (counted != RtfStatus::Read) return counted;
    return Builder(bytes, document, Pass::Build).run();
}

}  // namespace platform::rtf
