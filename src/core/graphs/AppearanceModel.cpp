#include "core/graphs/AppearanceModel.h"

#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/util/Truncate.h"

#include <cerrno>
#include <cstdlib>

namespace qelvar {

std::string DescribeGraph(const GraphSet& graphs, int slot) {
    const auto at = static_cast<size_t>(slot);
    return FormatGraphDescription(graphs.m_graphs[at], graphs.m_ritRecords[at],
                                  DescriptionStyle::kAppearance);
}

AppearanceModel::AppearanceModel(AppearanceView& view) : m_view(view) {}

void AppearanceModel::OnInitDialog() {
    m_strSymbolStep = CFormat("%d", m_nSymbolStep);
}

bool AppearanceModel::OnChangeColor(int slot, std::optional<ColorRef> chosen) {
    if (slot < 0 || slot >= kMaxGraphs)
        return false;
    if (chosen)
        m_crGraph[static_cast<size_t>(slot)] = *chosen;
    // Graph 1's colour waits for the next change that is sent, or for OK.
    if (slot > 0)
        m_view.SendApplyAppearance();
    return chosen.has_value();
}

void AppearanceModel::OnSymbolClicked(int slot) {
    if (slot >= 0 && slot < kMaxGraphs)
        m_bSymbols[static_cast<size_t>(slot)] = !m_bSymbols[static_cast<size_t>(slot)];
}

void AppearanceModel::OnScreenWidth(int width) {
    m_nScreenLineWidth = width;
    m_view.SendApplyAppearance();
}

void AppearanceModel::OnPrintWidth(int width) {
    m_nPrintLineWidth = width;
}

void AppearanceModel::OnSliderReleased(int position) {
    m_nGray = position;
    m_view.SendApplyAppearance();
}

bool AppearanceModel::OnOk(Messages& messages) {
    const char* start = m_strSymbolStep.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == start || *end != '\0' || errno == ERANGE || value > 2147483647L ||
        value < -2147483647L - 1) {
        messages.Tell("Please enter an integer.");
        return false;
    }
    // The plots draw a symbol at every n-th group and divide by n.
    if (value < 1) {
        messages.Tell("Frequency must be 1 or more: a symbol is drawn at every n-th group.");
        return false;
    }
    m_nSymbolStep = static_cast<int>(value);
    return true;
}

void PrepareAppearance(AppearanceModel& dialog, const GraphSet& graphs, const ViewState& view) {
    dialog.m_nGraphs = view.m_nGraphs;
    for (int k = 0; k < view.m_nGraphs && k < kMaxGraphs; ++k)
        dialog.m_strGraph[static_cast<size_t>(k)] = DescribeGraph(graphs, k);
    for (int k = 0; k < kMaxGraphs; ++k)
        dialog.m_crGraph[static_cast<size_t>(k)] =
            graphs.m_graphs[static_cast<size_t>(k)].logPen.color;
    dialog.m_nGray = view.m_nGray;
}

void ApplyAppearance(const AppearanceModel& dialog, GraphSet& graphs, ViewState& view) {
    view.m_nGray = dialog.m_nGray;
    view.m_nSymbolStep = dialog.m_nSymbolStep;
    for (int k = 0; k < kMaxGraphs; ++k) {
        GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(k)];
        graph.logPen.color = dialog.m_crGraph[static_cast<size_t>(k)];
        graph.bSymbols = dialog.m_bSymbols[static_cast<size_t>(k)];
    }
    view.m_nScreenLineWidth = dialog.m_nScreenLineWidth;
    view.m_nPrintLineWidth = dialog.m_nPrintLineWidth;
}

void ApplyAppearanceOk(const AppearanceModel& dialog, GraphSet& graphs, ViewState& view) {
    view.m_nSymbolStep = dialog.m_nSymbolStep;
    for (int k = 0; k < kMaxGraphs; ++k) {
        GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(k)];
        graph.logPen.color = dialog.m_crGraph[static_cast<size_t>(k)];
        graph.bSymbols = dialog.m_bSymbols[static_cast<size_t>(k)];
    }
    view.m_nGray = dialog.m_nGray;
    // The printer width has no message of its own: a choice made last would otherwise be
    // lost. The display width was sent when it was chosen.
    view.m_nPrintLineWidth = dialog.m_nPrintLineWidth;
    view.m_nScreenLineWidth = dialog.m_nScreenLineWidth;
}

} // namespace qelvar
