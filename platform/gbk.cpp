/*
 * Converts between Unicode text and GBK bytes, with a fresh converter per call.
 */
#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace platform {

QString fromGbk(const QByteArray &bytes) {
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

std::optional<QByteArray> toGbk(const QString &text) {
    QStringEncoder encoder("GBK");
    QByteArray out = encoder.encode(text);
    // Known only after encoding; one unencodable character rejects the whole text.
    if (encoder.hasError()) return std::nullopt;
    return out;
}

}  // namespace platform
