// Rounding of doubles with ties to even: to a number of decimals, and to a 16-bit whole number.
#include "platform/numbers/int16_even.h"
#include "platform/numbers/round.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::numbers {
namespace {

TEST(RoundHalfEven, ToDecimals) {
    const struct {
        double value;
        int decimals;
        double rounded;
    } rows[] = {
        {0.08395, 4, 0.084},   // 839.5 after scaling: tie to even
        {0.00125, 4, 0.0012},  // 12.5 after scaling: tie to even
        {0.00135, 4, 0.0014},  // 13.5: tie to even, upwards
        {2.5, 0, 2.0},         {3.5, 0, 4.0},          {-2.5, 0, -2.0},    {0.045148, 4, 0.0451},
    };
    for (const auto &r : rows) EXPECT_EQ(roundHalfEven(r.value, r.decimals), r.rounded) << r.value << " " << r.decimals;
}

TEST(Int16HalfEven, RoundsTiesToEvenWithinRange) {
    const struct {
        double value;
        std::optional<std::int16_t> rounded;
    } rows[] = {
        {10.5, 10},   {11.5, 12},      {52.5, 52},        {187.5, 188},       {-2.5, -2},        {0.49, 0},
        {32767, 32767},                {32767.4, 32767},  {-32768.5, -32768},
        {32767.5, {}},                 {32768.0, {}},     {-32768.6, {}},     {-40000.0, {}},    {1e300, {}},
        {NAN, {}},    {INFINITY, {}},
    };
    for (const auto &r : rows) EXPECT_EQ(roundInt16HalfEven(r.value), r.rounded) << r.value;
}

}  // namespace
}  // namespace platform::numbers
