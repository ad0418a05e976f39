// Reading large outside input: a registry file whose one value runs over many continuation
// lines, and rich-text documents over the reader's limits, beside a floor of the same bytes.
#include "platform/registry.h"
#include "platform/rtf/reader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

namespace {

// A binary value of `lines` continuation lines of the form "00,\" CR LF.
QByteArray longValueFile(int lines) {
    QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n\"Bin\"=hex:00,\\\r\n";
    for (int i = 1; i < lines; ++i) file += "  00,\\\r\n";
    file += "  00\r\n";
    return file;
}

void BM_RegistryLongValue(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QByteArray bytes = longValueFile(static_cast<int>(state.range(0)));
    f.write(bytes);
    f.close();
    qputenv("ELECSUITE_REGISTRY", path.toLocal8Bit());
    for (auto _ : state) {
        const auto key = platform::openRegistryKey(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Vendor"));
        benchmark::DoNotOptimize(key);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegistryLongValue)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Keys of their own, each removed again by a later section, as a merged export writes them.
void BM_RegistryRemovedKeys(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    QByteArray bytes = "Windows Registry Editor Version 5.00\r\n";
    for (int i = 0; i < state.range(0); ++i) bytes += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K" + QByteArray::number(i) + "]\r\n\"A\"=\"1\"\r\n";
    for (int i = 0; i < state.range(0); ++i) bytes += "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\K" + QByteArray::number(i) + "]\r\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    qputenv("ELECSUITE_REGISTRY", path.toLocal8Bit());
    for (auto _ : state) {
        const auto key = platform::openRegistryKey(platform::RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE"));
        benchmark::DoNotOptimize(key);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_RegistryRemovedKeys)->RangeMultiplier(10)->Range(100, 10000)->Unit(benchmark::kMillisecond);

// The floor: the same file read and decoded, no parsing.
void BM_RegistryFileFloor(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("registry.reg"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(longValueFile(static_cast<int>(state.range(0))));
    f.close();
    for (auto _ : state) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(QString::fromUtf8(in.readAll()));
    }
}
BENCHMARK(BM_RegistryFileFloor)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Documents of the size given in MB, each far over one limit (paragraphs, runs or characters),
// in Western and in Chinese text: reading stops at the limit, so the time to refuse one stays
// the same whatever its size.
QByteArray repeated(const QByteArray &header, const QByteArray &unit, qsizetype megabytes) {
    QByteArray out = header;
    out.reserve(megabytes * 1024 * 1024 + 16);
    while (out.size() < megabytes * 1024 * 1024) out += unit;
    return out + "}";
}

const QByteArray kWestern = "{\\rtf1\\ansi ";
const QByteArray kChinese = "{\\rtf1\\ansi\\ansicpg936 ";

void readRefused(benchmark::State &state, const QByteArray &doc) {
    QTextDocument document;
    for (auto _ : state) {
        const auto status = platform::rtf::readRtf(doc, document);
        if (status != platform::rtf::RtfStatus::TooLarge) state.SkipWithError("not refused");
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}

void BM_RtfTooManyParagraphs(benchmark::State &state) {
    readRefused(state, repeated(kWestern, "line of text\\par\r\n", state.range(0)));
}
void BM_RtfTooManyRuns(benchmark::State &state) { readRefused(state, repeated(kWestern, "{\\b x}{\\i y}", state.range(0))); }
void BM_RtfTooManyChineseRuns(benchmark::State &state) {
    readRefused(state, repeated(kChinese, "{\\b \\'d6\\'d0}{\\i \\'ce\\'c4}", state.range(0)));
}
void BM_RtfTooManyCharacters(benchmark::State &state) { readRefused(state, repeated(kWestern, "text ", state.range(0))); }
// Chinese text without a byte below 0x40 in one run: no place to split it before its end.
void BM_RtfTooManyCharactersInOneChineseRun(benchmark::State &state) {
    readRefused(state, repeated(kChinese, "\xd6\xd0\xce\xc4", state.range(0)));
}
void BM_RtfPlainTextTooLong(benchmark::State &state) {
    readRefused(state, repeated("", "\xd6\xd0\xce\xc4 text\r\n", state.range(0)));
}
BENCHMARK(BM_RtfTooManyParagraphs)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyRuns)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyChineseRuns)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyCharacters)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyCharactersInOneChineseRun)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfPlainTextTooLong)->Arg(5)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the text document lays out with the application's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
