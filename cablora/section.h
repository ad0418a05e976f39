#pragma once
// Sizing a feeder cable by the permitted voltage drop: the coefficient of the conductor and
// phase, the section that keeps the drop within the permitted percentage, the next standard
// section and the drop it actually gives. No widgets: the design windows read their boxes,
// call these and show the results.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace cablora {

enum class Phase { Three, Single };
enum class Conductor { Copper, Aluminium };

double VoltageDropCoefficient(Phase phase, Conductor conductor);

// "单根" 1, "双根" 2, "四根" 4; nothing for any other text (each window decides).
std::optional<std::int16_t> CableCount(const QString &text);

// Standard sections in mm2, ascending.
inline constexpr std::array<double, 13> StandardSectionSeries{4, 6, 10, 16, 25, 35, 50, 70, 95, 120, 150, 185, 240};

// What a design window keeps from its last section calculation for its next selection.
struct KeptSection {
    double C = 0;          // voltage-drop coefficient
    std::int16_t nc = 0;   // cable count
    double k = 0;          // starting factor
    double M = 0;          // load moment, kW m
    double S = 0;          // computed section, mm2
};

// S = M k / (C dU nc), in mm2, for the permitted drop dU in percent.
double SectionFor(double M, double k, double C, double dU, std::int16_t nc);

// Whether S overflows because of a small permitted drop rather than a large load. S overflows
// only when the divisor C dU nc lies below 1; the drop is the cause when the divisor lies
// further below 1 than M k lies above it, that is when |M k| x |C dU nc| < 1.
bool SectionOverflowsByTheDrop(double M, double k, double C, double dU, std::int16_t nc);

struct ChosenSection {
    double section = 0;        // a value of the series, or 1 when none is large enough
    bool beyondSeries = false; // S is 240 or more
};

// The first standard section greater than S (a section equal to S does not qualify).
ChosenSection ChooseStandardSection(double S);

// The drop in percent that a section gives: k M / (section C nc).
double ActualDrop(double k, double M, double section, double C, std::int16_t nc);

// Street lighting: lamps of the most loaded phase when n lamps are connected in turn to the
// three phases (n / 3 rounded up).
int LampsPerPhase(int n);
// Total power of n lamps of p kW: three times the most loaded phase in three-phase T
// connection, all lamps in single-phase parallel.
double StreetLightingPower(Phase phase, double p, int n);
// The total power placed at the middle of a run that starts L m from the feeding point and
// has its n lamps s m apart.
double StreetLightingMoment(double P, int n, double L, double s);

// Multi-load trunk: the starting factor of a starting method's text; 0 for any other text.
double StartingMethodFactor(const QString &text);

}  // namespace cablora
