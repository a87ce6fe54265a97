#include "export/DataExport.h"

#include "export/RitExport.h"
#include "graphs/GraphValues.h"
#include "model/GraphSet.h"
#include "model/ReactionType.h"
#include "model/RitChoice.h"
#include "model/ViewState.h"
#include "util/CFormat.h"
#include "util/Truncate.h"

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

std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit) {
    std::string text =
        graph.szLibName + "," + graph.szName + "," + ReactionAbbreviation(graph) + ",";
    const int type = graph.nReaction;
    if (!graph.bRit || type == kScattering || type == kTransport)
        return text + CFormat("%d", graph.nTemp);
    const bool absorptionTable = UsesAbsRitChoice(type);
    const float sigma = absorptionTable ? rit.fAbsSigma : rit.fFisSigma;
    const float temp = absorptionTable ? rit.fAbsTemp : rit.fFisTemp;
    return text + CFormat("(RIT:- Bkg. Sig=%g barn, T=%d", static_cast<double>(sigma),
                          TruncatedKelvin(temp));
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
