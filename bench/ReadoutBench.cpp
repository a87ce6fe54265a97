// One mouse move of the coordinates readout over 8 graphs of 172 groups: the plot's bounds
// are recomputed from every group on each move (log-log, linear and ratio plot), then
// inverted for the pointer. A move must stay far below the time between two mouse events.
//
//   build/bench/ReadoutBench --benchmark_min_time=2

#include "model/ReactionType.h"
#include "model/ViewState.h"
#include "support/PlotFixtures.h"
#include "view/Readout.h"
#include "wimswriter/WimsWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace qelvar;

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
            test::SetGraph(set, slot, kAbsorption, bounds, values, 34, 34);
        }
        view.m_nGraphs = kMaxGraphs;
    }
};

void BM_ReadoutMove(benchmark::State& state) {
    Scene scene;
    scene.view.m_bLinear = state.range(0) == 1;
    scene.view.m_bRatio = state.range(0) == 2;
    int x = 80;
    for (auto _ : state) {
        const ReadoutPoint point = ComputeReadout(scene.set, scene.view, 1, {x, 400}, 1600, 1000);
        benchmark::DoNotOptimize(point.fEnergy);
        x = x < 1300 ? x + 1 : 80;
    }
}
// 0: log-log, 1: linear, 2: ratio.
BENCHMARK(BM_ReadoutMove)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
