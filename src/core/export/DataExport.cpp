#include "core/export/DataExport.h"

#include "core/export/RitExport.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"

namespace qelvar {

namespace {

constexpr const char* kHeaderStart = "Group No. HighEnergy     LowEnergy      ";

const char* ColumnTitles(const GraphRecord& graph) {
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    return HasOutScattering(type) && graph.bOutScattering ? type.outDatTitles : type.datTitles;
}

void AppendRow(std::string& out, const GraphRecord& graph, int j) {
    const size_t at = static_cast<size_t>(j);
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    CAppend(out, "%9d %13.6e %13.6e", j, static_cast<double>(graph.pEnergyBounds[at]),
            static_cast<double>(graph.pEnergyBounds[at + 1]));
    for (int c = 0; c < type.nDatColumns; ++c) {
        const double value = GetQuantity(graph, type.datColumns[c], j);
        if (type.datPlainLast && c + 1 == type.nDatColumns)
            CAppend(out, " %f", value);
        else
            CAppend(out, " %13.6e", value);
    }
    out += "\n";
}

} // namespace

std::string ReactionAbbreviation(const GraphRecord& graph) {
    return ReactionText(graph, DescriptionStyle::kSaveDialog);
}

std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit) {
    return FormatGraphDescription(graph, rit, DescriptionStyle::kSaveDialog);
}

std::string FormatGraphSection(const GraphRecord& graph) {
    std::string out = CFormat("%s %s %s %d \n", graph.szLibName.c_str(), graph.szName.c_str(),
                              ReactionTypeName(graph.nReaction).c_str(), graph.nTemp);
    out += kHeaderStart;
    out += ColumnTitles(graph);
    if (!graph.IsLoaded())
        return out;
    for (int j = 0; j < graph.Groups(); ++j)
        AppendRow(out, graph, j);
    return out;
}

std::string FormatDataFile(const GraphSet& set, const ViewState& view,
                           const std::array<bool, kMaxGraphs>& checks) {
    std::string out;
    for (int i = 0; i < kMaxGraphs && i < view.m_nGraphs; ++i) {
        if (!checks[static_cast<size_t>(i)])
            continue;
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(i)];
        if (view.m_bRit)
            out += WriteRitSection(graph, set.m_ritRecords[static_cast<size_t>(i)],
                                   view.m_bRitVsSigma);
        out += FormatGraphSection(graph);
    }
    return out;
}

} // namespace qelvar
