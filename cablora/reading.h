#pragma once
// How the design windows read a number from a box, and why a text does not give one. A box
// whose whole text must be one number reads with platform::numbers::doubleReading; the leading
// reading below serves the boxes whose number may be followed by a unit.
#include "platform/numbers/read.h"

#include <QString>

namespace cablora {

using platform::numbers::ReadFault;
using Reading = platform::numbers::Reading<double>;

// The leading number (5% reads 5; a text that begins with no number reads 0). A number whose
// magnitude lies above the double range is TooLarge; one that is not 0 yet reads 0 lies below
// the range and is TooSmall.
Reading readLeadingNumber(const QString &text);

}  // namespace cablora
