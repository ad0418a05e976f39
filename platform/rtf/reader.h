#pragma once
// Reading a rich-text (RTF) document into a QTextDocument for read-only display: the subset
// that word processors write for short formatted documents: fonts and their character sets
// (\'xx bytes in the font's code page, GBK for \fcharset134), \uN with its \ucN skip count,
// sizes, bold, italic, underline, strike-through, sub- and superscript, colours, paragraphs
// with alignment, indents, spacing and tab stops, line breaks and special characters. Styles,
// document information, headers, footers, field instructions and every \* destination are
// skipped; PNG and JPEG pictures are shown, other pictures and embedded objects without a
// result as a grey box of their size.
//
// Any input gives a document or a failure: groups nest at most kMaxGroupDepth deep, numbers
// are bounded, tables, pictures and decoded pixels are capped, files are read only up to
// kMaxFileBytes, and a document with more paragraphs, runs of one format or characters than a
// text view lays out in reasonable time is refused, once it crosses a limit and before any of it
// is laid out.
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace platform::rtf {

inline constexpr int kMaxGroupDepth = 256;
inline constexpr qsizetype kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxParagraphs = 50000;
inline constexpr int kMaxRuns = 200000;  // pictures count as runs
inline constexpr qsizetype kMaxCharacters = 2000000;

enum class RtfStatus {
    Read,        // rich text, read into the document
    PlainText,   // bytes that do not start a rich-text group, shown as GBK plain text
    NotFound,    // no file at the path
    Unreadable,  // a folder, no permission, or a read error
    TooLarge,    // larger than kMaxFileBytes, or more paragraphs, runs or characters than allowed
    TooDeep,     // groups nested deeper than kMaxGroupDepth
};

struct RtfResult {
    RtfStatus status = RtfStatus::Read;
    QString path;  // the file that was read, as given

    bool ok() const { return status == RtfStatus::Read || status == RtfStatus::PlainText; }
    // The message for a failed opening: "没有找到 <path>。" for a missing file, otherwise the
    // general "打开文档失败。"; empty when the document was read.
    QString failureText() const;
};

// Replaces the document's contents with the document in `bytes`. On failure the document is
// left empty.
RtfStatus readRtf(QByteArrayView bytes, QTextDocument &document);

// Reads the file at `nativePath` whole and replaces the document's contents with it; on
// failure the document is left empty.
RtfResult readRtfFile(const QString &nativePath, QTextDocument &document);

}  // namespace platform::rtf
