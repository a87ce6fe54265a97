#include "support/BenchReport.h"

#include "support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace qelvar::bench {

namespace {

std::vector<Row>& Rows() {
    static std::vector<Row> rows;
    return rows;
}

// Times (seconds per iteration) and counters of every repetition, by benchmark name.
struct Samples {
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> counters;
};

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            Samples& samples = m_samples[run.run_name.function_name];
            samples.seconds.push_back(run.real_accumulated_time /
                                      static_cast<double>(run.iterations));
            for (const auto& [name, counter] : run.counters)
                samples.counters[name].push_back(counter.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Samples* Find(const std::string& name) const {
        const auto found = m_samples.find(name);
        return found == m_samples.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Samples> m_samples;
};

std::string Time(double seconds) {
    char text[32];
    if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3g ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.3g µs", seconds * 1e6);
    return text;
}

std::string Number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "| case | baseline | case median | baseline median | ratio | target | met |", or empty.
std::string Line(const Row& row, const CollectingReporter& results) {
    const Samples* measured = results.Find(row.caseBench);
    if (!measured || measured->seconds.empty())
        return "";
    if (row.goal == Goal::kCounterAtMost || row.goal == Goal::kCounterBelow) {
        const auto counter = measured->counters.find(row.counter);
        if (counter == measured->counters.end())
            return "";
        const double value = Median(counter->second);
        const bool met = row.goal == Goal::kCounterAtMost ? value <= row.limit : value < row.limit;
        const std::string limit = Number("%g ", row.limit) + row.unit;
        return "| " + row.caseText + " | — | " + Number("%.3g ", value) + row.unit + " | — | — | " +
               (row.goal == Goal::kCounterAtMost ? "≤ " : "< ") + limit + " | " +
               (met ? "met" : "**missed**") + " |";
    }
    double t = 0, b = 0, ratio = 0;
    if (row.paired) {
        const auto side = [measured](const char* name) {
            const auto found = measured->counters.find(name);
            return found == measured->counters.end() ? 0 : Median(found->second);
        };
        t = side(kPairCaseCounter);
        b = side(kPairBaselineCounter);
        ratio = side(kPairRatioCounter);
        if (t <= 0 || b <= 0 || ratio <= 0)
            return "";
    } else {
        const Samples* base = results.Find(row.baselineBench);
        if (!base || base->seconds.empty())
            return "";
        t = Median(measured->seconds);
        b = Median(base->seconds);
        ratio = t / b;
    }
    std::string ratioText = Number("%.2fx", ratio);
    std::string target = "—";
    std::string met = "—";
    if (row.goal == Goal::kAtMostTimes) {
        target = Number("≤ %gx", row.limit);
        met = ratio <= row.limit ? "met" : "**missed**";
    } else if (row.goal == Goal::kTimesFaster) {
        ratioText += Number(" (%.1fx faster)", 1 / ratio);
        target = Number("≥ %gx faster", row.limit);
        met = 1 >= row.limit * ratio ? "met" : "**missed**";
    }
    return "| " + row.caseText + " | " + row.baselineText + " | " + Time(t) + " | " + Time(b) +
           " | " + ratioText + " | " + target + " | " + met + " |";
}

} // namespace

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void AddRow(const Row& row) {
    Rows().push_back(row);
}

void AddTimeRow(const std::string& caseText, const std::string& caseBench,
                const std::string& baselineText, const std::string& baselineBench, Goal goal,
                double limit) {
    AddRow(Row{caseText, caseBench, baselineText, baselineBench, goal, limit, "", ""});
}

void AddPairedRow(const std::string& caseText, const std::string& baselineText,
                  const std::string& pairBench, Goal goal, double limit) {
    AddRow(Row{caseText, pairBench, baselineText, pairBench, goal, limit, "", "", true});
}

void AddCounterRow(const std::string& caseText, const std::string& caseBench,
                   const std::string& counter, Goal goal, double limit, const std::string& unit) {
    AddRow(Row{caseText, caseBench, "", "", goal, limit, counter, unit});
}

std::string TakeFlag(int& argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    std::string value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            value = argv[i] + prefix.size();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

int RunBenchmarks(int argc, char** argv) {
    const std::string rowsPath = TakeFlag(argc, argv, "rows");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (rowsPath.empty())
        return 0;
    FILE* out = std::fopen(rowsPath.c_str(), "a");
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", rowsPath.c_str());
        return 1;
    }
    for (const Row& row : Rows())
        if (const std::string line = Line(row, reporter); !line.empty())
            std::fprintf(out, "%s\n", line.c_str());
    return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace qelvar::bench
