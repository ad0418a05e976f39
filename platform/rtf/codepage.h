#pragma once
// The code pages of rich text: a font's \fcharsetN names one, \ansicpgN names the document's.
// Bytes written as \'xx or as literal text are decoded in the code page of the font they are in.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <map>

namespace platform::rtf {

inline constexpr int kGbkCodePage = 936;
inline constexpr int kWesternCodePage = 1252;

// The code page of a Windows character set; `fallback` for the default character set (1) and
// for sets this reader does not know.
int codePageOfCharset(int charset, int fallback);

// Decodes byte strings, one converter per code page kept for the reader's lifetime. Code pages
// without a converter here are read as Western (1252).
class Decoders {
public:
    QString decode(int codePage, const QByteArray &bytes);

private:
    std::map<int, QStringDecoder> byCodePage_;
};

}  // namespace platform::rtf
