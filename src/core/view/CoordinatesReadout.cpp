/*
 * Holds the latest readout and turns it into the texts, units and visibility flags that the dialog
 * shows. A readout passes through in a fixed order: Store takes over the point, Update derives the
 * shown fields, and Lines joins these fields into text. Lines reads what the last Update left, so
 * calling it straight after Store gives the former texts.
 */
#include "core/view/CoordinatesReadout.h"

#include "core/util/CFormat.h"

namespace qelvar {

std::string FormatReadoutFloat(float value) {
    return CFormat("%.6g", static_cast<double>(value));
}

// The larger threshold is tested first, otherwise 2e6 eV would come out as 2000 keV. The argument
// itself is changed.
const char* ScaleEnergyToUnit(float& energy) {
    if (energy >= 1e6f) {
        energy *= 1e-6f;
        return "MeV";
    }
    if (energy >= 1e3f) {
        energy *= 0.001f;
        return "keV";
    }
    return "eV";
}

void CoordinatesReadout::Store(const ReadoutPoint& point) {
    m_bShowValue = point.bShowValue;
    m_bShowEtaNubar = point.bShowEtaNubar;
    m_bPercent = point.bPercent;
    m_bSigmaAbscissa = point.bSigmaAbscissa;
    m_bTempAbscissa = point.bTempAbscissa;
    // The flags above are replaced each time, but a number the point does not set keeps its
    // previous value.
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
    } else {
        // This overwrites m_fEnergy with the scaled number, so Update expects an energy in eV
        // stored before it: 2.5e6 becomes 2.5 with the unit MeV.
        m_strEnergyUnit = ScaleEnergyToUnit(m_fEnergy);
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
