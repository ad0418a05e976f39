#include "platform/registry.h"

#include "platform/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QStringTokenizer>
#include <map>
#include <utility>

namespace platform {
namespace {

const char *const kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                  "HKEY_CURRENT_CONFIG"};

QString keyId(const QString &path) { return path.toCaseFolded(); }

// Drops the backslashes that end a path: "A\B\" opens the key A\B.
QString withoutTrailingSeparators(QString path) {
    while (path.endsWith(QLatin1Char('\\'))) path.chop(1);
    return path;
}

QString decodeFile(const QByteArray &bytes) {
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // REGEDIT4 files are in the system code page; version 5 files without a mark are taken as UTF-8.
    if (bytes.startsWith("REGEDIT4")) return fromGbk(bytes);
    return QString::fromUtf8(bytes);
}

// Logical lines: CR LF or LF ends, a backslash at the end continues a line (hex data). A
// continued line grows in place, so a value over many lines reads in time linear in its size.
QStringList logicalLines(const QString &text) {
    QStringList out;
    QString pending;  // the continued line so far, without its backslash
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!pending.isEmpty()) {
            pending += line.trimmed();
            if (pending.endsWith(u'\\')) {
                pending.chop(1);
                continue;
            }
            out << std::exchange(pending, QString());
            continue;
        }
        if (line.endsWith(u'\\') && !line.startsWith(u'[')) {
            pending = line.chopped(1).toString();
            continue;
        }
        out << line.toString();
    }
    if (!pending.isEmpty()) out << pending;
    return out;
}

// A quoted text starting at `pos` with \\ and \" escapes; `pos` ends after the closing quote.
std::optional<QString> quoted(const QString &line, qsizetype &pos) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"')) return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) ++pos;
        out += line[pos];
    }
    return std::nullopt;
}

std::optional<QByteArray> hexBytes(const QString &list) {
    QByteArray out;
    for (QStringView part : QStringTokenizer(list, u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint b = part.trimmed().toUInt(&ok, 16);
        if (!ok || b > 0xFF) return std::nullopt;
        out.append(static_cast<char>(b));
    }
    return out;
}

// A string value given as bytes (hex(1)): UTF-16LE in a version 5 file, the system code page in
// a REGEDIT4 file; its terminating NUL is not part of the text.
QString stringFromBytes(const QByteArray &bytes, bool unicode) {
    QString text = unicode ? QStringDecoder(QStringDecoder::Utf16LE)(bytes) : fromGbk(bytes);
    if (text.endsWith(QChar(u'\0'))) text.chop(1);
    return text;
}

std::optional<RegistryValue> parseData(const QString &data, bool unicode) {
    RegistryValue v;
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const auto text = quoted(data, pos);
        if (!text || !data.mid(pos).trimmed().isEmpty()) return std::nullopt;
        v.text = *text;
        return v;
    }
    const QString lower = data.toLower();
    if (lower.startsWith(QLatin1String("dword:"))) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        v.number = digits.toUInt(&ok, 16);
        if (!ok || digits.size() > 8) return std::nullopt;
        v.type = RegDword;
        return v;
    }
    qsizetype colon = -1;
    if (lower.startsWith(QLatin1String("hex:"))) {
        v.type = RegBinary;
        colon = 3;
    } else if (lower.startsWith(QLatin1String("hex("))) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        if (close < 0) return std::nullopt;
        bool ok = false;
        v.type = data.mid(4, close - 4).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        colon = close + 1;
    } else {
        return std::nullopt;
    }
    const auto bytes = hexBytes(data.mid(colon + 1));
    if (!bytes) return std::nullopt;
    v.bytes = *bytes;
    if (v.type == RegString) v.text = stringFromBytes(v.bytes, unicode);
    return v;
}

// Every key of the file by case-folded full path ("HKEY_LOCAL_MACHINE\SOFTWARE\..."), with its
// values by case-folded name. In path order, the keys below a key follow it together.
using Keys = std::map<QString, QHash<QString, RegistryValue>>;

// The keys strictly below the key `id`.
std::pair<Keys::iterator, Keys::iterator> keysBelow(Keys &keys, const QString &id) {
    const QString prefix = id + QLatin1Char('\\');
    const auto first = keys.lower_bound(prefix);
    auto last = first;
    while (last != keys.end() && last->first.startsWith(prefix)) ++last;
    return {first, last};
}

// The first line that is not blank: the file's header; end() when the file holds no line.
QStringList::const_iterator headerLine(const QStringList &lines) {
    auto first = lines.cbegin();
    while (first != lines.cend() && first->trimmed().isEmpty()) ++first;
    return first;
}

bool isHeader(const QString &line) {
    const QString header = line.trimmed();
    return header == QLatin1String("REGEDIT4") || header == QLatin1String("Windows Registry Editor Version 5.00");
}

Keys readKeys() {
    QFile file(registryFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = logicalLines(decodeFile(file.readAll()));
    Keys keys;
    const auto first = headerLine(lines);
    if (first == lines.cend() || !isHeader(*first)) return {};
    const bool unicode = first->trimmed() != QLatin1String("REGEDIT4");
    QHash<QString, RegistryValue> *current = nullptr;
    for (auto it = first + 1; it != lines.cend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            QString path = withoutTrailingSeparators(line.mid(1, line.size() - 2));
            current = nullptr;
            if (path.startsWith(QLatin1Char('-'))) {  // a removed key and everything below it
                const QString id = keyId(path.mid(1));
                const auto [first, last] = keysBelow(keys, id);
                keys.erase(first, last);
                keys.erase(id);
                continue;
            }
            current = &keys[keyId(path)];
            continue;
        }
        if (!current) continue;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto n = quoted(line, pos);
            if (!n) continue;
            name = *n;
        }
        while (pos < line.size() && line[pos].isSpace()) ++pos;
        if (pos >= line.size() || line[pos] != QLatin1Char('=')) continue;
        const QString data = line.mid(pos + 1).trimmed();
        if (data == QLatin1String("-")) {
            current->remove(keyId(name));
            continue;
        }
        if (const auto v = parseData(data, unicode)) current->insert(keyId(name), *v);
    }
    return keys;
}

QString fullKeyPath(RegistryRoot root, const QString &path) {
    QString full = QString::fromLatin1(kRootNames[static_cast<int>(root)]);
    const QString sub = withoutTrailingSeparators(path);
    if (!sub.isEmpty()) full += QLatin1Char('\\') + sub;
    return full;
}

QString escaped(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
}

// The text in the encoding of an existing file's bytes.
std::optional<QByteArray> encodeLike(const QByteArray &file, const QString &text) {
    if (file.startsWith("\xFF\xFE")) {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArray(encoder(text));
    }
    if (file.startsWith("REGEDIT4")) return toGbk(text);
    return text.toUtf8();
}

}  // namespace

bool writeRegistryString(RegistryRoot root, const QString &path, const QString &name, const QString &text) {
    // A line break would end the value's line in the file.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return false;
    const QString filePath = registryFilePath();
    QFile existing(filePath);
    QByteArray bytes;
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) return false;
        bytes = existing.readAll();
        existing.close();
        // A blank file is an empty registry and gets a header; another file is no registry
        // file, and a value appended to it could never be read.
        const QStringList lines = logicalLines(decodeFile(bytes));
        const auto header = headerLine(lines);
        if (header == lines.cend()) bytes.clear();
        else if (!isHeader(*header)) return false;
    }
    if (bytes.isEmpty()) bytes = "Windows Registry Editor Version 5.00\r\n";
    const QString line = name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + escaped(name) + QLatin1Char('"');
    const auto added = encodeLike(bytes, QStringLiteral("\r\n[%1]\r\n%2=\"%3\"\r\n")
                                             .arg(fullKeyPath(root, path), line, escaped(text)));
    if (!added) return false;
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile out(filePath);  // written beside and renamed over, so a failure leaves the old file
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes + *added);
    return out.commit();
}

QString registryFilePath() {
    const QString path = qEnvironmentVariable("ELECSUITE_REGISTRY");
    if (!path.isEmpty()) return path;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/elecsuite/registry.reg");
}

std::optional<RegistryValue> RegistryKey::value(const QString &name) const {
    const auto it = values_.constFind(keyId(name));
    if (it == values_.cend()) return std::nullopt;
    return *it;
}

std::optional<QString> RegistryKey::readString(const QString &name) const {
    const auto v = value(name);
    if (!v || v->type != RegString) return std::nullopt;
    return v->text;
}

std::optional<quint32> RegistryKey::readDword(const QString &name) const {
    const auto v = value(name);
    if (!v || v->type != RegDword) return std::nullopt;
    return v->number;
}

std::optional<RegistryKey> openRegistryKey(RegistryRoot root, const QString &path) {
    const QString sub = withoutTrailingSeparators(path);
    const QString id = keyId(fullKeyPath(root, path));
    Keys keys = readKeys();
    RegistryKey key;
    const auto it = keys.find(id);
    if (it != keys.end()) {
        key.values_ = std::move(it->second);
        return key;
    }
    if (sub.isEmpty()) return key;
    const auto [first, last] = keysBelow(keys, id);
    if (first != last) return key;
    return std::nullopt;
}

}  // namespace platform
