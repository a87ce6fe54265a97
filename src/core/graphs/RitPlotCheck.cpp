#include "core/graphs/RitPlotCheck.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitTables.h"

namespace qelvar {

namespace {

constexpr const char* kNoTables = " Res. Int Table data is not available for all the graphs ";

bool Refuse(ViewState& view, Messages& messages, const std::string& text) {
    if (!text.empty())
        messages.Tell(text);
    view.m_bRit = false;
    return false;
}

bool AnyRitGraph(const GraphSet& graphs, const ViewState& view) {
    for (int j = 0; j < view.m_nGraphs && j < kMaxGraphs; ++j)
        if (graphs.m_graphs[static_cast<size_t>(j)].bRit)
            return true;
    return false;
}

// Why the plot cannot show the tables of graph `j`, or empty when it can.
std::string UnshownTables(const GraphRecord& graph, const RitRecord& rit, int j) {
    if (FillsRitTables(graph.nReaction, rit.nFissionFlag))
        return "";
    const std::string which = CFormat("Graph %d, ", j + 1) + graph.szName + " " +
                              ReactionTypeName(graph.nReaction) + ": ";
    if (DescribeReaction(graph.nReaction).plotTable == RitTable::kFission)
        return which + "the library has no nu-fission resonance table for this nuclide";
    return which + "the resonance integral table plot shows Absorption, Fission and NuFission "
                   "graphs only";
}

} // namespace

bool CheckRitGraphs(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                    Messages& messages) {
    if (!AnyRitGraph(graphs, view))
        return Refuse(view, messages, kNoTables);
    for (int j = 0; j < view.m_nGraphs && j < kMaxGraphs; ++j) {
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(j)];
        RitRecord& rit = graphs.m_ritRecords[static_cast<size_t>(j)];
        if (j > 0) {
            const GraphRecord& previous = graphs.m_graphs[static_cast<size_t>(j - 1)];
            if (graph.Groups() != previous.Groups())
                return Refuse(view, messages,
                              "Number of Energy groups should be same for all graphs");
            if (graph.nReaction != previous.nReaction)
                return Refuse(view, messages, "Reaction types should be same for all graphs");
        }
        if (!graph.bRit)
            continue;
        // Tables the reader leaves unfilled would show zeros as if they were data.
        if (const std::string why = UnshownTables(graph, rit, j); !why.empty())
            return Refuse(view, messages, why);
        rit.ppTables.clear();
        // FindNin and the table reader tell the user what went wrong; a plot without the
        // tables it is to show is not switched on.
        const int nin = FindNin(graph, messages);
        const int lib = libraries.IndexOfName(graph.szLibName);
        if (nin < 0 || lib < 0 || !ReadRitTables(libraries, lib, graphs, j, nin, messages))
            return Refuse(view, messages, "");
        view.m_nRitGroup = graph.nFastGroups;
    }
    return true;
}

bool OnViewResIntTable(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                       Messages& messages) {
    if (!AnyRitGraph(graphs, view)) {
        const bool wasOn = view.m_bRit;
        Refuse(view, messages, kNoTables);
        return wasOn;
    }
    view.m_bRit = !view.m_bRit;
    if (!view.m_bRit)
        return true;
    return CheckRitGraphs(libraries, graphs, view, messages);
}

} // namespace qelvar
