// The C runtime's "%.Nf": the exact binary value rounded half away from zero.
#include "platform/numbers/fixed.h"

#include <gtest/gtest.h>

namespace platform::numbers {
namespace {

// Ties are judged on the stored binary value, not on the decimal as typed: 0.125 is exact and goes
// to 0.13, 1.225 is stored just above the half and gives 1.23, while 2.675 is stored just below
// and gives 2.67. A result of zero loses its sign, so -0.001 reads 0.00, but -0.005 still rounds
// out to -0.01.
TEST(FixedFormat, RoundsTheExactValueHalfAwayFromZero) {
    const struct {
        double value;
        // With 0 places no point is written; 2.5 gives 3, where ties to even would give 2.
        int places;
        const char *text;
    } rows[] = {
        {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},    {3.5 * 0.35, 2, "1.22"},  // just below 1.225
        {1.225, 2, "1.23"},     {2.675, 2, "2.67"},      {1.005, 2, "1.00"},      {-1.005, 2, "-1.00"},
        {0.005, 2, "0.01"},     {-0.005, 2, "-0.01"},    {0.995, 2, "0.99"},      {9.995, 2, "9.99"},
        {99.995, 2, "100.00"},  {99.999, 2, "100.00"},   {9.999, 2, "10.00"},     {0.999, 2, "1.00"},
        {0.994999, 2, "0.99"},  {0, 2, "0.00"},          {-0.0, 2, "0.00"},       {-0.001, 2, "0.00"},
        {1, 2, "1.00"},         {1.5, 2, "1.50"},        {-1.5, 2, "-1.50"},      {80, 2, "80.00"},
        {240, 2, "240.00"},     {0.05, 2, "0.05"},       {0.07, 2, "0.07"},       {0.38, 2, "0.38"},
        {3.14159, 2, "3.14"},   {12345678.9, 2, "12345678.90"},
        {1e20, 2, "100000000000000000000.00"},
        {-1.5, 1, "-1.5"},      {123.456, 1, "123.5"},   {2.5, 0, "3"},           {0.4, 0, "0"},
    };
    for (const auto &r : rows) EXPECT_EQ(fixedFormat(r.value, r.places).toStdString(), r.text) << r.value << " " << r.places;
}

}  // namespace
}  // namespace platform::numbers
