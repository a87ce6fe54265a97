// Whole processes, started and waited for as a shell would: qelvar-cli export beside a program
// that only starts and exits, its peak resident memory on a 200 MB library, and the program's
// start to its first painted frame beside a minimal Qt window (offscreen platform).
//
//   ProcessBench [--large-library=LIB] [--rows=FILE] [benchmark flags]

#include "support/BenchReport.h"
#include "core/wims/LibraryCatalog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace qelvar;

// Runs the program with its output to /dev/null; false unless it exits with 0. Its peak
// resident set, in MB, goes to `peakMb`.
bool RunProcess(const std::vector<std::string>& args, double& peakMb) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TimeProcess(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0;
    for (auto _ : state) {
        double mb = 0;
        if (!RunProcess(args, mb)) {
            state.SkipWithError(("failed: " + args.front()).c_str());
            break;
        }
        peak = std::max(peak, mb);
    }
    state.counters["peak_MB"] = peak;
}

void Register(const char* name, const std::vector<std::string>& args) {
    benchmark::RegisterBenchmark(name, TimeProcess, args)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Exports the Total of the library's last nuclide.
std::vector<std::string> ExportLast(const std::string& lib) {
    LibraryCatalog catalog;
    std::string error;
    if (!ReadLibraryCatalog(lib, catalog, error) || catalog.nuclides.empty()) {
        std::fprintf(stderr, "%s: %s\n", lib.c_str(), error.c_str());
        std::exit(1);
    }
    const int nin = catalog.nuclides.back().header.nin;
    return {QELVAR_CLI,  "export",  "-o",
            "/dev/null", "--graph", "lib=" + lib + ",nin=" + std::to_string(nin) + ",type=Total"};
}

} // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    const std::string large = bench::TakeFlag(argc, argv, "large-library");
    // The Qt programs paint on the offscreen platform, whatever display there is.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string demo = std::string(QELVAR_DEMO_DIR) + "/demo.lib";

    Register("Process/StartExit", {QELVAR_START_EXIT});
    Register("Process/ExportDemo", {QELVAR_CLI, "export", "-o", "/dev/null", "--graph",
                                    "lib=" + demo + ",nuclide=U-235,type=Total"});
    bench::AddTimeRow("`qelvar-cli export` of one demo graph, whole process", "Process/ExportDemo",
                      "a process that only starts and exits", "Process/StartExit",
                      Goal::kAtMostTimes, 3);
    if (!large.empty()) {
        Register("Process/ExportLarge", ExportLast(large));
        bench::AddCounterRow("peak resident memory of `qelvar-cli export`, last nuclide of the "
                             "large library",
                             "Process/ExportLarge", "peak_MB", Goal::kCounterAtMost, 32, "MB");
    }
#ifdef QELVAR_FIRST_PAINT
    Register("Process/MinimalWindow", {QELVAR_MINIMAL_WINDOW});
    Register("Process/MinimalTextWindow", {QELVAR_MINIMAL_WINDOW, "text"});
    Register("Process/FirstPaint", {QELVAR_FIRST_PAINT, demo});
    bench::AddTimeRow("program start on the demo library to its first painted frame",
                      "Process/FirstPaint",
                      "a minimal Qt window, shown and closed after its first "
                      "paint",
                      "Process/MinimalWindow", Goal::kAtMostTimes, 2);
    bench::AddTimeRow("program start on the demo library to its first painted frame",
                      "Process/FirstPaint", "the same window with a line of text (fonts loaded)",
                      "Process/MinimalTextWindow", Goal::kReference, 0);
#endif
    return bench::RunBenchmarks(argc, argv);
}
