/*
 * Keeps the radio flags for the energy range and its unit, and converts between bounds and edit
 * texts. The click methods rewrite a whole group of flags, which keeps one choice per group, while
 * the query methods test the flags in a fixed order and return the first one set. The flags are
 * public members, so the order of these tests matters if other code sets more than one.
 */
#include "core/view/EnergyRangeChoice.h"

#include "core/util/CFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qelvar {

void EnergyRangeChoice::OnViewCreated() {
    m_bAllGroups = true;
    m_bThermal = m_bResonance = m_bFast = m_bUserDefined = m_bEV = false;
}

void EnergyRangeChoice::OfferKeVFirst() {
    m_bKeV = true;
    m_bMeV = m_bEV = false;
}

// Differs from ChosenRange in the order of the last three ranges and in reporting -1 when no flag
// is set.
int EnergyRangeChoice::SelectedRange() const {
    if (m_bAllGroups)
        return kAllGroupsRange;
    if (m_bFast)
        return kFastRange;
    if (m_bResonance)
        return kResonanceRange;
    if (m_bThermal)
        return kThermalRange;
    if (m_bUserDefined)
        return kUserDefinedRange;
    if (m_bThermalResonance)
        return kThermalResonanceRange;
    if (m_bResonanceFast)
        return kResonanceFastRange;
    return -1;
}

EnergyUnit EnergyRangeChoice::SelectedUnit() const {
    if (m_bMeV)
        return EnergyUnit::kMeV;
    if (m_bKeV)
        return EnergyUnit::kKeV;
    return EnergyUnit::kEV;
}

// Each flag is assigned from a comparison, so the old choice is cleared in the same pass. A number
// that matches no range clears all seven.
void EnergyRangeChoice::ClickRange(int range) {
    m_bAllGroups = range == kAllGroupsRange;
    m_bFast = range == kFastRange;
    m_bResonance = range == kResonanceRange;
    m_bThermal = range == kThermalRange;
    m_bResonanceFast = range == kResonanceFastRange;
    m_bThermalResonance = range == kThermalResonanceRange;
    m_bUserDefined = range == kUserDefinedRange;
}

void EnergyRangeChoice::ClickUnit(EnergyUnit unit) {
    m_bMeV = unit == EnergyUnit::kMeV;
    m_bKeV = unit == EnergyUnit::kKeV;
    m_bEV = unit == EnergyUnit::kEV;
}

int EnergyRangeChoice::ChosenRange() const {
    if (m_bAllGroups)
        return kAllGroupsRange;
    if (m_bFast)
        return kFastRange;
    if (m_bResonance)
        return kResonanceRange;
    if (m_bThermal)
        return kThermalRange;
    if (m_bResonanceFast)
        return kResonanceFastRange;
    if (m_bThermalResonance)
        return kThermalResonanceRange;
    // This is also the answer when no flag is set.
    return kUserDefinedRange;
}

float EnergyRangeChoice::UnitFactor() const {
    // SelectedUnit tests MeV first; the two agree while only one unit flag is set, which is how
    // ClickUnit leaves them.
    if (m_bKeV)
        return 1000.0f;
    if (m_bMeV)
        return 1000000.0f;
    return 1.0f;
}

std::string EnergyRangeChoice::FormatEnergy(float value) {
    return CFormat("%.*g", 6, static_cast<double>(value));
}

bool EnergyRangeChoice::ParseEnergy(const std::string& text, float& value) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    const size_t end = text.find_last_not_of(" \t") + 1;
    // std::from_chars accepts no leading plus, so one is skipped here. The look at the next
    // character keeps "+-5" from being read as -5.
    if (text[begin] == '+' && begin + 1 < end && text[begin + 1] != '-')
        ++begin;
    double number = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // The parse does not depend on the locale: the decimal separator is a point, and "1,5" fails
    // because reading stops at the comma.
    const auto [stop, error] = std::from_chars(first, last, number);
    // Requiring stop to reach last rejects trailing text such as "12eV". The finite test is needed
    // because "inf" and "nan" parse without error, and the size test because 1e39 fits a double
    // but not a float. On failure value is left untouched.
    if (error != std::errc() || stop != last || !std::isfinite(number) ||
        std::fabs(number) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(number);
    return true;
}

} // namespace qelvar
