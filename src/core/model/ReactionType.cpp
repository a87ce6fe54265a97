#include "core/model/ReactionType.h"

#include <array>

namespace qelvar {

namespace {
constexpr std::array<const char*, kReactionTypeCount> kNames = {
    "Total",   "Scattering", "Absorption", "Transport", "Fission",
    "Abs_Fis", "NuFission",  "Eta",        "Nubar"};
}

std::string ReactionTypeName(int code) {
    if (code < 0 || code >= kReactionTypeCount)
        return {};
    return kNames[static_cast<size_t>(code)];
}

int ReactionTypeFromName(std::string_view text) {
    // The comparison order is part of the behaviour: every other text falls through to 5.
    if (text == "Absorption")
        return kAbsorption;
    if (text == "Scattering")
        return kScattering;
    if (text == "Transport")
        return kTransport;
    if (text == "Total")
        return kTotal;
    if (text == "Fission")
        return kFission;
    if (text == "NuFission")
        return kNuFission;
    if (text == "Eta")
        return kEta;
    if (text == "Nubar")
        return kNubar;
    return kAbsFis;
}

bool IsReactionTypeName(std::string_view text) {
    for (const char* name : kNames)
        if (text == name)
            return true;
    return false;
}

bool NeedsFissionData(int code) {
    return code >= kFission && code <= kNubar;
}
bool UsesAbsorption(int code) {
    return code == kTotal || code == kAbsorption || code == kAbsFis || code == kEta;
}
bool UsesScatter(int code) {
    return code == kTotal || code == kScattering;
}
bool UsesTransport(int code) {
    return code == kTransport;
}
bool UsesFission(int code) {
    return code == kFission || code == kAbsFis || code == kNubar;
}
bool UsesNuFission(int code, bool bRit) {
    return code == kNuFission || code == kEta || code == kNubar ||
           (bRit && (code == kFission || code == kAbsFis));
}

} // namespace qelvar
