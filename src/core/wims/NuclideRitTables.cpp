/*
 * Collects the complete resonance tables of one nuclide through a chain of library reads that
 * share one RitRecord: first the fission flag, then the temperature and background lists, then the
 * table values, with a further read for nu-fission when the flag is 3. Results gather in a local
 * object that replaces the caller's tables only at the end, so a failure midway leaves them empty.
 */
#include "core/wims/NuclideRitTables.h"

#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"
#include "core/wims/RitSelection.h"
#include "core/wims/RitTables.h"

#include <algorithm>

namespace qelvar {

namespace {

std::vector<float> List(const float* values, int count, int limit) {
    return std::vector<float>(values, values + std::clamp(count, 0, limit));
}

} // namespace

bool ReadNuclideRitTables(const std::string& path, int nin, NuclideRitTables& tables,
                          Messages& messages) {
    tables = NuclideRitTables{};
    RitRecord rit;
    const TempList temps = ReloadTempListFile(
        path, nin, ReactionTypeName(ReactionCode(ReactionType::kAbsorption)), "", rit, messages);
    if (!temps.bFlagRead)
        return false;
    // A nuclide without tables is a success: only its flag is reported.
    if (!temps.bRitAvailable) {
        tables.nFissionFlag = rit.nFissionFlag;
        return true;
    }
    // Abs_Fis asks for both tables of a flag 3 nuclide and for the absorption table otherwise.
    if (!LoadRitListsFile(path, nin, ReactionCode(ReactionType::kAbsFis), rit, messages).bLoaded)
        return false;
    GraphRecord graph;
    graph.nReaction = ReactionCode(ReactionType::kAbsorption);
    if (!ReadRitTablesFile(path, graph, rit, nin, messages))
        return false;
    NuclideRitTables read;
    read.nFissionFlag = rit.nFissionFlag;
    read.absTemps = List(rit.fAbsTemps.data(), rit.nAbsTemps, kMaxRitTemps);
    read.absSigmas = List(rit.fAbsSigmas.data(), rit.nAbsSigmas, kMaxRitSigmas);
    // The values are moved out here because the nu-fission read below delivers through the same
    // ppTables.
    read.absorption = std::move(rit.ppTables);
    if (rit.nFissionFlag == 3) {
        graph.nReaction = ReactionCode(ReactionType::kNuFission);
        if (!ReadRitTablesFile(path, graph, rit, nin, messages))
            return false;
        read.fisTemps = List(rit.fFisTemps.data(), rit.nFisTemps, kMaxRitTemps);
        read.fisSigmas = List(rit.fFisSigmas.data(), rit.nFisSigmas, kMaxRitSigmas);
        read.nuFission = std::move(rit.ppTables);
    }
    tables = std::move(read);
    return true;
}

} // namespace qelvar
