// The original C runtime's "%.*g" at precision 15.
#include "platform/numbers/printf_g15.h"

#include <gtest/gtest.h>

namespace platform::numbers {
namespace {

// The notation is chosen after rounding to fifteen digits: 999999999999999.9 becomes 1e15, whose
// exponent 15 calls for the exponent form. Unlike generalFormat, the e is lower case and the
// exponent has at least three digits, so 1e15 reads 1e+015 here and 1E+15 there.
TEST(PrintfG15, WritesFifteenDigits) {
    const struct {
        double value;
        const char *text;
    } rows[] = {
        {1.0, "1"},
        {0.38, "0.38"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.5, "-2.5"},
        {151.93, "151.93"},
        {123456789012345, "123456789012345"},
        {1e15, "1e+015"},
        {1234567890123456, "1.23456789012346e+015"},
        {999999999999999.9, "1e+015"},
        {0.0001, "0.0001"},
        {0.00001, "1e-005"},
        {2.5e-7, "2.5e-007"},
        {1e300, "1e+300"},
        {0.3 - 0.1 - 0.1 - 0.1, "-2.77555756156289e-017"},
    };
    for (const auto &r : rows) EXPECT_EQ(printfG15(r.value).toStdString(), r.text) << r.value;
}

}  // namespace
}  // namespace platform::numbers
