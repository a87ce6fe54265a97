#include "core/graphs/GraphBarModel.h"

#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/util/Truncate.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/ScanCursor.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace qelvar {

namespace {

// What moves with a graph when a graph before it is removed.
struct GraphIdentity {
    int nReaction = 0, nTemp = 0;
    std::string szLibName, szLibPath, szName, szClass;
    bool bRit = false, bOutScattering = false;
    RitRecord rit;
};

class WaitScope {
public:
    explicit WaitScope(GraphBarView& view) : m_view(view) { m_view.BeginWait(); }
    ~WaitScope() { m_view.EndWait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    GraphBarView& m_view;
};

} // namespace

void RemoveGraphSlot(GraphSet& graphs, int nGraphs, int removed) {
    if (nGraphs < 1 || nGraphs > kMaxGraphs || removed < 0 || removed >= nGraphs)
        return;
    std::vector<GraphIdentity> kept;
    for (int i = 0; i < nGraphs; ++i) {
        GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(i)];
        RitRecord& rit = graphs.m_ritRecords[static_cast<size_t>(i)];
        graph.ReleaseArrays();
        if (i == removed) {
            rit.ppTables.clear();
            continue;
        }
        kept.push_back({graph.nReaction, graph.nTemp, graph.szLibName, graph.szLibPath,
                        graph.szName, graph.szClass, graph.bRit, graph.bOutScattering,
                        std::move(rit)});
        rit.ppTables.clear();
    }
    for (size_t k = 0; k < kept.size(); ++k) {
        GraphRecord& graph = graphs.m_graphs[k];
        GraphIdentity& moved = kept[k];
        graph.nReaction = moved.nReaction;
        graph.nTemp = moved.nTemp;
        graph.szLibName = std::move(moved.szLibName);
        graph.szLibPath = std::move(moved.szLibPath);
        graph.szName = std::move(moved.szName);
        graph.szClass = std::move(moved.szClass);
        graph.bRit = moved.bRit;
        graph.bOutScattering = moved.bOutScattering;
        graphs.m_ritRecords[k] = std::move(moved.rit);
    }
    // The position freed at the end keeps its old identity but refers to no tables.
    graphs.m_ritRecords[static_cast<size_t>(nGraphs - 1)].ppTables.clear();
}

GraphBarModel::GraphBarModel(GraphSet& graphs, Messages& messages, GraphBarView& view)
    : m_graphs(graphs), m_messages(messages), m_view(view) {}

void GraphBarModel::SetSpin(int nMax, int position) {
    m_nSpinMin = 1;
    m_nSpinMax = nMax < 1 ? 1 : nMax;
    m_nSpinPos = position;
}

void GraphBarModel::OnInitDialog() {
    SetSpin(m_nGraphs, 1);
    m_nGraph = 1;
    m_strNumber = "1";
    if (m_nGraphs >= 1)
        Describe(0, true);
}

void GraphBarModel::OnClosed() {
    m_nGraph = 1;
}

int GraphBarModel::LookupBarNin(int slot) {
    WaitScope wait(m_view);
    const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
    ScanCursor cursor;
    std::string error;
    if (!cursor.Open(MaterialListPath(graph.szLibPath), error))
        return -1;
    int count = 0;
    if (cursor.ReadInt(count) != ScanCursor::kOk)
        return -1;
    int nin = -1;
    NuclideEntry row;
    for (int i = 0; i < count; ++i) {
        if (ReadMaterialRow(cursor, row, error) != ScanCursor::kOk)
            break;
        nin = row.nNin;
        if (row.szName == graph.szName)
            break;
    }
    return nin;
}

void GraphBarModel::Describe(int slot, bool bTableTempAsFloat) {
    const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(slot)];
    const RitRecord& rit = m_graphs.m_ritRecords[static_cast<size_t>(slot)];
    m_strLibrary = graph.szLibName;
    m_strNuclide = graph.szName;
    const int nin = LookupBarNin(slot);
    m_strNin = nin < 0 ? std::string() : CFormat("%d", nin);

    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    m_strType = HasOutScattering(type) && graph.bOutScattering ? type.outName : type.name;
    if (graph.szClass.rfind('D', 0) == 0)
        m_strType = graph.szSymbol;

    const auto tableTemp = [&](float kelvin) {
        return bTableTempAsFloat ? CFormat("%f", static_cast<double>(kelvin))
                                 : CFormat("%d", TruncatedKelvin(kelvin));
    };
    // The kind as shown: an out-scattering graph or a class-D entry's symbol names none.
    const ReactionDescriptor* shown = FindReactionType(std::string_view(m_strType));
    const RitTable table =
        shown ? DescribedRitTable(*shown, DescriptionStyle::kReference) : RitTable::kNone;
    const bool absTable = table == RitTable::kAbsorption;
    const bool fisTable = table == RitTable::kFission;
    if (graph.bRit && (absTable || fisTable)) {
        m_strType += "(RIT)";
        m_strTemp = tableTemp(absTable ? rit.fAbsTemp : rit.fFisTemp);
        m_fBkgSigma = absTable ? rit.fAbsSigma : rit.fFisSigma;
        m_bBkgSigmaShown = true;
    } else {
        m_strTemp = CFormat("%d", graph.nTemp);
        m_bBkgSigmaShown = false;
    }
    m_strBkgSigma = CFormat("%g", static_cast<double>(m_fBkgSigma));
}

void GraphBarModel::ShowGraph(int slot) {
    if (slot < 0 || slot >= kMaxGraphs)
        return;
    Describe(slot, false);
    m_nGraph = slot + 1;
    m_strNumber = CFormat("%d", m_nGraph);
    m_nSpinPos = m_nGraph;
}

void GraphBarModel::OnSpin(int position) {
    if (position < 1 || position > m_nGraphs)
        return;
    ShowGraph(position - 1);
}

void GraphBarModel::OnNumberEdited(const std::string& text) {
    m_strNumber = text;
    long value = 0;
    if (!ParseNumber(text, value) || value < 1 || value > m_nGraphs)
        return;
    ShowGraph(static_cast<int>(value) - 1);
    m_strNumber = text; // as typed
}

void GraphBarModel::OnGraphAdded(int nGraphs) {
    m_nGraphs = nGraphs;
    SetSpin(nGraphs, nGraphs);
    ShowGraph(nGraphs - 1);
}

void GraphBarModel::OnGraphsCleared() {
    m_nGraphs = 1;
    SetSpin(1, 1);
    ShowGraph(0);
}

bool GraphBarModel::ParseNumber(const std::string& text, long& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtol(start, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end != start && *end == '\0' && errno != ERANGE;
}

bool GraphBarModel::TakeNumber() {
    long value = 0;
    if (!ParseNumber(m_strNumber, value)) {
        m_messages.Tell("Please enter an integer.");
        return false;
    }
    // Only graphs in use can be added from, edited or removed.
    if (value < 1 || value > m_nGraphs) {
        m_messages.Tell(CFormat("Please enter an integer between 1 and %d.", m_nGraphs));
        return false;
    }
    m_nGraph = static_cast<int>(value);
    return true;
}

void GraphBarModel::OnAdd() {
    m_view.SendResetRatio();
    if (m_nGraphs >= kMaxGraphs) {
        m_messages.Tell("This program can display only 8 graphs");
        return;
    }
    if (!TakeNumber())
        return;
    m_view.SendAddGraph(m_nGraph - 1);
}

void GraphBarModel::OnEdit() {
    m_view.SendResetRatio();
    if (!TakeNumber())
        return;
    const int edited = m_nGraph - 1;
    m_view.SendEditGraph(edited);
    Describe(edited, false);
}

void GraphBarModel::OnRemove() {
    m_view.SendResetRatio();
    if (!TakeNumber())
        return;
    const int removed = m_nGraph - 1;
    if (m_nGraphs == 1) {
        m_messages.Tell(" Only One graph exist. Instead of removing You Can edit this graph");
        return;
    }
    RemoveGraphSlot(m_graphs, m_nGraphs, removed);
    --m_nGraphs;
    for (int k = 0; k < m_nGraphs; ++k)
        m_view.PostReloadGraph(k);
    m_view.SendSetGraphCount(m_nGraphs);
    const int shown = removed > 0 ? removed - 1 : 0;
    ShowGraph(shown);
    SetSpin(m_nGraphs, shown + 1);
}

} // namespace qelvar
