#pragma once
// The scene the plot benchmarks share: 8 graphs of 172 groups with 1/v-like shapes (slot 7 an
// Eta graph), symbols and legend on.

#include "model/GraphSet.h"
#include "model/ReactionType.h"
#include "model/ViewState.h"
#include "support/PlotFixtures.h"
#include "wimswriter/WimsWriter.h"

#include <cmath>

namespace qelvar::bench {

constexpr int kGroups = 172;

struct Scene {
    GraphSet set;
    ViewState view;
    Scene() {
        const std::vector<float> bounds = wimsd::LethargyBounds(kGroups, 1e7f, 1e-5f);
        for (int slot = 0; slot < kMaxGraphs; ++slot) {
            std::vector<float> values;
            for (int g = 0; g < kGroups; ++g) {
                const double e = std::sqrt(double(bounds[size_t(g)]) * bounds[size_t(g + 1)]);
                values.push_back(static_cast<float>((10 + slot) * std::pow(0.0253 / e, 0.3) + 2 +
                                                    std::sin(g * 0.3 + slot)));
            }
            test::SetGraph(set, slot, slot == 7 ? kEta : kTotal, bounds, values, 34, 34);
            set.m_graphs[size_t(slot)].bSymbols = true;
            set.m_graphs[size_t(slot)].szLibName = "BENCH172";
        }
        view.m_nGraphs = kMaxGraphs;
        view.m_bLegend = true;
    }
};

} // namespace qelvar::bench
