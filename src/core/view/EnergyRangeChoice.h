#pragma once
// What the Energy Range dialog holds between openings: one flag per range radio and per unit
// radio, and the two user bounds in the chosen unit. The dialog only shows this state; every
// click and every rule of the dialog is here.

#include <string>

namespace qelvar {

// Energy range choices (the view's `m_nEnergyRange`).
enum EnergyRange : int {
    kAllGroupsRange = 0,
    kFastRange = 1,
    kResonanceRange = 2,
    kThermalRange = 3,
    kResonanceFastRange = 4,
    kThermalResonanceRange = 5,
    kUserDefinedRange = 6,
};

enum class EnergyUnit { kMeV, kKeV, kEV };

class EnergyRangeChoice {
public:
    // Window creation of the view: "All Groups", no user range, eV not chosen.
    void OnViewCreated();
    // First update, once the first graph is loaded: keV is the unit first offered.
    void OfferKeVFirst();

    // The range radio shown selected on opening: the first set flag in the order All Groups,
    // Fast, Resonance, Thermal, User Defined, Thermal && Resonance, Resonance && Fast; -1 when
    // none is set.
    int SelectedRange() const;
    // The unit radio shown: MeV, else keV, else eV.
    EnergyUnit SelectedUnit() const;
    // The Units box, its labels and edits are shown only for a user range.
    bool ShowsUserRange() const { return m_bUserDefined; }

    // A click on a range radio sets its flag and clears the other six.
    void ClickRange(int range);
    // A click on a unit radio sets its flag and clears the other two.
    void ClickUnit(EnergyUnit unit);

    // The choice that OK hands to the view: the first set flag in the order All Groups, Fast,
    // Resonance, Thermal, Resonance && Fast, Thermal && Resonance, else the user range.
    int ChosenRange() const;
    // eV per unit of the user bounds: 1000 for keV, else 1000000 for MeV, else 1.
    float UnitFactor() const;
    // The energy axis's unit as a power of ten of eV: the user range's unit (3 for keV, 6 for
    // MeV) when the user asked for the axis in it (m_bAxisInUnit), else 0 (eV).
    int AxisPower() const;

    // An edit's text as the dialog shows a bound: "%.*g" with 6 digits.
    static std::string FormatEnergy(float value);
    // An edit's text read as a number: blanks around it allowed; false for an empty edit and
    // for text that is not a finite number that fits a float.
    static bool ParseEnergy(const std::string& text, float& value);

    bool m_bAllGroups = false;
    bool m_bThermal = false;
    bool m_bResonance = false;
    bool m_bFast = false;
    bool m_bUserDefined = false;
    bool m_bMeV = false;
    bool m_bKeV = false;
    bool m_bEV = false;
    bool m_bThermalResonance = false;
    bool m_bResonanceFast = false;
    float m_fMinEnergy = 0;
    float m_fMaxEnergy = 0;
    // "Energy axis in this unit" of the Units box; off at first, so the axis stays in eV.
    bool m_bAxisInUnit = false;
};

} // namespace qelvar
