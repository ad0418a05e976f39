#pragma once
// Readings of a decimal number from a box's text. The whole text, blanks around it allowed,
// must be one number: an optional sign, digits with at most one point, an optional exponent.
#include <QString>
#include <optional>

namespace platform::numbers {

std::optional<double> readDouble(const QString &text);
// The decimal text rounded once, directly to single precision.
std::optional<float> readSingle(const QString &text);

// Why a text gives no number.
enum class ReadFault { None, Empty, NoNumber, TooLarge, TooSmall };

// The value of a reading, or (with the value 0) why there is none.
template <typename T>
struct Reading {
    T value = 0;
    ReadFault fault = ReadFault::None;
};

// The same readings, telling why a text gives no number: Empty for a text of blanks, NoNumber
// for any other text that is not one number; a number whose magnitude lies above the type's
// range is TooLarge, one other than 0 that lies so far below it that it would read as 0 is
// TooSmall. A number that reads gives the value of readDouble or readSingle.
Reading<double> doubleReading(const QString &text);
Reading<float> singleReading(const QString &text);

}  // namespace platform::numbers
