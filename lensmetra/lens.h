#pragma once
// Lens focal length and field of view for the standard sensor sizes.
#include <array>

namespace lensmetra {

struct SensorSize {
    const char16_t *label;
    double width;   // mm
    double height;  // mm
};

// Option1 to Option5.
extern const std::array<SensorSize, 5> kSensorSizes;

// Focal length in mm that frames `object` (m) at `distance` (m) on a sensor side (mm).
inline double focalLength(double sensor, double distance, double object) { return (sensor * distance) / object; }
// Field side in m that a lens of `focal` mm covers at `distance` (m) on a sensor side (mm).
inline double fieldSize(double sensor, double distance, double focal) { return (sensor * distance) / focal; }

}  // namespace lensmetra
