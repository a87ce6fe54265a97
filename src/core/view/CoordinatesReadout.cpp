#include "view/CoordinatesReadout.h"

#include "util/CFormat.h"

namespace qelvar {

std::string FormatReadoutFloat(float value) {
    return CFormat("%.6g", static_cast<double>(value));
}

void CoordinatesReadout::Store(const ReadoutPoint& point) {
    m_bShowValue = point.bShowValue;
    m_bShowEtaNubar = point.bShowEtaNubar;
    m_bPercent = point.bPercent;
    m_bSigmaAbscissa = point.bSigmaAbscissa;
    m_bTempAbscissa = point.bTempAbscissa;
    if (point.bEnergySet)
        m_fEnergy = point.fEnergy;
    if (point.bValueSet)
        m_fValue = point.fValue;
    if (point.bEtaNubarSet)
        m_fEtaNubar = point.fEtaNubar;
}

void CoordinatesReadout::Update() {
    if (m_bSigmaAbscissa) {
        m_strEnergyUnit = "barn";
    } else if (m_bTempAbscissa) {
        m_strEnergyUnit = "K";
    } else if (m_fEnergy >= 1e6f) {
        m_strEnergyUnit = "MeV";
        m_fEnergy *= 1e-6f;
    } else if (m_fEnergy >= 1e3f) {
        m_strEnergyUnit = "keV";
        m_fEnergy *= 0.001f;
    } else {
        m_strEnergyUnit = "eV";
    }
    m_bValueVisible = m_bShowValue || m_bPercent || m_bSigmaAbscissa || m_bTempAbscissa;
    // A hidden value field keeps the unit it had.
    if (m_bValueVisible)
        m_strValueUnit = m_bPercent ? "%" : "barn";
    m_bEtaNubarVisible = m_bShowEtaNubar;
    m_strEnergy = FormatReadoutFloat(m_fEnergy);
    m_strValue = FormatReadoutFloat(m_fValue);
    m_strEtaNubar = FormatReadoutFloat(m_fEtaNubar);
}

std::vector<std::string> CoordinatesReadout::Lines() const {
    std::vector<std::string> lines{m_strEnergy + " " + m_strEnergyUnit};
    if (m_bValueVisible)
        lines.push_back(m_strValue + " " + m_strValueUnit);
    if (m_bEtaNubarVisible)
        lines.push_back(std::string(kEtaNubarLabel) + " " + m_strEtaNubar);
    return lines;
}

} // namespace qelvar
