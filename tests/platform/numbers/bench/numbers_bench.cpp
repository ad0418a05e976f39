// Time per call of the number formats and readings over the kinds of value the programs
// show and store, beside the floor of the same work left to the standard library (its
// shortest-round-trip and fixed conversions, which differ from the formats at ties) and the
// exact decimal expansion that decides the formats' ties.
#include "platform/numbers/decimal.h"
#include "platform/numbers/fixed.h"
#include "platform/numbers/general.h"
#include "platform/numbers/leading.h"
#include "platform/numbers/printf_g15.h"
#include "platform/numbers/read.h"
#include "platform/numbers/val.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <charconv>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kPool = 4096;  // a power of two: the loops index with a mask

// Loads, currents and factors as a calculation produces them: full-precision quotients and
// products, values typed with two decimals, and a share of exact halves (k/8, k/2).
const std::vector<double> &values() {
    static const std::vector<double> pool = [] {
        std::mt19937_64 rng(20240611);
        std::uniform_real_distribution<double> load(0.0, 2000.0), factor(0.3, 1.0);
        std::uniform_int_distribution<int> hundredths(0, 200000), eighths(0, 16000);
        std::vector<double> v;
        for (std::size_t i = 0; i < kPool; ++i) {
            switch (i % 4) {
            case 0: v.push_back(load(rng) * factor(rng) / 0.38 / 1.7320508075688772); break;
            case 1: v.push_back(hundredths(rng) / 100.0); break;
            case 2: v.push_back(load(rng)); break;
            default: v.push_back(eighths(rng) / 8.0); break;
            }
        }
        return v;
    }();
    return pool;
}

std::vector<QString> texts(QString (*format)(double)) {
    std::vector<QString> t;
    for (double v : values()) t.push_back(format(v));
    return t;
}

QString twoDecimals(double v) { return platform::numbers::fixedFormat(v, 2); }

template <typename F>
void overValues(benchmark::State &state, F f) {
    const std::vector<double> &v = values();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f(v[i++ & (kPool - 1)]));
}

template <typename F>
void overTexts(benchmark::State &state, const std::vector<QString> &t, F f) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f(t[i++ & (kPool - 1)]));
}

void BM_FixedFormat2(benchmark::State &state) { overValues(state, twoDecimals); }
void BM_GeneralFormat(benchmark::State &state) { overValues(state, platform::numbers::generalFormat); }
void BM_GeneralFormatSingle(benchmark::State &state) {
    overValues(state, [](double v) { return platform::numbers::generalFormatSingle(static_cast<float>(v)); });
}
void BM_PrintfG15(benchmark::State &state) { overValues(state, platform::numbers::printfG15); }

// Rounding to two decimals as the calculation does it: formatted, then read back.
void BM_RoundTwoDecimals(benchmark::State &state) {
    overValues(state, [](double v) { return platform::numbers::readDouble(twoDecimals(v)).value_or(0.0); });
}

void BM_ReadDouble(benchmark::State &state) {
    overTexts(state, texts(twoDecimals), platform::numbers::readDouble);
}
void BM_LeadingDouble(benchmark::State &state) {
    overTexts(state, texts(twoDecimals), platform::numbers::leadingDouble);
}
void BM_Val(benchmark::State &state) {
    overTexts(state, texts(platform::numbers::generalFormat), platform::numbers::val);
}

// The exact expansion of every digit, as the reference for the ties.
void BM_ExactDecimal(benchmark::State &state) { overValues(state, platform::numbers::exactDecimal); }

// Floors: the standard library's conversions into a QString, with no tie rule.
void BM_FloorFixed2(benchmark::State &state) {
    overValues(state, [](double v) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        return QString::fromLatin1(buf, r.ptr - buf);
    });
}
void BM_FloorShortest(benchmark::State &state) {
    overValues(state, [](double v) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return QString::fromLatin1(buf, r.ptr - buf);
    });
}
void BM_FloorFromChars(benchmark::State &state) {
    const std::vector<QString> t = texts(twoDecimals);
    overTexts(state, t, [](const QString &s) {
        const QByteArray b = s.toLatin1();
        double v = 0;
        std::from_chars(b.data(), b.data() + b.size(), v);
        return v;
    });
}

}  // namespace

BENCHMARK(BM_FixedFormat2);
BENCHMARK(BM_GeneralFormat);
BENCHMARK(BM_GeneralFormatSingle);
BENCHMARK(BM_PrintfG15);
BENCHMARK(BM_RoundTwoDecimals);
BENCHMARK(BM_ReadDouble);
BENCHMARK(BM_LeadingDouble);
BENCHMARK(BM_Val);
BENCHMARK(BM_ExactDecimal);
BENCHMARK(BM_FloorFixed2);
BENCHMARK(BM_FloorShortest);
BENCHMARK(BM_FloorFromChars);

BENCHMARK_MAIN();
