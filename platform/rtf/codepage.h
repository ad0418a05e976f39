#pragma once
// The code pages of rich text: a font's \fcharsetN names one, \ansicpgN names the document's.
// Bytes written as \'xx or as literal text are decoded in the code page of the font they are in.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <map>

namespace platform::rtf {

inline constexpr int kGbkCodePage = 936;
inline constexpr int kWesternCodePage = 1252;

// The code page of a Windows character set; `fallback` for the default character set (1) and
// for sets this reader does not know.
int codePageOfCharset(int charset, int fallback);

// Whether a character of the code page ends after `byte` whatever bytes follow, so that bytes
// split there decode in two as they do whole; `next` is the byte after it.
bool endsCharacter(int codePage, char byte, char next);

// Decodes byte strings, one converter per code page kept for the reader's lifetime. Code pages
// without a converter here are read as Western (1252).
class Decoders {
public:
    QString decode(int codePage, QByteArrayView bytes);
    // The same text in a buffer of the decoders, valid until their next use.
    QStringView decodeView(int codePage, QByteArrayView bytes);

private:
    QStringDecoder &decoder(int codePage);
    std::map<int, QStringDecoder> byCodePage_;
    QStringDecoder *last_ = nullptr;  // the one for lastCodePage_
    int lastCodePage_ = 0;
    QList<QChar> buffer_;
};

}  // namespace platform::rtf
