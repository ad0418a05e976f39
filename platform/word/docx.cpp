#include "platform/word/docx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QXmlStreamWriter>

#include <zip.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace platform::word {
namespace {

const QString W = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
constexpr int PageWidth = 11906;  // A4 in twips, with the margins of a Chinese-language Word
constexpr int PageHeight = 16838;
constexpr int MarginTopBottom = 1440;
constexpr int MarginLeftRight = 1800;
// 11906 - 2 * 1800 = 8306 twips between the side margins.
constexpr int TextWidth = PageWidth - 2 * MarginLeftRight;

// A thin layer over the stream writer. Names carry their w: prefix as plain text, so the root
// element has to declare that namespace itself. attribute() works only directly after open() or
// another attribute, before any content.
class Xml {
public:
    Xml() : w_(&bytes_) {
        w_.writeStartDocument(QStringLiteral("1.0"), true);
    }
    void open(const QString &name) { w_.writeStartElement(name); }
    void close() { w_.writeEndElement(); }
    // An element with w:val (or other attributes), and no content.
    void empty(const QString &name, std::initializer_list<std::pair<QString, QString>> attributes = {}) {
        // The tag stays open for attributes until the next write and then closes itself, so no
        // close() may follow.
        w_.writeEmptyElement(name);
        for (const auto &[key, value] : attributes) w_.writeAttribute(key, value);
    }
    void val(const QString &name, const QString &value) { empty(name, {{QStringLiteral("w:val"), value}}); }
    void attribute(const QString &key, const QString &value) { w_.writeAttribute(key, value); }
    void text(const QString &t) { w_.writeCharacters(t); }
    QByteArray finish() {
        w_.writeEndDocument();
        return bytes_;
    }

private:
    QByteArray bytes_;
    // Holds the address of bytes_, which must therefore stay declared before it.
    QXmlStreamWriter w_;
};

// An empty result means no w:jc element is written and the paragraph keeps its style's alignment.
// WordprocessingML calls justified text "both".
QString jc(int alignment) {
    switch (alignment) {
    case AlignParagraphCenter: return QStringLiteral("center");
    case AlignParagraphRight: return QStringLiteral("right");
    case AlignParagraphJustify: return QStringLiteral("both");
    default: return {};
    }
}

// Text as runs: a tab is its own element; other control characters have no place in XML.
void writeRuns(Xml &x, const QString &text) {
    // Empty text writes no run, which leaves a valid empty paragraph.
    if (text.isEmpty()) return;
    x.open(QStringLiteral("w:r"));
    QString pending;
    // A tab is a sibling of w:t inside the run, so the text collected so far has to be written
    // first: "a", tab, "b" becomes w:t, w:tab, w:t. Without xml:space="preserve" Word would drop
    // spaces at the ends of a piece.
    const auto flush = [&] {
        if (pending.isEmpty()) return;
        x.open(QStringLiteral("w:t"));
        x.attribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.text(pending);
        x.close();
        pending.clear();
    };
    // Goes by UTF-16 units. Both halves of a surrogate pair pass the test below and stay adjacent,
    // so characters beyond the basic plane survive.
    for (const QChar c : text) {
        if (c == u'\t') {
            flush();
            x.empty(QStringLiteral("w:tab"));
        } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            pending += c;
        }
    }
    flush();
    x.close();
}

void writeParagraph(Xml &x, const Paragraph &p) {
    x.open(QStringLiteral("w:p"));
    const QString align = jc(p.alignment);
    // The properties element is written only when it has content. The schema wants it before the
    // runs, and w:pStyle before w:jc inside it.
    if (p.style != NormalStyle || !align.isEmpty()) {
        x.open(QStringLiteral("w:pPr"));
        if (p.style != NormalStyle) x.val(QStringLiteral("w:pStyle"), p.style);
        if (!align.isEmpty()) x.val(QStringLiteral("w:jc"), align);
        x.close();
    }
    writeRuns(x, p.text);
    x.close();
}

void writeBorders(Xml &x) {
    x.open(QStringLiteral("w:tblBorders"));
    // The sides follow the schema's order. w:sz counts eighths of a point, so 4 draws a half-point
    // line.
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x.empty(QStringLiteral("w:") + QLatin1String(side), {{QStringLiteral("w:val"), QStringLiteral("single")},
                                                             {QStringLiteral("w:sz"), QStringLiteral("4")},
                                                             {QStringLiteral("w:space"), QStringLiteral("0")},
                                                             {QStringLiteral("w:color"), QStringLiteral("auto")}});
    x.close();
}

// Empty stands for top alignment, the format's default, which needs no element.
QString vAlign(int alignment) {
    switch (alignment) {
    case CellAlignVerticalCenter: return QStringLiteral("center");
    case CellAlignVerticalBottom: return QStringLiteral("bottom");
    default: return {};
    }
}

// The table needs at least one column, since the width is divided by their number. With three
// columns each gets 8306 / 3 = 2768 twips and the remaining 2 are dropped.
void writeTable(Xml &x, const TableModel &t) {
    // Columns share the text width evenly, as a table added at the selection has them.
    const QString width = QString::number(TextWidth / t.columns);
    x.open(QStringLiteral("w:tbl"));
    x.open(QStringLiteral("w:tblPr"));
    x.empty(QStringLiteral("w:tblW"), {{QStringLiteral("w:w"), QStringLiteral("0")}, {QStringLiteral("w:type"), QStringLiteral("auto")}});
    writeBorders(x);
    x.close();
    x.open(QStringLiteral("w:tblGrid"));
    // The grid has one entry per column and repeats the width that the cells state below.
    for (int c = 0; c < t.columns; ++c) x.empty(QStringLiteral("w:gridCol"), {{QStringLiteral("w:w"), width}});
    x.close();
    // Rows and columns of the model count from 1.
    for (int r = 1; r <= t.rows; ++r) {
        x.open(QStringLiteral("w:tr"));
        for (int c = 1; c <= t.columns; ++c) {
            const CellModel &cell = t.cell(r, c);
            x.open(QStringLiteral("w:tc"));
            x.open(QStringLiteral("w:tcPr"));
            x.empty(QStringLiteral("w:tcW"), {{QStringLiteral("w:w"), width}, {QStringLiteral("w:type"), QStringLiteral("dxa")}});
            if (const QString v = vAlign(cell.verticalAlignment); !v.isEmpty()) x.val(QStringLiteral("w:vAlign"), v);
            x.close();
            // The format requires a paragraph in each cell, so the model has to hold one even for
            // an empty cell.
            for (const Paragraph &p : cell.paragraphs) writeParagraph(x, p);
            x.close();
        }
        x.close();
    }
    x.close();
}

void writeStyle(Xml &x, const BuiltinStyle &s) {
    x.open(QStringLiteral("w:style"));
    x.attribute(QStringLiteral("w:type"), QStringLiteral("paragraph"));
    // Normal is marked as the default, so writeParagraph() can leave its style id out; it is also
    // the root that the other styles are based on.
    if (s.styleId == NormalStyle) x.attribute(QStringLiteral("w:default"), QStringLiteral("1"));
    x.attribute(QStringLiteral("w:styleId"), s.styleId);
    x.val(QStringLiteral("w:name"), s.name);
    if (s.styleId != NormalStyle) x.val(QStringLiteral("w:basedOn"), NormalStyle);
    x.val(QStringLiteral("w:next"), s.nextStyleId);
    x.empty(QStringLiteral("w:qFormat"));
    // Only this style gets formatting of its own here; the others are written with just their
    // names and links.
    if (s.styleId == QLatin1String("Heading1")) {
        x.open(QStringLiteral("w:pPr"));
        x.empty(QStringLiteral("w:keepNext"));
        x.empty(QStringLiteral("w:keepLines"));
        // Before and after are in twips: 340 is 17 pt and 330 is 16.5 pt. With the auto rule the
        // line value is in 240ths of a line, so 578 is about 2.4 lines.
        x.empty(QStringLiteral("w:spacing"), {{QStringLiteral("w:before"), QStringLiteral("340")},
                                              {QStringLiteral("w:after"), QStringLiteral("330")},
                                              {QStringLiteral("w:line"), QStringLiteral("578")},
                                              {QStringLiteral("w:lineRule"), QStringLiteral("auto")}});
        // Outline levels count from 0, so this is the top level.
        x.val(QStringLiteral("w:outlineLvl"), QStringLiteral("0"));
        x.close();
        x.open(QStringLiteral("w:rPr"));
        x.empty(QStringLiteral("w:b"));
        x.empty(QStringLiteral("w:bCs"));
        x.val(QStringLiteral("w:kern"), QStringLiteral("44"));
        // Font sizes are in half-points: 44 is 22 pt.
        x.val(QStringLiteral("w:sz"), QStringLiteral("44"));
        x.val(QStringLiteral("w:szCs"), QStringLiteral("44"));
        x.close();
    }
    x.close();
}

// The part names here must match the entries docxBytes() adds, with a leading slash. The two
// overrides are needed because the xml extension alone maps to a generic type.
QByteArray contentTypesXml() {
    return QByteArrayLiteral(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
        R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
        R"(</Types>)");
}

// type is the last segment of the relationship's type URI, and target is relative to the folder of
// the part that owns the relationship. Both go in unescaped, so they must not hold XML special
// characters.
QByteArray relationshipsXml(const char *type, const char *target) {
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                             R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)") +
           type + R"(" Target=")" + target + R"("/></Relationships>)";
}

}  // namespace

QByteArray documentXml(const DocumentModel &document) {
    Xml x;
    x.open(QStringLiteral("w:document"));
    x.attribute(QStringLiteral("xmlns:w"), W);
    x.open(QStringLiteral("w:body"));
    for (const Block &b : document.blocks()) {
        // A block that is not a paragraph has to be a table; std::get would throw for anything
        // else.
        if (const auto *p = std::get_if<Paragraph>(&b))
            writeParagraph(x, *p);
        else
            writeTable(x, std::get<TableModel>(b));
    }
    // The section properties close the body: the schema wants them after all blocks.
    x.open(QStringLiteral("w:sectPr"));
    x.empty(QStringLiteral("w:pgSz"), {{QStringLiteral("w:w"), QString::number(PageWidth)}, {QStringLiteral("w:h"), QString::number(PageHeight)}});
    x.empty(QStringLiteral("w:pgMar"), {{QStringLiteral("w:top"), QString::number(MarginTopBottom)},
                                        {QStringLiteral("w:right"), QString::number(MarginLeftRight)},
                                        {QStringLiteral("w:bottom"), QString::number(MarginTopBottom)},
                                        {QStringLiteral("w:left"), QString::number(MarginLeftRight)},
                                        {QStringLiteral("w:header"), QStringLiteral("851")},
                                        {QStringLiteral("w:footer"), QStringLiteral("992")},
                                        {QStringLiteral("w:gutter"), QStringLiteral("0")}});
    x.close();
    x.close();
    x.close();
    return x.finish();
}

QByteArray stylesXml() {
    Xml x;
    x.open(QStringLiteral("w:styles"));
    x.attribute(QStringLiteral("xmlns:w"), W);
    // The defaults lie beneath every style, so a style without run properties shows these fonts
    // and this size.
    x.open(QStringLiteral("w:docDefaults"));
    x.open(QStringLiteral("w:rPrDefault"));
    x.open(QStringLiteral("w:rPr"));
    x.empty(QStringLiteral("w:rFonts"), {{QStringLiteral("w:ascii"), QStringLiteral("Times New Roman")},
                                         {QStringLiteral("w:eastAsia"), QStringLiteral("宋体")},
                                         {QStringLiteral("w:hAnsi"), QStringLiteral("Times New Roman")},
                                         {QStringLiteral("w:cs"), QStringLiteral("Times New Roman")}});
    x.val(QStringLiteral("w:kern"), QStringLiteral("2"));
    x.val(QStringLiteral("w:sz"), QStringLiteral("21"));  // 五号, 10.5 pt
    x.val(QStringLiteral("w:szCs"), QStringLiteral("21"));
    x.empty(QStringLiteral("w:lang"), {{QStringLiteral("w:val"), QStringLiteral("en-US")},
                                       {QStringLiteral("w:eastAsia"), QStringLiteral("zh-CN")}});
    x.close();
    x.close();
    x.close();
    for (const BuiltinStyle &s : builtinStyles()) writeStyle(x, s);
    // The default table style, with Word's cell margins.
    x.open(QStringLiteral("w:style"));
    x.attribute(QStringLiteral("w:type"), QStringLiteral("table"));
    x.attribute(QStringLiteral("w:default"), QStringLiteral("1"));
    x.attribute(QStringLiteral("w:styleId"), QStringLiteral("TableNormal"));
    x.val(QStringLiteral("w:name"), QStringLiteral("Normal Table"));
    x.open(QStringLiteral("w:tblPr"));
    x.open(QStringLiteral("w:tblCellMar"));
    // 108 twips is 5.4 pt of space at the left and right of a cell.
    for (const auto &[side, w] : {std::pair{"top", "0"}, {"left", "108"}, {"bottom", "0"}, {"right", "108"}})
        x.empty(QStringLiteral("w:") + QLatin1String(side), {{QStringLiteral("w:w"), QLatin1String(w)}, {QStringLiteral("w:type"), QStringLiteral("dxa")}});
    x.close();
    x.close();
    x.close();
    x.close();
    return x.finish();
}

namespace {

// The part of libzip the packing uses, opened at the first package: a program that writes
// no document never loads it, nor the libraries it brings. Null members when it cannot load.
struct Zip {
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_keep) source_keep = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_source_open) source_open = nullptr;
    decltype(&::zip_source_stat) source_stat = nullptr;
    decltype(&::zip_source_read) source_read = nullptr;
    decltype(&::zip_source_close) source_close = nullptr;
    bool loaded = false;
};

const Zip &zipLibrary() {
    static const Zip zip = [] {
        Zip z;
        QLibrary library(QStringLiteral("zip"), ELECSUITE_LIBZIP_VERSION);
        const auto resolve = [&library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        z.loaded = library.load() && resolve(z.error_init, "zip_error_init") && resolve(z.error_fini, "zip_error_fini") &&
                   resolve(z.source_buffer_create, "zip_source_buffer_create") &&
                   resolve(z.source_keep, "zip_source_keep") && resolve(z.open_from_source, "zip_open_from_source") &&
                   resolve(z.source_free, "zip_source_free") && resolve(z.source_buffer, "zip_source_buffer") &&
                   resolve(z.file_add, "zip_file_add") && resolve(z.discard, "zip_discard") &&
                   resolve(z.close, "zip_close") && resolve(z.source_open, "zip_source_open") &&
                   resolve(z.source_stat, "zip_source_stat") && resolve(z.source_read, "zip_source_read") &&
                   resolve(z.source_close, "zip_source_close");
        return z;
    }();
    return zip;
}

}  // namespace

std::optional<QByteArray> docxBytes(const DocumentModel &document) {
    const Zip &zip = zipLibrary();
    if (!zip.loaded) return std::nullopt;
    // The parts stay alive until the archive is closed: libzip reads them then.
    const std::vector<std::pair<const char *, QByteArray>> parts{
        {"[Content_Types].xml", contentTypesXml()},
        {"_rels/.rels", relationshipsXml("officeDocument", "word/document.xml")},
        {"word/_rels/document.xml.rels", relationshipsXml("styles", "styles.xml")},
        {"word/document.xml", documentXml(document)},
        {"word/styles.xml", stylesXml()},
    };
    zip_error_t error;
    zip.error_init(&error);
    zip_source_t *buffer = zip.source_buffer_create(nullptr, 0, 0, &error);
    zip.error_fini(&error);
    if (!buffer) return std::nullopt;
    zip.source_keep(buffer);
    zip.error_init(&error);
    zip_t *archive = zip.open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip.error_fini(&error);
    if (!archive) {
        zip.source_free(buffer);
        return std::nullopt;
    }
    for (const auto &[name, bytes] : parts) {
        zip_source_t *part = zip.source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (!part || zip.file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            if (part) zip.source_free(part);
            zip.discard(archive);
            zip.source_free(buffer);
            return std::nullopt;
        }
    }
    if (zip.close(archive) < 0) {
        zip.discard(archive);
        zip.source_free(buffer);
        return std::nullopt;
    }
    std::optional<QByteArray> out;
    zip_stat_t stat;
    if (zip.source_open(buffer) == 0) {
        if (zip.source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
            if (zip.source_read(buffer, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size)) out = bytes;
        }
        zip.source_close(buffer);
    }
    zip.source_free(buffer);
    return out;
}

// Returns the path of the new file, or an empty string with the reason in *error, which must not
// be null.
QString saveNewDocument(const QString &folder, const QByteArray &bytes, QString *error) {
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("无法建立文件夹 %1").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    // With 文档1.docx and 文档2.docx present, the result is 文档3.docx.
    for (int n = 1; n <= 100000; ++n) {
        const QString path = QDir(folder).filePath(QStringLiteral("文档%1.docx").arg(n));
        QFile file(path);
        // NewOnly claims the name atomically: a file made meanwhile by anyone is left alone.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const QFileInfo there(path);
            // exists() is false for a dangling link, yet its name is taken, hence the second test.
            // If nothing is there, the open failed for another reason, such as a missing
            // permission, and the search stops.
            if (there.exists() || there.isSymLink()) continue;
            *error = file.errorString();
            return {};
        }
        // Flushing makes a full disk show up here, before success is reported. The partial file is
        // then removed, which also frees its number.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            *error = file.errorString();
            file.close();
            file.remove();
            return {};
        }
        file.close();
        return path;
    }
    *error = QStringLiteral("文件夹 %1 中没有可用的新文件名").arg(QDir::toNativeSeparators(folder));
    return {};
}

}  // namespace platform::word
