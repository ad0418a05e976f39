#pragma once
// Transformer losses by capacity and load band, the assessment standard of a customer, and
// the energy limits that each capacity sets.
#include "pfaudit/review.h"

#include <array>
#include <optional>

namespace pfaudit {

struct Loss {
    float active;    // kWh per 30 days
    float reactive;  // kvarh per 30 days
};

// Losses of 100 ... 1000 kVA (rows) in load bands 1 to 4; none above 1000 kVA.
extern const std::array<std::array<Loss, 4>, 11> 变损表;

// Upper bounds of load bands 1 to 3, kWh per 30 days, for the standard power factors 0.85
// and 0.90; 100 to 160 kVA have no 0.90 bounds (zeros here, never used).
extern const std::array<std::array<float, 3>, 11> kBounds085;
extern const std::array<std::array<float, 3>, 11> kBounds090;

// The energy limits that a capacity option sets (kWh per 30 days); 100 to 160 kVA leave the
// 0.90 limit as it was.
struct EnergyLimits {
    std::optional<float> pf090;
    float pf085;
};
extern const std::array<EnergyLimits, kCapacityCount> kEnergyLimits;

// Load band 1 to 4 of a 30-day energy for one capacity row and standard power factor.
int loadBand(int capacity, bool pf090, float energy);

// The loss step of a press: from the chosen capacity and user type it decides 考核标准,
// then 月有功电量, the load band and both losses, as far as the choice allows.
void 选择变损(FormState &s, const Readings &r);

}  // namespace pfaudit
