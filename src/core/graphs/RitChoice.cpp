#include "graphs/RitChoice.h"

#include "graphs/ReactionType.h"

#include <algorithm>

namespace qelvar {

RitBracket LocateRitBrackets(float x, const float* values, int n) {
    // A single tabulated background cross section has no interval either: (0, 0) keeps every
    // index inside the list.
    if (n <= 1 || !values)
        return {0, 0};
    if (x < values[0])
        return {0, 1};
    if (x > values[n - 1])
        return {n - 2, n - 1};
    RitBracket bracket{0, 1}; // a NaN point, or a list out of order, brackets nothing
    for (int j = 0; j + 1 < n; ++j)
        if (values[j] <= x && x <= values[j + 1])
            bracket = {j, j + 1};
    return bracket;
}

bool UsesAbsRitChoice(int reaction) {
    return reaction == kTotal || reaction == kAbsorption || reaction == kAbsFis || reaction == kEta;
}

bool UsesFisRitChoice(int reaction, int nFissionFlag, bool bEditing) {
    const int always = bEditing ? kNuFission : kAbsFis;
    const int withTable = bEditing ? kAbsFis : kNuFission;
    if (reaction == kFission || reaction == always)
        return true;
    return (reaction == withTable || reaction == kEta) && nFissionFlag == 3;
}

void StoreRitChoice(RitRecord& rit, int reaction, const RitPoint& abs, const RitPoint& fis,
                    bool bEditing) {
    if (UsesAbsRitChoice(reaction)) {
        rit.fAbsTemp = abs.fTemp;
        rit.fAbsSigma = abs.fSigma;
        const RitBracket temp = LocateRitBrackets(abs.fTemp, rit.fAbsTemps.data(),
                                                  std::clamp(rit.nAbsTemps, 0, kMaxRitTemps));
        const RitBracket sigma = LocateRitBrackets(abs.fSigma, rit.fAbsSigmas.data(),
                                                   std::clamp(rit.nAbsSigmas, 0, kMaxRitSigmas));
        rit.nAbsTempLo = temp.lo;
        rit.nAbsTempHi = temp.hi;
        rit.nAbsSigmaLo = sigma.lo;
        rit.nAbsSigmaHi = sigma.hi;
    }
    if (UsesFisRitChoice(reaction, rit.nFissionFlag, bEditing)) {
        rit.fFisTemp = fis.fTemp;
        rit.fFisSigma = fis.fSigma;
        const RitBracket temp = LocateRitBrackets(fis.fTemp, rit.fFisTemps.data(),
                                                  std::clamp(rit.nFisTemps, 0, kMaxRitTemps));
        const RitBracket sigma = LocateRitBrackets(fis.fSigma, rit.fFisSigmas.data(),
                                                   std::clamp(rit.nFisSigmas, 0, kMaxRitSigmas));
        rit.nFisTempLo = temp.lo;
        rit.nFisTempHi = temp.hi;
        rit.nFisSigmaLo = sigma.lo;
        rit.nFisSigmaHi = sigma.hi;
    }
}

} // namespace qelvar
