#pragma once
// The rows of docs/performance.md: each benchmark program registers its cases, the baseline
// each is measured against in the same run, and the target; RunBenchmarks runs them (with
// Google Benchmark's own flags, repetitions included) and, given --rows=FILE, appends one
// Markdown table row per case with the medians of the repetitions, the ratio and whether the
// target was met. A row whose case or baseline was not run (a filter, a missing input) is left
// out.

#include <string>
#include <vector>

namespace qelvar::bench {

enum class Goal {
    kAtMostTimes,   // case time ≤ limit × baseline time
    kTimesFaster,   // baseline time ≥ limit × case time
    kCounterAtMost, // the case's counter ≤ limit (no baseline)
    kCounterBelow,  // the case's counter < limit (no baseline)
    kReference,     // shown beside its baseline, no target
};

struct Row {
    std::string caseText;      // what the report calls the case
    std::string caseBench;     // the benchmark's registered name
    std::string baselineText;  // empty for counter rows
    std::string baselineBench; // empty for counter rows
    Goal goal = Goal::kAtMostTimes;
    double limit = 0;
    std::string counter; // counter rows: the counter (a median over repetitions)...
    std::string unit;    // ...and its unit as the report prints it
    bool paired = false; // case and baseline timed in turn by caseBench (PairedRuns.h)
};

void AddRow(const Row& row);
// A case timed beside its baseline.
void AddTimeRow(const std::string& caseText, const std::string& caseBench,
                const std::string& baselineText, const std::string& baselineBench, Goal goal,
                double limit);
// A case timed in turn with its baseline by the pair benchmark `pairBench` (PairedRuns.h): the
// medians of both sides' times and the median of the pairs' ratios, the ratio the target is on.
void AddPairedRow(const std::string& caseText, const std::string& baselineText,
                  const std::string& pairBench, Goal goal, double limit);
// A counter of a case against a fixed limit.
void AddCounterRow(const std::string& caseText, const std::string& caseBench,
                   const std::string& counter, Goal goal, double limit, const std::string& unit);

// The median of the values (the mean of the middle two for an even count), 0 for none.
double Median(std::vector<double> values);

// Strips and returns the value of a "--name=value" flag of our own; empty when absent.
std::string TakeFlag(int& argc, char** argv, const std::string& name);

// Initialises Google Benchmark, runs what is registered and writes the rows; the exit status.
int RunBenchmarks(int argc, char** argv);

} // namespace qelvar::bench
