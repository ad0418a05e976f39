#pragma once
// One equipment group of a calculation set: its inputs, its calculated loads and the rated
// voltage in kV as text ("0.38" three-phase, "0.22" single-phase once stored from the
// dialog). The phase flag travels with parameter sets; the calculation does not use it.
#include <QString>

namespace loadcalc {

struct CEquipGroup {
    CEquipGroup() = default;
    CEquipGroup(double ps, double kx, double cos, int phase, double pjs, double qjs, double sjs, double ijs,
                QString voltage)
        : m_dPs(ps), m_dKx(kx), m_dCos(cos), m_nPhase(phase), m_dPjs(pjs), m_dQjs(qjs), m_dSjs(sjs), m_dIjs(ijs),
          m_strVoltage(std::move(voltage)) {}

    double m_dPs = 0;    // installed capacity, kW
    double m_dKx = 1.0;  // demand factor
    double m_dCos = 1.0; // power factor
    int m_nPhase = 0;    // 0 three-phase, 1 single-phase
    double m_dPjs = 0;   // active calculated load, kW
    double m_dQjs = 0;   // reactive calculated load, kvar
    double m_dSjs = 0;   // apparent calculated load, kVA
    double m_dIjs = 0;   // calculated current, A
    QString m_strVoltage;
};

}  // namespace loadcalc
