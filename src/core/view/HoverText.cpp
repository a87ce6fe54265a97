/*
 * Builds the line of text that describes the group under the pointer. ComputeHoverText obtains a
 * readout for the pixel and passes it to HoverTextAt, which a caller holding a readout can use
 * directly. The energy from that readout is looked up in graph 1 for the heading and then again in
 * each graph for its value. A graph without a value to show contributes "-", so the numbering of
 * the graphs stays complete.
 */
#include "core/view/HoverText.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/view/CoordinatesReadout.h"
#include "core/view/RatioPlot.h"
#include "core/view/Readout.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

// The energy is taken by value because ScaleEnergyToUnit changes its argument; 1200 eV becomes
// "1.2 keV" and the caller's number is unaffected.
std::string EnergyText(float energy) {
    const char* unit = ScaleEnergyToUnit(energy);
    return FormatReadoutFloat(energy) + " " + unit;
}

// One graph's value in the group at `energy`, as its plot shows it.
std::string ValueText(const GraphSet& set, const ViewState& view, int slot, bool bPercent,
                      double energy) {
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    // The group is searched in this graph's own structure, so its index may differ from the one in
    // the heading.
    const int j = graph.IsLoaded() ? FindGroupAt(graph, energy) : -1;
    if (j < 0)
        return "-";
    if (bPercent) {
        float percent = 0;
        // The ratio can be unavailable or not finite, and both cases show as "-".
        if (!GetRatioPercent(set, slot, view.m_nReference, j, percent) || !std::isfinite(percent))
            return "-";
        return FormatReadoutFloat(percent) + " %";
    }
    const float value = GetGroupValue(graph, j);
    if (!std::isfinite(value))
        return "-";
    switch (DescribeReaction(graph.nReaction).axis) {
    case ValueAxis::kCrossSection:
        return FormatReadoutFloat(value) + " barn";
    case ValueAxis::kEta:
        return "Eta " + FormatReadoutFloat(value);
    case ValueAxis::kNubar:
        return "Nubar " + FormatReadoutFloat(value);
    }
    return FormatReadoutFloat(value);
}

} // namespace

// Takes the first group whose lower boundary is below the energy, then checks that group's upper
// boundary.
int FindGroupAt(const GraphRecord& graph, double energy) {
    const std::vector<float>& bounds = graph.pEnergyBounds;
    // The smaller of the two counts keeps index mid + 1 inside bounds. Without boundaries the
    // count is -1, the loop is skipped and the result is -1.
    const int groups = std::min(graph.Groups(), static_cast<int>(bounds.size()) - 1);
    // The boundaries fall from the first group to the last: bisect for the first lower
    // boundary below the energy.
    int lo = 0;
    int hi = groups;
    // With bounds 100, 10, 1 and energy 10, mid = 1 finds 1 < 10 and sets hi = 1; then mid = 0
    // finds 10 < 10 false and sets lo = 1. An energy on a shared boundary thus belongs to the
    // group below it.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (bounds[static_cast<size_t>(mid) + 1] < energy)
            hi = mid;
        else
            lo = mid + 1;
    }
    // lo reaches groups when the energy is at or below the last boundary, or is NaN. The second
    // test rejects an energy above the top boundary.
    if (lo >= groups || !(bounds[static_cast<size_t>(lo)] >= energy))
        return -1;
    return lo;
}

std::string ComputeHoverText(const GraphSet& set, const ViewState& view, int nLibraries,
                             Point pointer, int width, int height) {
    return HoverTextAt(set, view, ComputeReadout(set, view, nLibraries, pointer, width, height),
                       pointer);
}

std::string HoverTextAt(const GraphSet& set, const ViewState& view, const ReadoutPoint& point,
                        Point pointer) {
    // A matrix plot brings its finished text in the readout, so this comes before the tests that
    // apply to energy plots.
    if (view.m_bMatrix)
        return point.strMatrixHover;
    // The count is tested here because graph 0 is read next.
    if (!point.bEnergyPlot || !point.box.Contains(pointer) || view.m_nGraphs < 1)
        return {};
    const GraphRecord& first = set.m_graphs[0];
    const double energy = point.fEnergy;
    const int group = first.IsLoaded() ? FindGroupAt(first, energy) : -1;
    if (group < 0)
        return {};
    const auto at = static_cast<size_t>(group);
    std::string text = "Group " + std::to_string(group) + ": " +
                       EnergyText(first.pEnergyBounds[at]) + " - " +
                       EnergyText(first.pEnergyBounds[at + 1]);
    for (int slot = 0; slot < view.m_nGraphs && slot < kMaxGraphs; ++slot)
        text += "; " + std::to_string(slot + 1) + ": " +
                ValueText(set, view, slot, point.bPercent, energy);
    return text;
}

} // namespace qelvar
