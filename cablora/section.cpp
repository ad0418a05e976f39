/*
 * Stateless arithmetic and text lookups: the section from SectionFor goes to
 * ChooseStandardSection, and the section chosen there to ActualDrop.
 */
#include "cablora/section.h"

#include <cmath>

namespace cablora {

double VoltageDropCoefficient(Phase phase, Conductor conductor) {
    if (phase == Phase::Three) return conductor == Conductor::Copper ? 76.5 : 46.2;
    return conductor == Conductor::Copper ? 12.8 : 7.74;
}

std::optional<std::int16_t> CableCount(const QString &text) {
    if (text == QStringLiteral("单根")) return 1;
    if (text == QStringLiteral("双根")) return 2;
    if (text == QStringLiteral("四根")) return 4;
    return std::nullopt;
}

double SectionFor(double M, double k, double C, double dU, std::int16_t nc) { return M * k / (C * dU * nc); }

// An infinite M k is ruled out first, because then the load itself is the cause.
bool SectionOverflowsByTheDrop(double M, double k, double C, double dU, std::int16_t nc) {
    const double load = M * k, divisor = C * dU * nc;
    return std::isfinite(load) && std::isinf(SectionFor(M, k, C, dU, nc)) && std::abs(load) * std::abs(divisor) < 1;
}

ChosenSection ChooseStandardSection(double S) {
    for (double section : StandardSectionSeries)
        if (section > S) return {section, false};
    return {1, true};
}

double ActualDrop(double k, double M, double section, double C, std::int16_t nc) {
    return k * M / (section * C * nc);
}

// Integer division truncates towards zero, so adding 2 rounds up only from 0 on: 7 gives 3, while
// -4 takes the other branch and gives -1.
int LampsPerPhase(int n) { return n >= 0 ? (n + 2) / 3 : -(-n / 3); }

// 7 lamps of 0.1 kW count as 0.9 kW in three phases but 0.7 kW in one.
double StreetLightingPower(Phase phase, double p, int n) {
    if (phase == Phase::Three) return 3 * p * LampsPerPhase(n);
    return n * p;
}

// With 5 lamps, s 30 and L 20 the power acts at 4 x 30 / 2 + 20 = 80 m.
double StreetLightingMoment(double P, int n, double L, double s) { return P * ((n - 1) * s / 2 + L); }

double StartingMethodFactor(const QString &text) {
    if (text == QStringLiteral("不考虑启动电流")) return 1;
    if (text == QStringLiteral("直接启动")) return 5;
    if (text == QStringLiteral("自偶启动")) return 2.5;
    if (text == QStringLiteral("软启动")) return 1.5;
    return 0;
}

}  // namespace cablora
