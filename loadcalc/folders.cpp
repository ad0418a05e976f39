/*
 * Turns registry values under HKEY_LOCAL_MACHINE into text and stores text there, measuring
 * lengths in GBK bytes. The folder functions go through ReadRegString and fall back on fixed
 * paths. Reading and writing use different product keys.
 */
#include "loadcalc/folders.h"

#include "platform/gbk.h"
#include "platform/registry.h"

namespace loadcalc {
namespace {

const QString kReadKey = QStringLiteral("SOFTWARE\\Brevant\\Kantra4.0\\");
const QString kWriteKey = QStringLiteral("SOFTWARE\\Brevant\\Kantra\\");

// The value's bytes as the text a character buffer would receive, whatever its type.
QString asText(const platform::RegistryValue &v) {
    if (v.type != platform::RegDword && v.bytes.isEmpty()) return v.text;
    QByteArray bytes = v.bytes;
    // A number is unpacked low byte first: 0x4241 gives the bytes 41 42 00 00, which the cut at
    // the first zero turns into "AB".
    if (v.type == platform::RegDword)
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((v.number >> (8 * i)) & 0xFF));
    return platform::fromGbk(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
}

QString folder(const QString &valueName, const QString &defaultText) {
    QString buffer;
    ReadRegString(QStringLiteral("KTAMain"), valueName, defaultText, buffer);
    return buffer;
}

}  // namespace

int ReadRegString(const QString &subKey, const QString &valueName, const QString &defaultText, QString &buffer,
                  int bufferSize) {
    // Set before anything can fail, so each early return leaves the default in place; folder()
    // relies on this and ignores the result.
    buffer = defaultText;
    const auto key = platform::openRegistryKey(platform::RegistryRoot::LocalMachine, kReadKey + subKey);
    if (!key) return -1;
    const auto value = key->value(valueName);
    if (!value) return -2;
    const QString text = asText(*value);
    const auto bytes = platform::toGbk(text);
    // The terminating zero counts: with 260 bytes of room a text of 259 bytes fits and one of 260
    // does not.
    if (!bytes || bytes->size() + 1 > bufferSize) return -2;
    buffer = text;
    return static_cast<int>(bytes->size()) + 1;
}

int WriteRegString(const QString &subKey, const QString &valueName, const QString &text) {
    const auto bytes = platform::toGbk(text);
    if (!bytes || !platform::writeRegistryString(platform::RegistryRoot::LocalMachine, kWriteKey + subKey, valueName, text))
        return 0;
    return static_cast<int>(bytes->size()) + 1;
}

QString ProgramFolder() { return folder(QStringLiteral("KtaSys"), QStringLiteral("C:\\Kta40")); }

QString UserFolder() { return folder(QStringLiteral("KtaUse"), QStringLiteral("C:\\User")); }

}  // namespace loadcalc
