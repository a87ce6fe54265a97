/*
 * Writes the .dat text of the chosen graphs. FormatDataFile walks the slots and, for each ticked
 * one, joins an optional resonance integral section and the graph's own section: a description
 * line, the column titles and the group rows. Titles and row columns both come from the reaction
 * type's descriptor, so the two must be changed together. The descriptions for the save dialog
 * come from the shared description code in one style.
 */
#include "core/export/DataExport.h"

#include "core/export/RitExport.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Truncate.h"

namespace qelvar {

namespace {

// Neither this text nor FormatGraphSection adds a line end after the titles that follow it, so the
// titles have to bring their own.
constexpr const char* kHeaderStart = "Group No. HighEnergy     LowEnergy      ";

// The outgoing titles need both a type that has out-scattering and a graph that asks for it; the
// flag alone changes nothing.
const char* ColumnTitles(const GraphRecord& graph) {
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    return HasOutScattering(type) && graph.bOutScattering ? type.outDatTitles : type.datTitles;
}

// Reads boundaries j and j + 1, so j must be below the number of groups.
void AppendRow(std::string& out, const GraphRecord& graph, int j) {
    const size_t at = static_cast<size_t>(j);
    const ReactionDescriptor& type = DescribeReaction(graph.nReaction);
    CAppend(out, "%9d %13.6e %13.6e", j, static_cast<double>(graph.pEnergyBounds[at]),
            static_cast<double>(graph.pEnergyBounds[at + 1]));
    for (int c = 0; c < type.nDatColumns; ++c) {
        const double value = GetQuantity(graph, type.datColumns[c], j);
        // Some types print their last column as a plain decimal: 2.5 appears as 2.500000 there and
        // as 2.500000e+00 in the other columns.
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

namespace {

// The tables whose chosen points replaced the resonance groups of a graph read with tables.
struct RitTablesUsed {
    bool bAbs = false;
    bool bFis = false;
};

// Neither table counts for a graph read without tables, nor for scattering and transport. Nubar
// counts as using the fission table without a look at the record's fission flag; the other types
// leave that to UsesFisRitChoice.
RitTablesUsed TablesUsed(const GraphRecord& graph, const RitRecord& rit) {
    const ReactionType type = DescribeReaction(graph.nReaction).type;
    if (!graph.bRit || type == ReactionType::kScattering || type == ReactionType::kTransport)
        return {};
    return {UsesAbsRitChoice(graph.nReaction),
            type == ReactionType::kNubar ||
                UsesFisRitChoice(graph.nReaction, rit.nFissionFlag, true)};
}

} // namespace

std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit) {
    return FormatGraphDescription(graph, rit, DescriptionStyle::kSaveDialog);
}

std::string GraphDescriptionLine(const GraphRecord& graph, const RitRecord* rit) {
    std::string line = CFormat("%s %s %s %d", graph.szLibName.c_str(), graph.szName.c_str(),
                               ReactionTypeName(graph.nReaction).c_str(), graph.nTemp);
    // A null record means that the caller has no table choice to show, and the line then ends
    // after the temperature.
    const RitTablesUsed used = rit ? TablesUsed(graph, *rit) : RitTablesUsed{};
    if (used.bAbs || used.bFis) {
        // With both tables in use the absorption point comes first and the fission point follows
        // after a semicolon. With one in use its point stands alone, without saying which table it
        // is from.
        line += " (RIT:- " + RitPointText(*rit, used.bAbs ? kAbsTableFields : kFisTableFields);
        if (used.bAbs && used.bFis)
            line += "; fission " + RitPointText(*rit, kFisTableFields);
        line += ")";
    }
    return line + " \n";
}

std::string FormatGraphSection(const GraphRecord& graph, const RitRecord* rit) {
    std::string out = GraphDescriptionLine(graph, rit);
    out += kHeaderStart;
    out += ColumnTitles(graph);
    // An empty slot still yields its description and titles, just no rows.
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
        // Only the tick decides here: a ticked graph that is not loaded still gets its section,
        // whereas the CSV table leaves it out.
        if (!checks[static_cast<size_t>(i)])
            continue;
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(i)];
        if (view.m_bRit)
            out += WriteRitSection(graph, set.m_ritRecords[static_cast<size_t>(i)],
                                   view.m_bRitVsSigma);
        out += FormatGraphSection(graph, &set.m_ritRecords[static_cast<size_t>(i)]);
    }
    return out;
}

} // namespace qelvar
