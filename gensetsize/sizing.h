#pragma once
// Generator sizing: the input checks, the rated-load and motor-starting conditions, the
// choice from the rating series and the result texts. No widgets.
#include <QString>
#include <array>
#include <optional>

namespace gensetsize {

struct StartingMethod {
    const char16_t *text;
    double kp;  // starting coefficient (square of the relative terminal voltage)
};

// The entries of the method box, in list order.
extern const std::array<StartingMethod, 4> kStartingMethods;
// Generator ratings in kW, ascending.
extern const std::array<int, 14> kRatingSeries;

// kp of the method whose text is exactly `text`, or nothing.
std::optional<double> startingCoefficient(const QString &text);
// Whether the label and the report use the wording of a direct-on-line start.
bool isFullVoltageStart(const QString &text);

// A box's number as the forms runtime reads it. A number beyond double range counts as
// infinite, beyond every limit, so the checks refuse it.
double readNumber(const QString &text);
// The length in m rounded to single precision and divided by 1000 in single precision; a
// length beyond single range counts as infinite.
float lengthKm(double metres);

struct Inputs {
    double Pe = 0;  // kW
    double Pm = 0;  // kW
    float L = 0;    // km
    double kp = 0;
};

// The message of the first check that refuses the inputs, or a null string.
QString refusalOf(double Pe, double Pm, float L);

// Cross-section in mm² of the motor's copper cable: the first row whose bound is not below Pm.
double cableSection(double Pm);

struct Sizing {
    double S = 0;
    int startingMultiple = 0;
    float XL = 0;  // kΩ
    double Sfh = 0, Sqm = 0, Sq = 0, Sqg = 0, Pqg = 0;
    double Uwm = 0, Uwg = 0, Srg = 0, Prg = 0, Pcalc = 0;
    int Prated = 0;           // kW; 0 when the series has no rating large enough
    bool aboveSeries = false; // 0.95 × Pcalc exceeds the largest rating
};

// The whole calculation for inputs that passed the checks.
Sizing sizeGenerator(const Inputs &in);
// The message that refuses a calculation whose values are not all finite, or a null string.
// Only a motor power so small that 1 / (kp × Sqm) overflows gets there: Sq becomes 0, Uwg
// infinite and Srg undefined.
QString refusalOf(const Sizing &s);

// The result label: two sentences separated by a lone carriage return.
QString resultText(double Pe, const Sizing &s, bool fullVoltageStart);
// The message shown when the required rating lies above the series.
QString aboveSeriesMessage(double Pe, const Sizing &s);

}  // namespace gensetsize
