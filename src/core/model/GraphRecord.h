#pragma once
// One graph slot: which data of which nuclide of which library, how it is drawn, and the
// group-wise values read from the library. An empty vector stands for an array the reaction
// type does not need (or a slot not yet loaded).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qelvar {

constexpr int kMaxGraphs = 8;
constexpr int kMaxNuclideTemps = 16;
constexpr int kMaxScatterValues = 200;
constexpr int kMaxRitTemps = 8;
constexpr int kMaxRitSigmas = 16;

// A colour as the platform packs it: 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(ColorRef c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(ColorRef c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

enum PenStyle : std::uint32_t { kPenSolid = 0, kPenDash = 1, kPenDot = 2, kPenNull = 5 };

struct LogPen {
    std::uint32_t style = kPenSolid;
    int width = 1;
    ColorRef color = 0;
};

// Scattering row of one group: `selfPos` is the 1-based position of the within-group term,
// `count` the number of values (at most kMaxScatterValues).
struct ScatterRow {
    int selfPos = 0;
    int count = 0;
    std::vector<float> values;
};

struct GraphRecord {
    std::string szName;   // fourth field of the material list row: the key of the nuclide
    std::string szSymbol; // second field
    std::string szClass;  // third field; "D" marks an entry without a reaction type
    std::vector<ScatterRow> pScatter;
    std::vector<float> pTransport;
    std::vector<float> pAbsorption;
    std::vector<float> pNuFission;
    std::vector<float> pFission;
    int nTemps = 0;
    std::array<int, kMaxNuclideTemps> nTempList{};
    bool bFissile = false;
    bool bOutScattering = false;
    bool bRit = false;
    int nLibNuclides = 0;
    int nFastGroups = 0;
    int nResGroups = 0;
    int nThermalGroups = 0;
    std::vector<int> pLibNuclideIds;
    std::vector<float> pEnergyBounds; // groups + 1 entries, eV, highest first
    std::string szLibName;
    std::string szLibPath;
    LogPen logPen;
    int nReaction = 0;
    int nTemp = 0;
    bool bSymbols = false;

    int Groups() const { return nFastGroups + nResGroups + nThermalGroups; }
    bool IsLoaded() const { return !pEnergyBounds.empty(); }
    // Drops the arrays read from the library; identity, pen and flags stay.
    void ReleaseArrays();
    // True when every value the slot holds for group j (in each array it has, and in row j of
    // the scattering matrix) is a finite number.
    bool HoldsFiniteValues(int j) const;
};

// The resonance integral table settings of one graph slot.
struct RitRecord {
    int nRitId = -1;
    int nFissionFlag = 0;
    int nAbsTemps = 0;
    int nAbsSigmas = 0;
    int nFisTemps = 0;
    int nFisSigmas = 0;
    std::array<float, kMaxRitTemps> fAbsTemps{};
    std::array<float, kMaxRitSigmas> fAbsSigmas{};
    float fAbsTemp = 0;
    float fAbsSigma = 0;
    bool bAbsChosen = false; // fAbsTemp and fAbsSigma hold a point stored for this graph
    int nAbsTempLo = 0, nAbsTempHi = 0;
    int nAbsSigmaLo = 0, nAbsSigmaHi = 0;
    std::array<float, kMaxRitTemps> fFisTemps{};
    std::array<float, kMaxRitSigmas> fFisSigmas{};
    float fFisTemp = 0;
    float fFisSigma = 0;
    bool bFisChosen = false; // fFisTemp and fFisSigma hold a point stored for this graph
    int nFisTempLo = 0, nFisTempHi = 0;
    int nFisSigmaLo = 0, nFisSigmaHi = 0;
    // One table per resonance group, row = temperature, column = background cross section;
    // empty when not loaded.
    std::vector<std::vector<float>> ppTables;
};

// The fields of one of the two tables of a RitRecord, so that what is done for "the table" is
// written once for both.
struct RitTableFields {
    int RitRecord::*nTemps;
    int RitRecord::*nSigmas;
    std::array<float, kMaxRitTemps> RitRecord::*temps;
    std::array<float, kMaxRitSigmas> RitRecord::*sigmas;
    float RitRecord::*fTemp;
    float RitRecord::*fSigma;
    int RitRecord::*nTempLo;
    int RitRecord::*nTempHi;
    int RitRecord::*nSigmaLo;
    int RitRecord::*nSigmaHi;
    bool RitRecord::*bChosen;
};
inline constexpr RitTableFields kAbsTableFields{
    &RitRecord::nAbsTemps,   &RitRecord::nAbsSigmas, &RitRecord::fAbsTemps,
    &RitRecord::fAbsSigmas,  &RitRecord::fAbsTemp,   &RitRecord::fAbsSigma,
    &RitRecord::nAbsTempLo,  &RitRecord::nAbsTempHi, &RitRecord::nAbsSigmaLo,
    &RitRecord::nAbsSigmaHi, &RitRecord::bAbsChosen};
inline constexpr RitTableFields kFisTableFields{
    &RitRecord::nFisTemps,   &RitRecord::nFisSigmas, &RitRecord::fFisTemps,
    &RitRecord::fFisSigmas,  &RitRecord::fFisTemp,   &RitRecord::fFisSigma,
    &RitRecord::nFisTempLo,  &RitRecord::nFisTempHi, &RitRecord::nFisSigmaLo,
    &RitRecord::nFisSigmaHi, &RitRecord::bFisChosen};

} // namespace qelvar
