#pragma once
// Expected annual lightning strikes to a building (GB 50057-94).
#include <QString>
#include <array>

namespace tessel1 {

struct City {
    const char16_t *name;
    const char16_t *thunderDays;
};

// The cities of the city box, in list order, with their annual thunderstorm days.
extern const std::array<City, 22> kCities;

// The thunderstorm-day text of the city whose name is exactly `name`, or a null string.
QString thunderDaysOf(const QString &name);

// N rounded to 4 decimals; inputs are held in single precision.
double expectedStrikes(float length, float width, float height, float thunderDays, float k);

}  // namespace tessel1
