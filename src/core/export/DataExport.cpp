#include "core/export/DataExport.h"

#include "core/export/RitExport.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Truncate.h"

namespace qelvar {

namespace {

constexpr const char* kHeaderStart = "Group No. HighEnergy     LowEnergy      ";

const char* ColumnTitles(const GraphRecord& graph) {
    switch (graph.nReaction) {
    case kTotal:
        return "Absorption      Scattering      Total\n";
    case kScattering:
        return graph.bOutScattering ? "Out Scattering\n" : "Scattering\n";
    case kAbsorption:
        return "Absorption\n";
    case kTransport:
        return "Transport\n";
    case kFission:
        return "Fission\n";
    case kAbsFis:
        return "Absorption     Fission     Abs-Fisn\n";
    case kNuFission:
        return "NuFission\n";
    case kEta:
        return "NuFission      Absorption     Eta\n";
    case kNubar:
        return "NuFission      Fission     Nubar\n";
    default:
        return "\n";
    }
}

void AppendRow(std::string& out, const GraphRecord& graph, int j) {
    const size_t at = static_cast<size_t>(j);
    const double high = graph.pEnergyBounds[at];
    const double low = graph.pEnergyBounds[at + 1];
    switch (graph.nReaction) {
    case kTotal: {
        const float absorption = graph.pAbsorption[at];
        const float scattering = GetScatteringSum(graph, j);
        CAppend(out, "%9d %13.6e %13.6e %13.6e %13.6e %13.6e\n", j, high, low,
                static_cast<double>(absorption), static_cast<double>(scattering),
                static_cast<double>(absorption + scattering));
        break;
    }
    case kAbsFis:
        CAppend(out, "%9d %13.6e %13.6e %13.6e %13.6e %13.6e\n", j, high, low,
                static_cast<double>(graph.pAbsorption[at]), static_cast<double>(graph.pFission[at]),
                static_cast<double>(graph.pAbsorption[at] - graph.pFission[at]));
        break;
    case kEta:
        CAppend(out, "%9d %13.6e %13.6e %13.6e %13.6e %f\n", j, high, low,
                static_cast<double>(graph.pNuFission[at]),
                static_cast<double>(graph.pAbsorption[at]), static_cast<double>(GetEta(graph, j)));
        break;
    case kNubar:
        CAppend(out, "%9d %13.6e %13.6e %13.6e %13.6e %f\n", j, high, low,
                static_cast<double>(graph.pNuFission[at]), static_cast<double>(graph.pFission[at]),
                static_cast<double>(GetNubar(graph, j)));
        break;
    default:
        CAppend(out, "%9d %13.6e %13.6e %13.6e\n", j, high, low,
                static_cast<double>(GetGroupValue(graph, j)));
        break;
    }
}

} // namespace

std::string ReactionAbbreviation(const GraphRecord& graph) {
    static constexpr const char* kAbbreviations[] = {"Total",   "Scat",  "Abs", "Trans", "Fis",
                                                     "Abs_Fis", "NuFis", "Eta", "Nubar"};
    if (graph.nReaction == kScattering && graph.bOutScattering)
        return "Out Scat";
    if (graph.nReaction < 0 || graph.nReaction >= kReactionTypeCount)
        return {};
    return kAbbreviations[graph.nReaction];
}

namespace {

// The tables whose chosen points replaced the resonance groups of a graph read with tables.
struct RitTablesUsed {
    bool bAbs = false;
    bool bFis = false;
};

RitTablesUsed TablesUsed(const GraphRecord& graph, const RitRecord& rit) {
    const int type = graph.nReaction;
    if (!graph.bRit || type == kScattering || type == kTransport)
        return {};
    return {UsesAbsRitChoice(type),
            type == kNubar || UsesFisRitChoice(type, rit.nFissionFlag, true)};
}

// "Bkg. Sig=50 barn, T=293", and ", outside the table" when the point lies beyond the table's
// temperatures or background cross sections (its values then are extrapolated).
std::string PointText(const RitRecord& rit, const RitTableFields& table) {
    return CFormat("Bkg. Sig=%g barn, T=%d", static_cast<double>(rit.*table.fSigma),
                   TruncatedKelvin(rit.*table.fTemp)) +
           (RitPointOutsideTable(rit, table) ? ", outside the table" : "");
}

} // namespace

std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit) {
    std::string text =
        graph.szLibName + "," + graph.szName + "," + ReactionAbbreviation(graph) + ",";
    const RitTablesUsed used = TablesUsed(graph, rit);
    if (!used.bAbs && !used.bFis)
        return text + CFormat("%d", graph.nTemp);
    std::string point = "(RIT:- " + PointText(rit, used.bAbs ? kAbsTableFields : kFisTableFields);
    // The other table of a type that uses both is named only when its point is extrapolated.
    if (used.bAbs && used.bFis && RitPointOutsideTable(rit, kFisTableFields))
        point += "; fission " + PointText(rit, kFisTableFields);
    return text + point;
}

std::string GraphDescriptionLine(const GraphRecord& graph, const RitRecord* rit) {
    std::string line = CFormat("%s %s %s %d", graph.szLibName.c_str(), graph.szName.c_str(),
                               ReactionTypeName(graph.nReaction).c_str(), graph.nTemp);
    const RitTablesUsed used = rit ? TablesUsed(graph, *rit) : RitTablesUsed{};
    if (used.bAbs || used.bFis) {
        line += " (RIT:- " + PointText(*rit, used.bAbs ? kAbsTableFields : kFisTableFields);
        if (used.bAbs && used.bFis)
            line += "; fission " + PointText(*rit, kFisTableFields);
        line += ")";
    }
    return line + " \n";
}

std::string FormatGraphSection(const GraphRecord& graph, const RitRecord* rit) {
    std::string out = GraphDescriptionLine(graph, rit);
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
        out += FormatGraphSection(graph, &set.m_ritRecords[static_cast<size_t>(i)]);
    }
    return out;
}

} // namespace qelvar
