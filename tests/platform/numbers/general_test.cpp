// The forms runtime's general format: 15 significant digits for a double, 7 for a single.
#include "platform/numbers/general.h"

#include <gtest/gtest.h>

namespace platform::numbers {
namespace {

// Plain notation holds for decimal exponents from -4 to 14, and outside that range the text turns
// to a mantissa and a signed exponent of at least two digits. Trailing zeros are dropped in both
// forms: 123456789012345678 is cut to fifteen digits as 1.23456789012346E+17, while 1.5e20 is just
// 1.5E+20.
TEST(GeneralFormat, Double) {
    const struct {
        double value;
        const char *text;
    } rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {0.38, "0.38"},
        {4.8, "4.8"},
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {0.8, "0.8"},
        {0.82, "0.82"},
        {0.3333, "0.3333"},
        {100, "100"},
        {140, "140"},
        {135.84, "135.84"},
        {-135.84, "-135.84"},
        {842.04, "842.04"},
        {0.0451, "0.0451"},
        {32.0 / 3.0, "10.6666666666667"},  // 15 significant digits, last rounded up
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},                // 0.30000000000000004 beyond 15 digits
        {static_cast<double>(0.1f), "0.100000001490116"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},                   // exponent reaches 15
        {9999999999999999.0, "1E+16"},     // rounds up into the next decade
        {123456789012345678.0, "1.23456789012346E+17"},
        {1.5e20, "1.5E+20"},
        {1.5e300, "1.5E+300"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {3.5e-5, "3.5E-05"},               // below -4
        {-2e-100, "-2E-100"},
    };
    for (const auto &r : rows) EXPECT_EQ(generalFormat(r.value).toStdString(), r.text) << r.value;
}

// The digit limit also moves the upper switch of notation: 1234567 has exponent 6 and stays plain,
// while 12345678 has exponent 7 and its eight digits round to 1.234568E+07. The lower switch stays
// below -4, as for a double.
TEST(GeneralFormat, SingleKeepsSevenDigits) {
    const struct {
        // Kept as a float so that the rounding to single happens before the call.
        float value;
        const char *text;
    } rows[] = {
        {0.05f, "0.05"},
        {0.1f, "0.1"},  // 0.100000001490116 as a double
        {0.0001f, "0.0001"},
        {0.000259f, "0.000259"},
        {3.5e-5f, "3.5E-05"},
        {5.2027026e-06f, "5.202703E-06"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},  // exponent reaches 7
        {12345678.0f, "1.234568E+07"},
    };
    for (const auto &r : rows) EXPECT_EQ(generalFormatSingle(r.value).toStdString(), r.text) << r.value;
}

}  // namespace
}  // namespace platform::numbers
