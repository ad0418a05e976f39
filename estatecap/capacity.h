#pragma once
// Numbers of the capacity calculations: every result is shown in the general format and
// kept as the 16-bit whole number of the text shown; sums of kept values stay in 16 bits.
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace estatecap {

// Standard transformer ratings, kVA, ascending.
inline constexpr std::array<int, 26> TransformerRatingSeries{
    100,  200,  315,  400,  500,   630,   800,   1000,  1250,  1600,  2000,  2500,  3150,
    4000, 5000, 6300, 8000, 10000, 15000, 20000, 31500, 40000, 50000, 63000, 80000, 100000};

struct Result {
    QString shown;      // the text of the result box
    std::int16_t kept;  // its whole number, halves to even
};

// A computed value as shown and kept; nothing when it is not finite or its whole number lies
// outside -32768 to 32767.
std::optional<Result> resultOf(double value);

// A sum of kept values, shown as a plain whole number; nothing when it, or a partial sum on
// the way, lies outside 16 bits.
std::optional<Result> sumOf(std::initializer_list<std::int16_t> kept);

}  // namespace estatecap
