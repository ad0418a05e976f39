/*
 * Converts duty ratings, with roundTwoDecimals turning a non-finite result into 0.
 */
#include "loadcalc/capacity.h"

#include "loadcalc/calculation.h"

#include <cmath>

namespace loadcalc {

double defaultTargetRatio(const QString &kind) { return kind == kWeldingSets ? 1.0 : 0.25; }

double convertedCapacity(const QString &kind, double knownRatio, double targetRatio, double rating, double cos) {
    // Welding example: ratios 0.64 and 1, 50 kVA, cos 0.5 give 0.8 * 50 * 0.5 = 20.
    const double ps = kind == kWeldingSets ? std::sqrt(knownRatio / targetRatio) * rating * cos
                                           : std::sqrt(knownRatio / targetRatio) * rating;
    return roundTwoDecimals(ps);
}

}  // namespace loadcalc
