#include "support/PlotFixtures.h"

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"

#include <algorithm>
#include <cmath>

namespace qelvar::test {

void SetGraph(GraphSet& set, int slot, int reaction, const std::vector<float>& bounds,
              const std::vector<float>& values, int fast, int resonance) {
    set.ResetSlot(slot);
    GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    const int groups = static_cast<int>(values.size());
    graph.nFastGroups = fast;
    graph.nResGroups = resonance;
    graph.nThermalGroups = groups - fast - resonance;
    graph.pEnergyBounds = bounds;
    graph.nReaction = reaction;
    graph.szLibName = "LIB";
    graph.szSymbol = "U235";
    graph.szName = "U235";
    graph.nTemp = 300;
    const size_t n = values.size();
    graph.pScatter.assign(n, ScatterRow{});
    graph.pTransport = values;
    graph.pFission = values;
    graph.pAbsorption = values;
    graph.pNuFission = values;
    if (reaction == kEta || reaction == kNubar) {
        graph.pAbsorption.assign(n, 1.0f);
        graph.pFission.assign(n, 1.0f);
    }
    if (reaction == kAbsFis)
        graph.pFission.assign(n, 0.0f);
    if (reaction == kScattering)
        for (size_t j = 0; j < n; ++j)
            graph.pScatter[j] = ScatterRow{1, 1, {values[j]}};
}

std::vector<float> DecadeBounds(int top, int bottom) {
    std::vector<float> bounds;
    for (int e = top; e >= bottom; --e)
        bounds.push_back(static_cast<float>(std::pow(10.0, e)));
    return bounds;
}

void DecadeScene::Put(int slot, int reaction, std::vector<float> values) {
    values.resize(12, values.back());
    SetGraph(set, slot, reaction, DecadeBounds(7, -5), values, 4, 4);
    view.m_nGraphs = std::max(view.m_nGraphs, slot + 1);
}

} // namespace qelvar::test
