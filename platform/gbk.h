#pragma once
// Code page 936: every byte string in files and in the parameter store is GBK.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

QString fromGbk(const QByteArray &bytes);
// The GBK bytes of a text, or nothing when a character has no GBK code.
std::optional<QByteArray> toGbk(const QString &text);

}  // namespace platform
