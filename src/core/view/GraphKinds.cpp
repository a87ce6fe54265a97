/*
 * Answers which value axes the graphs in use need, by looking up the axis of each graph's
 * reaction. The set-wide questions run through one search that stops at the first match, and
 * FindGraphKinds gathers the four answers. Whether a graph is loaded plays no part.
 */
#include "core/view/GraphKinds.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

namespace qelvar {

namespace {
// The second bound keeps the index inside the graph slots if the view's count is larger. With no
// graph the result is false.
template <typename Test> bool Any(const GraphSet& set, const ViewState& view, Test test) {
    for (int s = 0; s < view.m_nGraphs && s < kMaxGraphs; ++s)
        if (test(DescribeReaction(set.m_graphs[static_cast<size_t>(s)].nReaction).axis))
            return true;
    return false;
}
} // namespace

bool OnSecondAxis(const GraphRecord& graph) {
    return DescribeReaction(graph.nReaction).axis != ValueAxis::kCrossSection;
}

bool HasEta(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](ValueAxis axis) { return axis == ValueAxis::kEta; });
}

bool HasCrossSection(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](ValueAxis axis) { return axis == ValueAxis::kCrossSection; });
}

bool HasNubar(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](ValueAxis axis) { return axis == ValueAxis::kNubar; });
}

bool AllNubar(const GraphSet& set, const ViewState& view) {
    // Asks for a graph on another axis and negates the answer, which makes an empty set count as
    // all Nubar.
    return !Any(set, view, [](ValueAxis axis) { return axis != ValueAxis::kNubar; });
}

GraphKinds FindGraphKinds(const GraphSet& set, const ViewState& view) {
    // The order must follow the fields of GraphKinds; as all four are bool, a swap would still
    // compile.
    return {HasEta(set, view), HasCrossSection(set, view), HasNubar(set, view),
            AllNubar(set, view)};
}

} // namespace qelvar
