// libFuzzer entry for the rich-text reader: every input must give a document or a failure.
#include "platform/rtf/reader.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    QTextDocument document;
    const auto status = platform::rtf::readRtf(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), document);
    if (status != platform::rtf::RtfStatus::Read && status != platform::rtf::RtfStatus::PlainText &&
        !document.isEmpty())
        abort();
    document.toPlainText();  // walk what was built
    return 0;
}
