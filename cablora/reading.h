#pragma once
// How the design windows read a number from a box, and why a text does not give one. Both
// readings tell a number beyond the double range from a text that is no number.
#include <QString>

namespace cablora {

enum class ReadFault { None, Empty, NoNumber, TooLarge, TooSmall };

struct Reading {
    double value = 0;
    ReadFault fault = ReadFault::None;
};

// A decimal number: the whole text, blanks around it aside, is one number. Empty for a blank
// text, NoNumber for any other text that is not one number; a number whose magnitude lies
// above the double range is TooLarge, one other than 0 below it TooSmall.
Reading readDecimalNumber(const QString &text);

// The leading number (5% reads 5; a text that begins with no number reads 0). A number whose
// magnitude lies above the double range is TooLarge; one that is not 0 yet reads 0 lies below
// the range and is TooSmall.
Reading readLeadingNumber(const QString &text);

}  // namespace cablora
