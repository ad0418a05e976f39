// The formats take their rounded digits from the standard library's correctly rounded
// conversion, reading the exact value only where a tie can sit. Here those digits are held
// against the exact decimal expansion rounded digit by digit, for the significant-digit
// counts and the decimal places the formats use and well beyond: on random doubles of every
// magnitude, on every kind of tie and its neighbours, and on the extremes. The formats build
// their text from these digits alone, so agreement here is agreement of every format.
//
// NUMBERS_AGREEMENT_COUNT sets how many random doubles of each kind are drawn (a million by
// default); twenty million of each take about a minute on eight cores.
#include "platform/numbers/decimal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform::numbers {

void PrintTo(const Decimal &d, std::ostream *os) { *os << (d.negative ? "-" : "") << "0." << d.digits << "e" << d.exponent; }

namespace {

constexpr int kFormatCounts[] = {7, 15};  // the general formats, single and double; %.*g
constexpr int kFormatPlaces[] = {0, 1, 2};

// Mismatches found by any thread; the first few are shown.
class Findings {
public:
    void add(const std::string &what) {
        const std::lock_guard lock(mutex_);
        if (++count_ <= 20) shown_ += what + "\n";
    }
    std::size_t count() const { return count_; }
    const std::string &shown() const { return shown_; }

private:
    std::mutex mutex_;
    std::size_t count_ = 0;
    std::string shown_;
};

std::string describe(double v, const char *kind, int n, const Decimal &fast, const Decimal &exact) {
    std::ostringstream os;
    os.precision(17);
    os << v << " (" << std::hexfloat << v << std::defaultfloat << ") " << kind << " " << n << ": ";
    PrintTo(fast, &os);
    os << " against ";
    PrintTo(exact, &os);
    return os.str();
}

void checkSignificant(Findings &f, double v, const Decimal &exact, int count) {
    if (count < 1) return;
    const Decimal fast = roundedSignificant(v, count);
    const Decimal ref = roundSignificant(exact, count);
    if (!(fast == ref)) f.add(describe(v, "significant", count, fast, ref));
}

void checkFixed(Findings &f, double v, const Decimal &exact, int places) {
    if (places < 0) return;
    const Decimal fast = roundedFixed(v, places);
    const Decimal ref = roundFixed(exact, places);
    if (!(fast == ref)) f.add(describe(v, "fixed", places, fast, ref));
}

// The formats' own counts and places, and the digits next to the only tie v can be at: the
// last significant digit and the last decimal of its exact value, and `spread` either side.
void checkAround(Findings &f, double v, const Decimal &exact, int spread = 1) {
    for (int c : kFormatCounts) checkSignificant(f, v, exact, c);
    for (int p : kFormatPlaces) checkFixed(f, v, exact, p);
    const int tieCount = static_cast<int>(exact.digits.size()) - 1;
    for (int c = tieCount - spread; c <= tieCount + spread; ++c) checkSignificant(f, v, exact, c);
    const int tiePlaces = tieCount - exact.exponent;
    for (int p = tiePlaces - spread; p <= tiePlaces + spread; ++p) checkFixed(f, v, exact, p);
}

// Every count and number of places up to where no double has a digit left, and past it.
void checkEverything(Findings &f, double v) {
    const Decimal exact = exactDecimal(v);
    for (int c = 1; c <= 40; ++c) checkSignificant(f, v, exact, c);
    for (int c : {100, 400, 766, 767, 768, 800, 2000}) checkSignificant(f, v, exact, c);
    for (int p = 0; p <= 40; ++p) checkFixed(f, v, exact, p);
    for (int p : {100, 330, 400, 1000, 1073, 1074, 1075, 1100, 5000}) checkFixed(f, v, exact, p);
    checkAround(f, v, exact);
}

std::size_t randomCount() {
    const char *env = std::getenv("NUMBERS_AGREEMENT_COUNT");
    return env ? std::strtoull(env, nullptr, 10) : 1000000;
}

// Runs check(i, rng) for i below n, spread over the machine's cores.
void inParallel(std::size_t n, const std::function<void(std::size_t, std::mt19937_64 &)> &check) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            std::mt19937_64 rng(0x5EED0000u + t);
            for (std::size_t i = t; i < n; i += threads) check(i, rng);
        });
    for (auto &thread : pool) thread.join();
}

void expectNone(const Findings &f) { EXPECT_EQ(f.count(), 0u) << f.shown(); }

TEST(Agreement, RandomBitPatterns) {
    // Every finite double equally likely by its bits: all magnitudes, subnormals, both signs.
    Findings f;
    inParallel(randomCount(), [&](std::size_t, std::mt19937_64 &rng) {
        double v;
        do v = std::bit_cast<double>(rng());
        while (!std::isfinite(v));
        const Decimal exact = exactDecimal(v);
        checkAround(f, v, exact, 0);
        std::uniform_int_distribution<int> count(1, 20), places(0, 25);
        checkSignificant(f, v, exact, count(rng));
        checkFixed(f, v, exact, places(rng));
    });
    expectNone(f);
}

TEST(Agreement, RandomValuesAsCalculated) {
    // Values like the programs': loads and their quotients and products, typed values with two
    // decimals and decimals close to a rounding digit.
    Findings f;
    inParallel(randomCount(), [&](std::size_t i, std::mt19937_64 &rng) {
        std::uniform_real_distribution<double> load(-2000.0, 2000.0), factor(0.01, 1.0);
        std::uniform_int_distribution<long long> hundredths(-10000000, 10000000), digits(1, 999999999999999);
        std::uniform_int_distribution<int> scale(-12, 12);
        double v = 0;
        switch (i % 4) {
        case 0: v = load(rng); break;
        case 1: v = load(rng) * factor(rng) / 0.38 / 1.7320508075688772; break;
        case 2: v = static_cast<double>(hundredths(rng)) / 100.0 + (i % 8 == 2 ? 0.005 : 0.0); break;
        default: {
            // A decimal of 16 digits ending in 5, read to the nearest double: just off a tie.
            char text[48];
            std::snprintf(text, sizeof text, "%lld5e%d", digits(rng), scale(rng));
            v = std::strtod(text, nullptr);
        }
        }
        const Decimal exact = exactDecimal(v);
        checkAround(f, v, exact);
        std::uniform_int_distribution<int> count(1, 20), places(0, 25);
        checkSignificant(f, v, exact, count(rng));
        checkFixed(f, v, exact, places(rng));
    });
    expectNone(f);
}

// Halfway values k / 2^n with k odd, and their neighbours. The exact value has n decimals
// ending in a 5, so it is a tie at n - 1 places and at one digit fewer than it has.
TEST(Agreement, TiesAndTheirNeighbours) {
    std::vector<double> ties;
    // Every tie with two decimals up to 8192, with one and none up to a thousand and more, and
    // with up to 60 binary places, over numerators small and of every length up to 53 bits.
    for (std::uint64_t k = 1; k < 65536; k += 2) ties.push_back(std::ldexp(static_cast<double>(k), -3));
    for (std::uint64_t k = 1; k < 4096; k += 2) {
        ties.push_back(std::ldexp(static_cast<double>(k), -1));
        ties.push_back(std::ldexp(static_cast<double>(k), -2));
    }
    std::mt19937_64 rng(12);
    for (int n = 1; n <= 60; ++n)
        for (int bits = 1; bits <= 53; ++bits)
            for (int j = 0; j < 40; ++j) {
                const std::uint64_t k = (rng() >> (64 - bits)) | 1 | (std::uint64_t{1} << (bits - 1));
                ties.push_back(std::ldexp(static_cast<double>(k), -n));
            }
    // Whole ties of 16 and more digits: (2j + 1) x 5^q x 2^(q - 1), halfway at the digit 10^q.
    std::uint64_t five = 1;
    for (int q = 1; q <= 22; ++q) {
        five *= 5;
        for (int j = 0; j < 400; ++j) {
            const std::uint64_t odd = (rng() % ((std::uint64_t{1} << 53) / five)) | 1;
            ties.push_back(std::ldexp(static_cast<double>(odd * five), q - 1));
        }
    }
    Findings f;
    inParallel(ties.size(), [&](std::size_t i, std::mt19937_64 &) {
        const double tie = ties[i];
        for (double v : {tie, -tie, std::nextafter(tie, 0.0), std::nextafter(tie, HUGE_VAL)}) checkAround(f, v, exactDecimal(v));
    });
    expectNone(f);
}

TEST(Agreement, Extremes) {
    Findings f;
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  2 * std::numeric_limits<double>::denorm_min(),
                                  3 * std::numeric_limits<double>::denorm_min(),
                                  DBL_MIN - std::numeric_limits<double>::denorm_min(),  // the largest subnormal
                                  DBL_MIN,
                                  1e-320,
                                  1e-308,
                                  1e308,
                                  DBL_MAX,
                                  0.005,
                                  0.0049999999999999999,
                                  0.015,
                                  0.125,
                                  0.995,
                                  9.995,
                                  99.995,
                                  3.5 * 0.35,
                                  999999999999999.9,
                                  9999999999999999.0,
                                  9007199254740993.0,
                                  18446744073709551616.0};
    for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
    for (int e = -323; e <= 308; ++e) values.push_back(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    std::vector<double> all;
    for (double v : values)
        for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, HUGE_VAL), std::nextafter(v, -HUGE_VAL)})
            if (std::isfinite(w)) {
                all.push_back(w);
                all.push_back(-w);
            }
    inParallel(all.size(), [&](std::size_t i, std::mt19937_64 &) { checkEverything(f, all[i]); });
    expectNone(f);
}

// The expansion asks glibc for only as many digits as the value has; asking for the most any
// double has, 767 and more, shows no other digit.
TEST(ExactDecimal, HasEveryDigitOfTheValue) {
    auto longest = [](double v) {
        char buf[900];
        std::snprintf(buf, sizeof buf, "%.770e", v);
        Decimal d;
        d.digits.clear();
        const char *p = buf;
        d.negative = *p == '-';
        if (d.negative) ++p;
        for (; *p != 'e'; ++p)
            if (*p != '.') d.digits.push_back(*p);
        d.exponent = std::atoi(p + 1) + 1;
        while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
        if (d.digits == "0") return Decimal{};
        return d;
    };
    std::mt19937_64 rng(7);
    std::vector<double> values = {0.0, -0.0, 1.0, 0.1, DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min()};
    for (int e = -1074; e <= 1023; ++e) {
        values.push_back(std::ldexp(1.0, e));
        values.push_back(std::ldexp(std::bit_cast<double>(rng() >> 12 | 0x3FF0000000000001), e));
    }
    for (int i = 0; i < 20000; ++i) {
        const double v = std::bit_cast<double>(rng());
        if (std::isfinite(v)) values.push_back(v);
    }
    for (double v : values) EXPECT_EQ(exactDecimal(v), longest(v)) << std::hexfloat << v;
}

}  // namespace
}  // namespace platform::numbers
