#include "graphs/GraphLoader.h"

#include "graphs/GraphSet.h"
#include "util/Messages.h"
#include "wims/LibrarySet.h"
#include "wims/MaterialList.h"

namespace qelvar {

ReadStatus LoadGraphIntoSlot(const LibrarySet& libraries, GraphSet& graphs, int slot,
                             const GraphChoice& choice, Messages& messages) {
    GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(slot)];
    graph.ReleaseArrays();
    if (choice.libIndex < 0 || choice.libIndex >= libraries.Count()) {
        messages.Tell("The library of graph " + std::to_string(slot + 1) + " is not open");
        return ReadStatus::kFailed;
    }
    graph.szLibName = libraries.Name(choice.libIndex);
    graph.szLibPath = libraries.Path(choice.libIndex);
    graph.nReaction = choice.reaction;
    graph.bOutScattering = choice.reaction == 1 && choice.outScattering;
    graph.nTemp = choice.temperature;

    int nin = choice.nin;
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
    ReadStatus status = ReadGraphData(libraries, choice.libIndex, graphs, slot, nin,
                                      choice.temperature, messages);
    if (status == ReadStatus::kNotFissile) {
        messages.Show(graph.szName + " is not Fissile ", "Selection of Reaction Type or Eta ",
                      MessageIcon::kInformation, MessageButtons::kOk);
        return status;
    }
    if (status == ReadStatus::kLoaded && choice.nin < 0)
        FixSymbolByName(graph, messages);
    return status;
}

} // namespace qelvar
