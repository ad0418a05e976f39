#pragma once
// The dialog framework's reading of an integer field: blanks around it allowed, an optional
// sign and decimal digits, nothing else; a value outside the int range does not read.
#include <QString>
#include <optional>

namespace platform::numbers {

std::optional<int> readInt(const QString &text);

}  // namespace platform::numbers
