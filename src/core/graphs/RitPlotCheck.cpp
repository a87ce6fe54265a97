#include "graphs/RitPlotCheck.h"

#include "model/GraphSet.h"
#include "model/ViewState.h"
#include "util/Messages.h"
#include "wims/LibrarySet.h"
#include "wims/MaterialList.h"
#include "wims/RitTables.h"

namespace qelvar {

namespace {
bool Refuse(ViewState& view, Messages& messages, const char* text) {
    if (text)
        messages.Tell(text);
    view.m_bRit = false;
    return false;
}
} // namespace

bool CheckRitGraphs(const LibrarySet& libraries, GraphSet& graphs, ViewState& view,
                    Messages& messages) {
    bool any = false;
    for (int j = 0; j < view.m_nGraphs; ++j)
        any = any || graphs.m_graphs[static_cast<size_t>(j)].bRit;
    if (!any)
        return Refuse(view, messages, " Res. Int Table data is not available for all the graphs ");
    for (int j = 0; j < view.m_nGraphs; ++j) {
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(j)];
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
        graphs.m_ritRecords[static_cast<size_t>(j)].ppTables.clear();
        // FindNin and the table reader tell the user what went wrong; a plot without the
        // tables it is to show is not switched on.
        const int nin = FindNin(graph, messages);
        const int lib = libraries.IndexOfName(graph.szLibName);
        if (nin < 0 || lib < 0 || !ReadRitTables(libraries, lib, graphs, j, nin, messages))
            return Refuse(view, messages, nullptr);
        view.m_nRitGroup = graph.nFastGroups;
    }
    return true;
}

} // namespace qelvar
