#pragma once
// Rounding of a double to a number of decimals: scaled by a power of ten, rounded to the
// nearest whole number with ties to even, and scaled back.
namespace platform::numbers {

double roundHalfEven(double v, int decimals);

}  // namespace platform::numbers
