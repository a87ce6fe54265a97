/*
 * Carries out the graph bar's requests to add, edit, reload and clear graphs in the slots of a
 * shared GraphSet. Add and Edit follow one path: the selection model is primed from a slot, the
 * host runs the dialog, the accepted texts go into the graph record, and ReadGraphData fetches the
 * numbers. The dialog writes into the working slot while it is open, so the old state has to be
 * saved beforehand or put back by the model's OnCancel. Slots below m_nGraphs are the graphs in
 * use; an Add whose read fails sets that count back.
 */
#include "core/graphs/GraphEditing.h"

#include "core/graphs/GraphLoader.h"
#include "core/graphs/GraphSelectModel.h"
#include "core/graphs/RitPlotCheck.h"
#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryReader.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitSelection.h"

namespace qelvar {

namespace {

// The chosen type has an out-scattering variant, so the scattering type is asked for.
bool OffersOutScattering(const std::string& strType) {
    // A name without a descriptor gives null and counts as a type without out-scattering.
    const ReactionDescriptor* type = FindReactionType(std::string_view(strType));
    return type && HasOutScattering(*type);
}

// Pairs BeginWait with EndWait around a library read. The destructor makes the second call, so an
// early return, such as the one in OnReloadGraph, still ends the wait.
class WaitScope {
public:
    explicit WaitScope(GraphEditHost& host) : m_host(host) { m_host.BeginWait(); }
    ~WaitScope() { m_host.EndWait(); }
    // A copy would call EndWait a second time for a single BeginWait.
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    GraphEditHost& m_host;
};

// The result is 0 if the scan stores nothing, because that is the start value.
int ScanTemp(const std::string& text) {
    int value = 0;
    ScanIntText(text, value);
    return value;
}

// The identity of a graph, to put an edited graph back when its new choice cannot be read.
struct SavedGraph {
    std::string szLibName, szLibPath, szName, szClass;
    int nReaction = 0, nTemp = 0;
    bool bRit = false, bOutScattering = false;
    RitRecord rit;
};

// Must run before the dialog opens, as the dialog changes the slot's reaction, class and RIT
// record while the user chooses. The tables are dropped from the copy because RestoreGraph keeps
// those of the live record.
SavedGraph SaveGraph(const GraphRecord& graph, const RitRecord& rit) {
    SavedGraph saved{graph.szLibName, graph.szLibPath,      graph.szName,
                     graph.szClass,   graph.nReaction,      graph.nTemp,
                     graph.bRit,      graph.bOutScattering, rit};
    saved.rit.ppTables.clear();
    return saved;
}

void RestoreGraph(const SavedGraph& saved, GraphRecord& graph, RitRecord& rit) {
    graph.szLibName = saved.szLibName;
    graph.szLibPath = saved.szLibPath;
    graph.szName = saved.szName;
    graph.szClass = saved.szClass;
    graph.nReaction = saved.nReaction;
    graph.nTemp = saved.nTemp;
    graph.bRit = saved.bRit;
    graph.bOutScattering = saved.bOutScattering;
    // Assigning saved.rit would replace the live tables by the saved empty list, so they are moved
    // out first and moved back afterwards.
    std::vector<std::vector<float>> tables = std::move(rit.ppTables);
    rit = saved.rit;
    rit.ppTables = std::move(tables);
}

} // namespace

GraphEditing::GraphEditing(GraphSet& graphs, const LibrarySet& libraries, ViewState& view,
                           Messages& messages, GraphSelectModel& select,
                           ScatteringChoice& scattering, GraphEditHost& host)
    : m_graphs(graphs), m_libraries(libraries), m_view(view), m_messages(messages),
      m_select(select), m_scattering(scattering), m_host(host) {}

// The slot is used as an index without a test here; OnReloadGraph checks its range before the
// call.
int GraphEditing::LibraryIndexOf(int slot) {
    const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
    const int index = m_libraries.IndexOfName(graph.szLibName);
    if (index < 0)
        m_messages.Tell("The library " + graph.szLibName + " is not open");
    return index;
}

void GraphEditing::OnResetRatio() {
    m_view.m_bRatio = false;
}

// Builds the new graph in the first free slot, n, from the graph in slot `model`. With two graphs
// in use n is 2, the caption says "Graph No. 3" and the count becomes 3 once the read has
// succeeded.
void GraphEditing::OnAddGraph(int model) {
    const int n = m_view.m_nGraphs;
    if (n >= kMaxGraphs || model < 0 || model >= n)
        return; // the bar refuses these before it asks
    GraphRecord& source = m_graphs.m_graphs[static_cast<size_t>(model)];
    GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(n)];
    RitRecord& rit = m_graphs.m_ritRecords[static_cast<size_t>(n)];

    m_select.m_strLibrary = source.szLibName;
    m_select.m_strNin = CFormat("%d", FindNin(source, m_messages));
    m_select.m_strNuclide = source.szName;
    m_select.m_strTemp = CFormat("%d", source.nTemp);
    m_select.m_strType = ReactionTypeName(source.nReaction);
    // The dialog model works on slot n itself and takes its library path, class and reaction from
    // there, so these must be in the slot before RunSelectDialog.
    graph.szLibName = source.szLibName;
    graph.szLibPath = source.szLibPath;
    graph.szName = source.szName;
    graph.szClass = source.szClass; // the dialog opens on the model's nuclide, class included
    graph.nTemp = source.nTemp;
    graph.nReaction = source.nReaction;

    m_select.m_nLibraries = m_libraries.Count();
    m_select.m_nSlot = n;
    m_select.m_bRitTable = source.bRit;
    if (source.bRit) {
        // The model graph's chosen points come along as the dialog's starting choice; its tables
        // belong to its own nuclide and are not copied.
        rit = m_graphs.m_ritRecords[static_cast<size_t>(model)];
        rit.ppTables.clear();
    }
    m_select.m_strCaption = CFormat("Adding Graph No. %d", n + 1);
    if (!m_host.RunSelectDialog()) {
        // The count has not been raised yet, so slot n stays unused after a cancel.
        m_select.OnCancel();
        return;
    }

    bool bOut = false;
    if (OffersOutScattering(m_select.m_strType)) {
        // The flags keep their values whichever button closes the scattering dialog. They are
        // therefore preset to total, and out-scattering needs both OK and m_bOut.
        m_scattering.m_bOut = false;
        m_scattering.m_bTotal = true;
        bOut = m_host.RunScatteringDialog() && m_scattering.m_bOut;
    }
    // The index is looked up after the dialog, since the user may have chosen a different library
    // there.
    const int lib = m_libraries.IndexOfName(m_select.m_strLibrary);
    if (lib < 0) {
        m_messages.Tell("The library " + m_select.m_strLibrary + " is not open");
        return;
    }
    // Raised before the read and set back to n below if the read does not end in kLoaded.
    m_view.m_nGraphs = n + 1;
    graph.szLibName = m_select.m_strLibrary;
    graph.szName = m_select.m_strNuclide;
    graph.nReaction = ReactionTypeFromName(m_select.m_strType);
    graph.bOutScattering = bOut;
    graph.nTemp = ScanTemp(m_select.m_strTemp);
    graph.szLibPath = m_libraries.Path(lib);
    graph.bRit = m_select.m_bRitTable;
    int nin = -1;
    ScanIntText(m_select.m_strNin, nin);
    if (graph.bRit)
        StoreRitChoice(rit, graph.nReaction, {m_select.m_fAbsSigma, m_select.m_fAbsTemp},
                       {m_select.m_fFisSigma, m_select.m_fFisTemp}, false);

    ReadStatus status;
    {
        // The block ends the wait before the not-fissile message is shown and before CheckRitPlot
        // starts a wait of its own.
        WaitScope wait(m_host);
        status = ReadGraphData(m_libraries, lib, m_graphs, n, nin, graph.nTemp, m_messages);
        if (status != ReadStatus::kFailed)
            FixSymbolByName(graph, m_messages);
    }
    if (status != ReadStatus::kLoaded) {
        // The slot is dropped before anything looks at the set: the table plot's check must
        // not judge a graph that is not added.
        m_view.m_nGraphs = n;
        if (status == ReadStatus::kNotFissile)
            TellNotFissile(m_select.m_strNuclide, m_messages);
        return;
    }
    // The check comes before the repaint because it can switch the table plot off, and the view
    // must be drawn in its final mode.
    if (m_view.m_bRit)
        CheckRitPlot();
    m_host.Repaint();
    m_host.PostGraphAdded(m_view.m_nGraphs);
}

// Changes slot e in place. If the new choice cannot be read, the graph falls back in two steps:
// first the new nuclide with the old type, if the nuclide was not fissile, then the complete old
// choice from `before`.
void GraphEditing::OnEditGraph(int e) {
    if (e < 0 || e >= m_view.m_nGraphs)
        return;
    GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(e)];
    RitRecord& rit = m_graphs.m_ritRecords[static_cast<size_t>(e)];
    const SavedGraph before = SaveGraph(graph, rit);

    m_select.m_strLibrary = graph.szLibName;
    m_select.m_strNin = CFormat("%d", FindNin(graph, m_messages));
    m_select.m_strNuclide = graph.szName;
    m_select.m_strTemp = CFormat("%d", graph.nTemp);
    m_select.m_strType = ReactionTypeName(graph.nReaction);
    // Kept apart because the dialog writes a newly picked type straight into graph.nReaction;
    // comparing with the slot afterwards would find no change.
    const int oldType = graph.nReaction;
    const bool oldRit = graph.bRit;
    const RitPoint oldAbs{rit.fAbsSigma, rit.fAbsTemp};
    const RitPoint oldFis{rit.fFisSigma, rit.fFisTemp};

    m_select.m_nLibraries = m_libraries.Count();
    m_select.m_nSlot = e;
    m_select.m_bRitTable = graph.bRit;
    m_select.m_strCaption = CFormat("Editing Graph No. %d", e + 1);
    if (!m_host.RunSelectDialog()) {
        m_select.OnCancel(); // a cancelled edit leaves the graph exactly as it was
        return;
    }

    // The dialog leaves the slot's library name, nuclide name and temperature alone, so these can
    // be compared with the slot directly.
    bool changed = m_select.m_strLibrary != graph.szLibName ||
                   m_select.m_strNuclide != graph.szName ||
                   ReactionTypeFromName(m_select.m_strType) != oldType ||
                   m_select.m_strTemp != CFormat("%d", graph.nTemp);
    graph.bRit = m_select.m_bRitTable;
    changed = changed || graph.bRit != oldRit;
    // graph.nReaction already holds the type picked in the dialog, so the table is the one of the
    // new type. A difference in the point of the other table does not count as a change.
    if (graph.bRit) {
        // The chosen point of the table the graph's description shows.
        const RitTable table =
            DescribedRitTable(DescribeReaction(graph.nReaction), DescriptionStyle::kReference);
        if (table == RitTable::kAbsorption) {
            rit.fAbsTemp = m_select.m_fAbsTemp;
            rit.fAbsSigma = m_select.m_fAbsSigma;
            changed = changed || rit.fAbsTemp != oldAbs.fTemp || rit.fAbsSigma != oldAbs.fSigma;
        } else if (table == RitTable::kFission) {
            rit.fFisTemp = m_select.m_fFisTemp;
            rit.fFisSigma = m_select.m_fFisSigma;
            changed = changed || rit.fFisTemp != oldFis.fTemp || rit.fFisSigma != oldFis.fSigma;
        }
    }
    // The present kind of scattering is offered as the preset, and the flag is taken over on OK
    // alone, so a cancelled scattering dialog changes nothing.
    bool scatteringChanged = false;
    if (OffersOutScattering(m_select.m_strType) &&
        m_messages.Show("Do you Like to Change Type of scattering", "Scattering Type Confirmation",
                        MessageIcon::kNone, MessageButtons::kYesNo) == MessageAnswer::kYes) {
        const bool wasOut = graph.bOutScattering;
        m_scattering.m_bOut = wasOut;
        m_scattering.m_bTotal = !wasOut;
        if (m_host.RunScatteringDialog())
            graph.bOutScattering = m_scattering.m_bOut;
        scatteringChanged = graph.bOutScattering != wasOut;
    }
    // An OK without a change costs no library read and no repaint.
    if (!changed && !scatteringChanged)
        return;

    const int lib = m_libraries.IndexOfName(m_select.m_strLibrary);
    if (lib < 0) {
        m_messages.Tell("The library " + m_select.m_strLibrary + " is not open");
        // The arrays have not been released yet, so putting back the identity is enough and no
        // read is needed.
        RestoreGraph(before, graph, rit);
        return;
    }
    // From here on the graph has no data until a read succeeds, which is why each failure below
    // leads to another read.
    graph.ReleaseArrays();
    graph.szLibName = m_select.m_strLibrary;
    graph.szName = m_select.m_strNuclide;
    graph.nTemp = ScanTemp(m_select.m_strTemp);
    graph.nReaction = ReactionTypeFromName(m_select.m_strType);
    graph.szLibPath = m_libraries.Path(lib);
    // Runs after nReaction has received the new type, because the choice is stored for that type.
    if (m_select.m_bRitTable)
        StoreRitChoice(rit, graph.nReaction, {m_select.m_fAbsSigma, m_select.m_fAbsTemp},
                       {m_select.m_fFisSigma, m_select.m_fFisTemp}, true);

    ReadStatus status;
    {
        WaitScope wait(m_host);
        // The NIN is looked up from the slot, so the new library and nuclide name must already be
        // in it.
        status = ReadGraphData(m_libraries, lib, m_graphs, e, FindNin(graph, m_messages),
                               graph.nTemp, m_messages);
    }
    if (m_view.m_bRit && status == ReadStatus::kLoaded)
        CheckRitPlot();
    if (status == ReadStatus::kLoaded) {
        m_host.Repaint();
        return;
    }
    // An edit from Absorption to Fission on a nuclide without fission data ends here as that
    // nuclide with Absorption, provided the second read succeeds.
    if (status == ReadStatus::kNotFissile) {
        TellNotFissile(graph.szName, m_messages);
        graph.nReaction = oldType;
        WaitScope wait(m_host);
        status = ReadGraphData(m_libraries, lib, m_graphs, e, FindNin(graph, m_messages),
                               graph.nTemp, m_messages);
    }
    if (status != ReadStatus::kLoaded) {
        // Neither the new choice nor the new nuclide with the old type can be read: the graph
        // in use must not stay without data, so it goes back to what it showed.
        m_messages.Tell(CFormat("Graph %d keeps its previous nuclide ", e + 1) + before.szName +
                        " and type " + ReactionTypeName(before.nReaction));
        // The identity goes back before the lookups below, which take the library name, NIN and
        // temperature from the slot.
        RestoreGraph(before, graph, rit);
        WaitScope wait(m_host);
        const int oldLib = m_libraries.IndexOfName(graph.szLibName);
        ReadGraphData(m_libraries, oldLib, m_graphs, e, FindNin(graph, m_messages), graph.nTemp,
                      m_messages);
    }
    // Reached after a fallback: the graph may now differ from what the plot was last checked with,
    // even though the requested edit failed.
    if (m_view.m_bRit)
        CheckRitPlot();
    m_host.Repaint();
}

// Starts its own wait, so Add and Edit let theirs end before they call it.
void GraphEditing::CheckRitPlot() {
    WaitScope wait(m_host);
    CheckRitGraphs(m_libraries, m_graphs, m_view, m_messages);
}

// The range test uses kMaxGraphs and not the count, so a slot beyond the graphs in use can be read
// as well. The read status is not passed on, and the caller has to repaint.
void GraphEditing::OnReloadGraph(int slot) {
    if (slot < 0 || slot >= kMaxGraphs)
        return;
    WaitScope wait(m_host);
    const int lib = LibraryIndexOf(slot);
    if (lib < 0)
        return;
    GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
    ReadGraphData(m_libraries, lib, m_graphs, slot, FindNin(graph, m_messages), graph.nTemp,
                  m_messages);
}

// Stores the number as given. It must lie between 0 and kMaxGraphs, because other methods here use
// it as a bound for slot indexes.
void GraphEditing::OnSetGraphCount(int nGraphs) {
    m_view.m_nGraphs = nGraphs;
    m_host.Repaint();
}

bool GraphEditing::CanClearAll() const {
    return m_view.m_nGraphs > 1;
}

// Slot 0 stays as it is, pen included. With three graphs in use, slots 1 and 2 lose their arrays
// and choices.
void GraphEditing::OnClearAll() {
    if (!CanClearAll())
        return;
    const int n = m_view.m_nGraphs;
    for (int slot = 1; slot < n; ++slot)
        m_graphs.m_graphs[static_cast<size_t>(slot)].ReleaseArrays();
    // Pens are reset in the unused slots too, so a graph added later starts with the default
    // colour of its slot.
    for (int slot = 1; slot < kMaxGraphs; ++slot)
        m_graphs.m_graphs[static_cast<size_t>(slot)].logPen =
            LogPen{kPenSolid, 1, DefaultSlotColor(slot)};
    for (int slot = 1; slot < n; ++slot) {
        GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
        graph.nReaction = 0;
        graph.nTemp = 0;
        graph.bRit = false;
        graph.bSymbols = false;
        graph.nTemps = 0;
        graph.nTempList.fill(0);
    }
    // Lowered after the loops, which work from the old count held in n.
    m_view.m_nGraphs = 1;
    m_view.m_bRatio = false;
    // The bar is told just while it is shown; the repaint is needed in both cases.
    if (m_view.m_bGraphBar)
        m_host.PostGraphsCleared();
    m_host.Repaint();
}

} // namespace qelvar
