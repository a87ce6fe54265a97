#include "core/wims/Startup.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryReader.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/ScanCursor.h"

namespace qelvar {

StartupResult RunStartupSequence(bool bWelcomeQuit, FileChooser& chooser, Messages& messages,
                                 LibrarySet& libraries, GraphSet& graphs, ViewState& view) {
    StartupResult result;
    if (bWelcomeQuit)
        return result;
    result.strDocumentTitle = kDocumentTitle;
    view.m_nGraphs = 0;
    view.m_nSymbolStep = graphs.m_nSymbolStep;

    std::vector<std::string> paths;
    if (!chooser.ChooseLibraries(paths)) {
        messages.Tell(" WIMS-D Library is not Selected ");
        return result;
    }
    view.m_nGraphs = 1;
    if (libraries.AcceptStartupSelection(paths, messages) == 0) {
        messages.Tell(" WIMS-D Library is not Selected ");
        messages.Tell(
            "Note:- Material List Files and Library Files should be in same subdirectory");
        view.m_nGraphs = 0;
        return result;
    }

    GraphRecord& graph = graphs.m_graphs[0];
    graph.szLibPath = libraries.Path(0);
    graph.szLibName = libraries.Name(0);
    graph.nReaction = ReactionCode(ReactionType::kTotal);
    graph.bRit = false;
    ScanCursor cursor;
    std::string error;
    int count = 0;
    NuclideEntry first;
    // A list that cannot be opened gets the message that names the library; a damaged one is
    // told with its file and line.
    bool bRead = cursor.Open(MaterialListPath(graph.szLibPath), error);
    if (!bRead) {
        messages.Tell(" Material List file is not found for " + graph.szLibName + " ");
    } else {
        const int status = cursor.ReadInt(count);
        if (status == ScanCursor::kNoMatch)
            error = cursor.Describe("the number of rows");
        bRead =
            status == ScanCursor::kOk && ReadMaterialRow(cursor, first, error) == ScanCursor::kOk;
        if (!bRead)
            messages.Tell(error.empty() ? "Material List file is not found" : error);
    }
    if (!bRead) {
        view.m_nGraphs = 0;
        return result;
    }
    cursor.Close();
    graph.szName = first.szName;
    graph.szSymbol = first.szSymbol;
    graph.szClass = first.szClass;
    if (ReadGraphData(libraries, 0, graphs, 0, first.nNin, -1, messages) != ReadStatus::kLoaded) {
        view.m_nGraphs = 0;
        return result;
    }
    view.m_nEnergyRange = 0;
    result.bRun = true;
    return result;
}

} // namespace qelvar
