#pragma once
// Decimal digits of a binary floating-point value rounded half away from zero on its exact
// value, as the original runtime rounds. Every number format of the suite is built on this,
// so none depends on the C library's own rounding rules. The exact expansion, hundreds of
// digits, is the reference; the formats take the rounded digits from the standard
// library's correctly rounded conversion, which differs only at exact ties, and settle
// those here.
#include <string>

namespace platform::numbers {

struct Decimal {
    bool negative = false;
    std::string digits = "0";  // significant digits, no leading zeros; "0" for zero
    int exponent = 0;    // value = 0.d1d2d3... x 10^exponent  (so 1.5 is "15", exponent 1)

    friend bool operator==(const Decimal &, const Decimal &) = default;
};

// The exact decimal value of v (finite values only).
Decimal exactDecimal(double v);

// Keeps `count` significant digits, a half going away from zero; trailing zeros removed.
Decimal roundSignificant(Decimal d, int count);

// Keeps `places` digits after the decimal point, a half going away from zero; trailing zeros removed.
Decimal roundFixed(Decimal d, int places);

// The same results straight from a finite double, without expanding all its digits:
// roundSignificant(exactDecimal(v), count) for a count of 1 or more, and
// roundFixed(exactDecimal(v), places) for places of 0 or more.
Decimal roundedSignificant(double v, int count);
Decimal roundedFixed(double v, int places);

}  // namespace platform::numbers
