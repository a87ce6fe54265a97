#pragma once
// A case and its baseline timed in turn inside one benchmark: one run of each, back to back, the
// order alternating from pair to pair. This machine's speed drifts between minutes by more than
// the margin of a target (its memory bandwidth, the start of a process), and two benchmarks run
// apart see different minutes; the two runs of a pair see the same one. Per repetition the
// benchmark gives the mean time of each side (counters "case_s" and "baseline_s") and the median
// of its pairs' ratios ("ratio"); AddPairedRow reports the medians of these over the
// repetitions.

#include <functional>
#include <string>

namespace qelvar::bench {

// The counters of a pair benchmark's repetition, as AddPairedRow reads them.
inline constexpr const char* kPairCaseCounter = "case_s";
inline constexpr const char* kPairBaselineCounter = "baseline_s";
inline constexpr const char* kPairRatioCounter = "ratio";

// One run of a side; false (with `error` set) when it failed.
using SideRun = std::function<bool(std::string& error)>;

// Registers `name` (milliseconds of a pair).
void RegisterPair(const std::string& name, SideRun caseRun, SideRun baselineRun);

} // namespace qelvar::bench
