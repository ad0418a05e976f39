/*
 * Guards each arithmetic step so that a bad result throws before it can be stored.
 */
#include "pfaudit/review.h"

#include <cmath>

namespace pfaudit {

double step(double result) {
    if (!std::isfinite(result)) throw ArithmeticFault();
    return result;
}

float single(double value) {
    const float s = static_cast<float>(step(value));
    if (std::isinf(s)) throw ArithmeticFault();
    return s;
}

float monthlyEnergy(const Readings &r) {
    const double difference = step(double(r.本次有功读数) - double(r.上次有功读数));
    const double scaled = step(step(difference * double(r.计量表CT倍率)) * 30.0);
    // Zero days give infinity or NaN here, which single() turns into ArithmeticFault.
    return single(scaled / double(r.运行天数));
}

}  // namespace pfaudit
