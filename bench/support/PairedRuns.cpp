#include "support/PairedRuns.h"

#include "support/BenchReport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace qelvar::bench {

namespace {

// Seconds that one run of `side` takes; negative when it failed.
double Timed(const SideRun& side, std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = side(error);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ok ? taken.count() : -1;
}

} // namespace

void RegisterPair(const std::string& name, SideRun caseRun, SideRun baselineRun) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [caseRun, baselineRun](benchmark::State& state) {
            std::vector<double> ratios;
            double caseTotal = 0, baselineTotal = 0;
            std::string error;
            for (auto _ : state) {
                const bool caseFirst = ratios.size() % 2 == 1;
                const double first = Timed(caseFirst ? caseRun : baselineRun, error);
                const double second =
                    first < 0 ? -1 : Timed(caseFirst ? baselineRun : caseRun, error);
                if (second < 0) {
                    state.SkipWithError(("failed: " + error).c_str());
                    return;
                }
                const double caseTime = caseFirst ? first : second;
                const double baselineTime = caseFirst ? second : first;
                caseTotal += caseTime;
                baselineTotal += baselineTime;
                ratios.push_back(caseTime / baselineTime);
            }
            const double pairs = static_cast<double>(ratios.size());
            state.counters[kPairCaseCounter] = caseTotal / pairs;
            state.counters[kPairBaselineCounter] = baselineTotal / pairs;
            state.counters[kPairRatioCounter] = Median(ratios);
        })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace qelvar::bench
