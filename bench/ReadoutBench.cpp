// One mouse move of the coordinates readout over the 8 graphs of 172 groups of BenchScene: the
// plot's bounds are recomputed from every group on each move (log-log, linear and ratio plot),
// then inverted for the pointer. A move must stay far below the time between two mouse events.
//
//   build/bench/ReadoutBench --benchmark_min_time=2

#include "BenchScene.h"
#include "view/Readout.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qelvar;

using bench::Scene;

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
