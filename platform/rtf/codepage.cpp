#include "platform/rtf/codepage.h"

namespace platform::rtf {
namespace {

// Null means there is no converter for the number, which decode() checks before it looks one up.
const char *converterName(int codePage) {
    switch (codePage) {
    case 936: return "GBK";
    case 54936: return "GB18030";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    case 949: return "windows-949";
    case 874: return "windows-874";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1252: return "windows-1252";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return nullptr;
    }
}

}  // namespace

// A charset not listed, such as the -1 of a font that states none, gives the fallback.
int codePageOfCharset(int charset, int fallback) {
    switch (charset) {
    case 0: return 1252;      // ANSI
    case 2: return 1252;      // symbol fonts: their bytes are taken as Western characters
    case 77: return 10000;    // Mac Roman
    case 128: return 932;     // Shift JIS
    case 129: return 949;     // Hangul
    case 134: return 936;     // GB2312, read as its superset GBK
    case 136: return 950;     // Big5
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return fallback;
    }
}

bool endsCharacter(int codePage, char byte, char next) {
    const auto b = static_cast<unsigned char>(byte);
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950: return b < 0x40;  // below every byte of a two-byte character
    case 54936: return b < 0x30;  // four-byte characters hold digits
    case 65001:
        // Any byte after a one-byte character, but a byte-order mark, dropped at the start.
        return b < 0x80 && static_cast<unsigned char>(next) != 0xEF;
    default: return true;  // one byte to a character, or read as Western
    }
}

QStringDecoder &Decoders::decoder(int codePage) {
    if (last_ && lastCodePage_ == codePage) return *last_;
    lastCodePage_ = codePage;
    if (!converterName(codePage)) codePage = kWesternCodePage;
    auto it = byCodePage_.find(codePage);
    if (it == byCodePage_.end()) {
        QStringDecoder decoder(converterName(codePage), QStringConverter::Flag::Stateless);
        if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
        it = byCodePage_.emplace(codePage, std::move(decoder)).first;
    }
    last_ = &it->second;
    return *last_;
}

QString Decoders::decode(int codePage, QByteArrayView bytes) { return decoder(codePage).decode(bytes); }

QStringView Decoders::decodeView(int codePage, QByteArrayView bytes) {
    QStringDecoder &d = decoder(codePage);
    buffer_.resize(d.requiredSpace(bytes.size()));
    const QChar *end = d.appendToBuffer(buffer_.data(), bytes);
    return QStringView(buffer_.constData(), end);
}

}  // namespace platform::rtf
