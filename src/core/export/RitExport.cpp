#include "core/export/RitExport.h"

#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/util/CFormat.h"
#include "core/util/Truncate.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

std::string WriteRitSection(const GraphRecord& graph, const RitRecord& rit, bool bVsSigma) {
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    const bool absorption = type.plotTable == RitTable::kAbsorption;
    const float chosenSigma = absorption ? rit.fAbsSigma : rit.fFisSigma;
    std::string out;
    if (bVsSigma)
        out = CFormat("%s %s %s %d \n", graph.szLibName.c_str(), graph.szName.c_str(), type.name,
                      graph.nTemp);
    else
        out = CFormat(absorption ? "%s %s Absorption, Bkg.Sigma %g barn \n"
                                 : "%s %s Fission, Bkg.Sigma %g barn \n",
                      graph.szLibName.c_str(), graph.szName.c_str(),
                      static_cast<double>(chosenSigma));
    if (!type.ritSection)
        return out;

    const int nT = std::clamp(absorption ? rit.nAbsTemps : rit.nFisTemps, 0, kMaxRitTemps);
    const int nS = std::clamp(absorption ? rit.nAbsSigmas : rit.nFisSigmas, 0, kMaxRitSigmas);
    const float* temps = absorption ? rit.fAbsTemps.data() : rit.fFisTemps.data();
    const float* sigmas = absorption ? rit.fAbsSigmas.data() : rit.fFisSigmas.data();
    const float chosenTemp = absorption ? rit.fAbsTemp : rit.fFisTemp;

    if (bVsSigma) {
        out += "No. Bkg.Sigma \n";
        for (int s = 1; s <= nS; ++s)
            CAppend(out, "%3d %13.5e \n", s, static_cast<double>(sigmas[s - 1]));
    } else {
        out += "No. Temp \n";
        for (int t = 1; t <= nT; ++t)
            CAppend(out, "%3d %5d \n", t, TruncatedKelvin(temps[t - 1]));
    }
    out += "\n";
    out += absorption ? "Gr.No.     HEngy     LEngy" : "Gr.No.      HEngy     LEngy";
    for (int i = 1; i <= (bVsSigma ? nS : nT); ++i)
        CAppend(out, bVsSigma ? "   BkgSig%d" : "     Temp%d", i);
    out += "\n";

    const int first = graph.nFastGroups;
    const int last = graph.nFastGroups + graph.nResGroups; // one past
    if (first < 0 || graph.pEnergyBounds.size() < static_cast<size_t>(last) + 1)
        return out;
    const size_t cells = static_cast<size_t>(nT) * static_cast<size_t>(nS);
    for (int k = first; k < last; ++k) {
        CAppend(out, "%6d%10.3f%10.3f", k,
                static_cast<double>(graph.pEnergyBounds[static_cast<size_t>(k)]),
                static_cast<double>(graph.pEnergyBounds[static_cast<size_t>(k) + 1]));
        const size_t r = static_cast<size_t>(k - first);
        if (r < rit.ppTables.size() && rit.ppTables[r].size() == cells) {
            const std::vector<float>& table = rit.ppTables[r];
            for (int t = 0; t < nT; ++t)
                for (int s = 0; s < nS; ++s) {
                    const bool take = bVsSigma ? AtRitTemperature(temps[t], chosenTemp)
                                               : NearRitPoint(sigmas[s], chosenSigma);
                    if (take)
                        CAppend(out, "%10.3f",
                                static_cast<double>(table[static_cast<size_t>(t * nS + s)]));
                }
        }
        out += "\n";
    }
    return out;
}

} // namespace qelvar
