/*
 * Loads a complete choice into a graph slot without running a dialog. The identity is written to
 * the slot first, then the NIN is settled either from the choice or from the nuclide name, then
 * the resonance points are stored if asked for, and finally ReadGraphData reads the numbers. This
 * order matters because each step takes the library path, name or points that the step before has
 * left in the slot or its RIT record.
 */
#include "core/graphs/GraphLoader.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitSelection.h"

#include <algorithm>

namespace qelvar {

namespace {

// What the selection dialog does before OK when the box is ticked (the fission flag and the
// table lists into the record), then the choice of the points and their brackets.
bool PrepareRitChoice(const GraphRecord& graph, RitRecord& rit, int nin, const GraphChoice& choice,
                      Messages& messages) {
    const std::string type = ReactionTypeName(choice.reaction);
    // A caller that sets bRitListsLoaded vouches for the record's lists; the counts and arrays
    // below are then used as they stand.
    if (!choice.bRitListsLoaded) {
        const TempList temps = ReloadTempListFile(graph.szLibPath, nin, type,
                                                  CFormat("%d", choice.temperature), rit, messages);
        if (!temps.bFlagRead)
            return false;
        if (!temps.bRitAvailable) {
            messages.Tell(graph.szName + " offers no resonance integral tables for " + type);
            return false;
        }
        if (!LoadRitListsFile(graph.szLibPath, nin, choice.reaction, rit, messages).bLoaded)
            return false;
    }
    // Without a given point, the first entries of the lists are taken. The clamp keeps a count
    // from the record within 0 and the array's capacity.
    const RitPoint abs = choice.absPoint.value_or(
        MakeRitListGroup(rit.fAbsTemps.data(), std::clamp(rit.nAbsTemps, 0, kMaxRitTemps),
                         rit.fAbsSigmas.data(), std::clamp(rit.nAbsSigmas, 0, kMaxRitSigmas))
            .point);
    const RitPoint fis = choice.fisPoint.value_or(
        MakeRitListGroup(rit.fFisTemps.data(), std::clamp(rit.nFisTemps, 0, kMaxRitTemps),
                         rit.fFisSigmas.data(), std::clamp(rit.nFisSigmas, 0, kMaxRitSigmas))
            .point);
    StoreRitChoice(rit, choice.reaction, abs, fis, false);
    return true;
}

} // namespace

void TellNotFissile(const std::string& nuclide, Messages& messages) {
    messages.Show(nuclide + " is not Fissile ", "Selection of Reaction Type or Eta ",
                  MessageIcon::kInformation, MessageButtons::kOk);
}

ReadStatus LoadGraphIntoSlot(const LibrarySet& libraries, GraphSet& graphs, int slot,
                             const GraphChoice& choice, Messages& messages) {
    GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(slot)];
    // Released before the first check, so a refused choice leaves the slot without the arrays of
    // its former graph.
    graph.ReleaseArrays();
    if (choice.libIndex < 0 || choice.libIndex >= libraries.Count()) {
        messages.Tell("The library of graph " + std::to_string(slot + 1) + " is not open");
        return ReadStatus::kFailed;
    }
    graph.szLibName = libraries.Name(choice.libIndex);
    graph.szLibPath = libraries.Path(choice.libIndex);
    graph.nReaction = choice.reaction;
    // The flag survives for reaction code 1 alone; with any other code it is stored as false even
    // if the choice asks for it.
    graph.bOutScattering = choice.reaction == 1 && choice.outScattering;
    graph.nTemp = choice.temperature;

    int nin = choice.nin;
    // A missing row or an unreadable list does not stop the load here, as the NIN is enough for
    // the read.
    if (nin >= 0) {
        // A NIN typed by the user: the name and class come from its material list row.
        MaterialList list;
        std::string error;
        if (LoadMaterialList(MaterialListPath(graph.szLibPath), list, error)) {
            if (const NuclideEntry* row = list.FindByNin(nin)) {
                graph.szName = row->szName;
                graph.szClass = row->szClass;
                graph.szSymbol = row->szSymbol;
            }
        } else {
            messages.Tell(error);
        }
    } else {
        // FindNin searches by what the slot holds, so the name has to be stored first. Without a
        // NIN nothing can be read, hence the early failure.
        graph.szName = choice.nuclideName;
        nin = FindNin(graph, messages);
        if (nin < 0)
            return ReadStatus::kFailed;
        MaterialList list;
        std::string error;
        if (LoadMaterialList(MaterialListPath(graph.szLibPath), list, error))
            if (const NuclideEntry* row = list.FindByName(graph.szName))
                graph.szClass = row->szClass;
    }
    graph.bRit = choice.bRit;
    if (choice.bRit && !PrepareRitChoice(graph, graphs.m_ritRecords[static_cast<size_t>(slot)], nin,
                                         choice, messages))
        return ReadStatus::kFailed;
    ReadStatus status =
        ReadGraphData(libraries, choice.libIndex, graphs, slot, nin, choice.temperature, messages);
    if (status == ReadStatus::kNotFissile) {
        TellNotFissile(graph.szName, messages);
        return status;
    }
    // A load by NIN has already tried to take the symbol from the list row, so the lookup by name
    // is left to loads by name.
    if (status == ReadStatus::kLoaded && choice.nin < 0)
        FixSymbolByName(graph, messages);
    return status;
}

} // namespace qelvar
