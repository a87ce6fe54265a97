#include "core/view/GraphKinds.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

namespace qelvar {

namespace {
template <typename Test> bool Any(const GraphSet& set, const ViewState& view, Test test) {
    for (int s = 0; s < view.m_nGraphs && s < kMaxGraphs; ++s)
        if (test(set.m_graphs[static_cast<size_t>(s)].nReaction))
            return true;
    return false;
}
} // namespace

bool HasEta(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](int r) { return r == kEta; });
}

bool HasCrossSection(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](int r) { return r != kEta && r != kNubar; });
}

bool HasNubar(const GraphSet& set, const ViewState& view) {
    return Any(set, view, [](int r) { return r == kNubar; });
}

bool AllNubar(const GraphSet& set, const ViewState& view) {
    return !Any(set, view, [](int r) { return r != kNubar; });
}

GraphKinds FindGraphKinds(const GraphSet& set, const ViewState& view) {
    return {HasEta(set, view), HasCrossSection(set, view), HasNubar(set, view),
            AllNubar(set, view)};
}

} // namespace qelvar
