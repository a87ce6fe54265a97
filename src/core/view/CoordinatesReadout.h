#pragma once
// The state of the readout dialog: its flags and three values as the view stores them, and what
// its fields show after each update (units, which fields are visible, the texts of the edits).
// The dialog widgets only copy these; qelvar-cli prints them.

#include "core/view/Readout.h"

#include <string>
#include <vector>

namespace qelvar {

class CoordinatesReadout {
public:
    // The view's part before it sends the update: the flags, and the values the point sets.
    void Store(const ReadoutPoint& point);
    // The dialog's update: the abscissa unit (the energy scaled to keV or MeV), whether the
    // value and Eta/Nubar fields show, the value unit, and the three edit texts.
    void Update();
    // One line per field shown, as the dialog shows it: abscissa and unit, value and unit,
    // "Eta / Nubar" and its value.
    std::vector<std::string> Lines() const;

    bool m_bShowEtaNubar = false;
    bool m_bShowValue = false;
    bool m_bPercent = false;
    bool m_bSigmaAbscissa = false;
    bool m_bTempAbscissa = false;
    float m_fEnergy = 0;
    float m_fValue = 0;
    float m_fEtaNubar = 0;

    // The fields as shown; the dialog opens with every field visible and its template's units.
    std::string m_strEnergyUnit = "eV";
    std::string m_strValueUnit = "barn";
    bool m_bValueVisible = true;
    bool m_bEtaNubarVisible = true;
    std::string m_strEnergy = "0";
    std::string m_strValue = "0";
    std::string m_strEtaNubar = "0";
};

// The label above the Eta/Nubar field.
inline constexpr const char* kEtaNubarLabel = "Eta / Nubar";

// An energy in eV in the unit the readout shows it in: MeV from 1e6 eV, keV from 1e3 eV, else
// eV. Scales `energy` and returns the unit.
const char* ScaleEnergyToUnit(float& energy);

// A float as the dialog's edits show it: the general format with 6 significant digits.
std::string FormatReadoutFloat(float value);

} // namespace qelvar
