#include "platform/rtf/reader.h"

#include "platform/gbk.h"
#include "platform/rtf/builder.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <string_view>

namespace platform::rtf {
namespace {

// CR LF, LF and CR each end a line, as a line feed.
QString withLineFeeds(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out += text[i];
            continue;
        }
        out += u'\n';
        if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
    return out;
}

// Whether the bytes end more lines than `limit`: line ends are single bytes in the system
// code page, never part of a longer character.
bool moreLineEnds(QByteArrayView bytes, qsizetype limit) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < bytes.size() && n <= limit; ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++n;
    return n > limit;
}

// Bytes that do not open a rich-text group are shown as text in the system code page, as the
// rich-edit control does; CR LF, LF and CR each end a line.
RtfStatus readPlainText(QByteArrayView bytes, QTextDocument &document) {
    if (moreLineEnds(bytes, kMaxParagraphs)) return RtfStatus::TooLarge;
    const QString text = displayableText(withLineFeeds(fromGbk(bytes.toByteArray())), true);
    if (text.size() > kMaxCharacters) return RtfStatus::TooLarge;
    QTextCursor(&document).insertText(text);
    return RtfStatus::PlainText;
}

}  // namespace

QString RtfResult::failureText() const {
    if (status == RtfStatus::NotFound) return QStringLiteral("没有找到 %1。").arg(path);
    if (!ok()) return QStringLiteral("打开文档失败。");
    return {};
}

RtfStatus readRtf(QByteArrayView bytes, QTextDocument &document) {
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    const std::string_view in(bytes.data(), static_cast<size_t>(bytes.size()));
    const size_t start = in.find_first_not_of(" \t\r\n");
    const RtfStatus status = start != std::string_view::npos && in.substr(start).starts_with("{\\rtf")
                                 ? buildDocument(in.substr(start), document)
                                 : readPlainText(bytes, document);
    if (status != RtfStatus::Read && status != RtfStatus::PlainText) document.clear();
    document.setUndoRedoEnabled(undo);
    return status;
}

RtfResult readRtfFile(const QString &nativePath, QTextDocument &document) {
    document.clear();
    RtfResult result{RtfStatus::Unreadable, nativePath};
    const QFileInfo info(nativePath);
    if (!info.exists()) {
        result.status = RtfStatus::NotFound;
        return result;
    }
    QFile file(nativePath);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) return result;
    // Read one byte past the limit, so a file that grows or reports no size is caught too.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return result;
    if (bytes.size() > kMaxFileBytes) {
        result.status = RtfStatus::TooLarge;
        return result;
    }
    result.status = readRtf(bytes, document);
    return result;
}

}  // namespace platform::rtf
