/*
 * Reads, writes and interprets the coefficient library, a GBK text file with one row of three
 * texts a line. Reading goes from bytes through a checked decoding to lines and then rows; writing
 * takes the same path backwards and replaces the file in a single step. The rows stay plain text
 * throughout, so a range such as "0.6-0.7" survives a rewrite, and the value functions turn a text
 * into a number only when a caller asks. Failures come back as message texts and no state is kept
 * between calls.
 */
#include "loadcalc/coefficientlibrary.h"

#include "loadcalc/folders.h"
#include "platform/charclass.h"
#include "platform/dialogs/fileerror.h"
#include "platform/gbk.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/leading.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace loadcalc {
namespace {

using platform::dialogs::FileAccess;
using platform::dialogs::FileCause;
using platform::dialogs::fileErrorText;
using platform::dialogs::fileFailureCause;

using platform::isBlank;

// Text that is empty or all blank gives an empty string, since both scans stop where `begin` meets
// `end`.
QString trimmed(const QString &text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// The text before the first space, `rest` going on after it; no space leaves `rest` whole.
QString takeWord(QString &rest) {
    // Trimming before the search makes a run of several spaces count as one break between words.
    rest = trimmed(rest);
    const qsizetype space = rest.indexOf(u' ');
    if (space < 0) return {};
    const QString word = rest.left(space);
    rest = rest.mid(space + 1);
    return word;
}

}  // namespace

QString libraryPath() { return ProgramFolder() + QStringLiteral("\\Datcom\\Xyglsj.dat"); }

CoefficientRow parseLibraryLine(const QString &line) {
    const QString text = trimmed(line);
    const qsizetype first = text.indexOf(kFieldSeparator);
    // The search resumes behind the first separator, so eight spaces in a row are two separators
    // around an empty demand factor, not one separator found twice.
    const qsizetype second = first < 0 ? -1 : text.indexOf(kFieldSeparator, first + kFieldSeparator.size());
    if (second >= 0) {
        const qsizetype kx = first + kFieldSeparator.size();
        return {trimmed(text.left(first)), trimmed(text.mid(kx, second - kx)),
                trimmed(text.mid(second + kFieldSeparator.size()))};
    }
    // With a single space in the line the middle field is the one left empty: "A 0.5" gives the
    // name "A", no demand factor and the power factor "0.5".
    QString rest = text;
    CoefficientRow row;
    row.name = takeWord(rest);
    row.demandFactor = takeWord(rest);
    row.powerFactor = trimmed(rest);
    return row;
}

QString formatLibraryLine(const CoefficientRow &row) {
    return row.name + kFieldSeparator + row.demandFactor + kFieldSeparator + row.powerFactor;
}

std::vector<CoefficientRow> parseLibrary(const QString &text) {
    QStringList lines = text.split(u'\n');
    // split() returns at least one element even for empty text, so last() is valid here, and an
    // empty file gives no rows.
    if (lines.last().isEmpty()) lines.removeLast();
    std::vector<CoefficientRow> rows;
    rows.reserve(static_cast<size_t>(lines.size()));
    // A blank line between others still becomes a row, with three empty texts, so the row count
    // follows the line count.
    for (const QString &line : lines) rows.push_back(parseLibraryLine(line));
    return rows;
}

QString formatLibrary(const std::vector<CoefficientRow> &rows) {
    QString text;
    for (const CoefficientRow &row : rows) text += formatLibraryLine(row) + QStringLiteral("\r\n");
    return text;
}

double demandFactorValue(const QString &text) {
    using platform::numbers::leadingDouble;
    // "0.6-0.7" is cut at the first dash and gives (0.6 + 0.7) / 2 = 0.65.
    const qsizetype dash = text.indexOf(u'-');
    const double value = dash < 0 ? leadingDouble(text)
                                  : (leadingDouble(text.left(dash)) + leadingDouble(text.mid(dash + 1))) / 2;
    return std::isfinite(value) ? value : 0.0;
}

double powerFactorValue(const QString &text) {
    const double value = platform::numbers::leadingDouble(text);
    return std::isfinite(value) ? value : 0.0;
}

QString powerFactorText(double cos) { return platform::numbers::fixedFormat(cos, 2); }

LibraryReading readLibraryFile(const QString &nativePath) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, fileErrorText(fileFailureCause(nativePath, FileAccess::Read), nativePath)};
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so the error state has to be checked
    // before the bytes are taken for the whole file.
    if (file.error() != QFileDevice::NoError)
        return {{}, fileErrorText(FileCause::Generic, nativePath)};
    const QString text = platform::fromGbk(bytes);
    // Decoding alone need not reveal bytes that are not GBK. Encoding the text again and comparing
    // does: a differing result, or none at all, refuses the file.
    if (platform::toGbk(text) != bytes)
        return {{}, QStringLiteral("无法读取 %1：它不是 GBK 编码的文本文件。").arg(nativePath)};
    return {parseLibrary(text), {}};
}

QString writeLibraryFile(const QString &nativePath, const std::vector<CoefficientRow> &rows) {
    // The dialog's fields take GBK text only, so every row has its bytes.
    const std::optional<QByteArray> bytes = platform::toGbk(formatLibrary(rows));
    if (!bytes) return fileErrorText(FileCause::Generic, nativePath);
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly))
        return fileErrorText(fileFailureCause(nativePath, FileAccess::Write), nativePath);
    // The target is replaced only by commit(). After a short write commit() is not reached, and
    // the temporary file is discarded with `file`.
    if (file.write(*bytes) != bytes->size() || !file.commit()) return fileErrorText(FileCause::Generic, nativePath);
    return {};
}

}  // namespace loadcalc
