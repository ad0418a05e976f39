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

// Over-limit documents of about 5 MB: one paragraph more than allowed, one run more than
// allowed, one character more than allowed, and each refused.
QByteArray repeated(const QByteArray &unit, qsizetype bytes) {
    QByteArray out = "{\\rtf1\\ansi ";
    out.reserve(bytes + 16);
    while (out.size() < bytes) out += unit;
    return out + "}";
}

void readRefused(benchmark::State &state, const QByteArray &doc) {
    QTextDocument document;
    for (auto _ : state) {
        const auto status = platform::rtf::readRtf(doc, document);
        if (status != platform::rtf::RtfStatus::TooLarge) state.SkipWithError("not refused");
    }
    state.SetBytesProcessed(state.iterations() * doc.size());
}

constexpr qsizetype kDocBytes = 5 * 1024 * 1024;

void BM_RtfTooManyParagraphs(benchmark::State &state) { readRefused(state, repeated("line of text\\par\r\n", kDocBytes)); }
void BM_RtfTooManyRuns(benchmark::State &state) { readRefused(state, repeated("{\\b x}{\\i y}", kDocBytes)); }
void BM_RtfTooManyCharacters(benchmark::State &state) { readRefused(state, repeated("text ", kDocBytes)); }
BENCHMARK(BM_RtfTooManyParagraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfTooManyCharacters)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the text document lays out with the application's fonts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
