// Whole processes, started and waited for as a shell would, their output read from pipes (never
// written to a system path): qelvar-cli export beside a program
// that only starts and exits, its peak resident memory on a 200 MB library, and the program's
// start to its first painted frame beside a minimal Qt window (offscreen platform).
//
//   ProcessBench [--large-library=LIB] [--rows=FILE] [benchmark flags]

#include "core/wims/LibraryCatalog.h"
#include "support/BenchReport.h"
#include "support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace qelvar;

// Set when a process did not exit with 0: the benchmark then fails, so that its smoke test
// does too.
bool g_failed = false;

// Reads both pipes to their ends: standard output is counted and dropped, as a consumer of
// the program's output would take it; standard error is kept for the report of a failure.
void Drain(int out, int err, std::string& errors) {
    pollfd ends[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    char buffer[1 << 16];
    for (int open = 2; open > 0;) {
        if (::poll(ends, 2, -1) < 0 && errno != EINTR)
            return;
        for (pollfd& end : ends) {
            if (end.fd < 0 || end.revents == 0)
                continue;
            const ssize_t got = ::read(end.fd, buffer, sizeof buffer);
            if (got > 0 && end.fd == err)
                errors.append(buffer, static_cast<size_t>(got));
            if (got <= 0) {
                end.fd = -1;
                --open;
            }
        }
    }
}

// Runs the program with its standard output and error to pipes of this process; false, with
// what it said on standard error, unless it exits with 0. Its peak resident set, in MB, goes
// to `peakMb`.
bool RunProcess(const std::vector<std::string>& args, double& peakMb, std::string& errors) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (error == 0)
        Drain(out[0], err[0], errors);
    ::close(out[0]);
    ::close(err[0]);
    if (error != 0) {
        errors = std::strerror(error);
        return false;
    }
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
        std::string errors;
        if (!RunProcess(args, mb, errors)) {
            std::fprintf(stderr, "%s failed: %s\n", args.front().c_str(), errors.c_str());
            g_failed = true;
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

// One run of the process, a side of a pair.
bench::SideRun Side(const std::vector<std::string>& args) {
    return [args](std::string& error) {
        double mb = 0;
        if (RunProcess(args, mb, error))
            return true;
        error = args.front() + ": " + error;
        g_failed = true;
        return false;
    };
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
    return {QELVAR_CLI, "export", "--graph",
            "lib=" + lib + ",nin=" + std::to_string(nin) + ",type=Total"};
}

// A folder of the benchmark's own for the files it writes, removed at the end.
class OwnFolder {
public:
    OwnFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qelvar-bench-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_strPath = pattern;
    }
    ~OwnFolder() {
        if (m_strPath.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(m_strPath, ec);
    }
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    const std::string large = bench::TakeFlag(argc, argv, "large-library");
    // The Qt programs paint on the offscreen platform, whatever display there is.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string demo = std::string(QELVAR_DEMO_DIR) + "/demo.lib";

    const std::string demoGraph = "lib=" + demo + ",nuclide=U-235,type=Total";
    const std::vector<std::string> exportDemo = {QELVAR_CLI, "export", "--graph", demoGraph};
    Register("Process/ExportDemo", exportDemo);
    bench::RegisterPair("Pair/ExportDemo+StartExit", Side(exportDemo), Side({QELVAR_START_EXIT}));
    bench::AddPairedRow("`qelvar-cli export` of one demo graph to standard output, whole process",
                        "a process that only starts and exits", "Pair/ExportDemo+StartExit",
                        Goal::kAtMostTimes, 3);
    // The same into a file: a temporary file beside it, flushed to the disk and renamed.
    const OwnFolder folder;
    if (!folder.Path().empty()) {
        Register("Process/ExportDemoToFile",
                 {QELVAR_CLI, "export", "-o", folder.Path() + "/u235.dat", "--graph", demoGraph});
        bench::AddTimeRow("`qelvar-cli export -o FILE` of one demo graph, whole process",
                          "Process/ExportDemoToFile", "the same export to standard output",
                          "Process/ExportDemo", Goal::kReference, 0);
    }
    if (!large.empty()) {
        Register("Process/ExportLarge", ExportLast(large));
        bench::AddCounterRow("peak resident memory of `qelvar-cli export`, last nuclide of the "
                             "large library",
                             "Process/ExportLarge", "peak_MB", Goal::kCounterAtMost, 32, "MB");
    }
#ifdef QELVAR_FIRST_PAINT
    Register("Process/MinimalTextWindow", {QELVAR_MINIMAL_WINDOW, "text"});
    Register("Process/FirstPaint", {QELVAR_FIRST_PAINT, demo});
    bench::RegisterPair("Pair/FirstPaint+MinimalWindow", Side({QELVAR_FIRST_PAINT, demo}),
                        Side({QELVAR_MINIMAL_WINDOW}));
    bench::AddPairedRow("program start on the demo library to its first painted frame",
                        "a minimal Qt window, shown and closed after its first paint",
                        "Pair/FirstPaint+MinimalWindow", Goal::kAtMostTimes, 2);
    bench::AddTimeRow("program start on the demo library to its first painted frame",
                      "Process/FirstPaint", "the same window with a line of text (fonts loaded)",
                      "Process/MinimalTextWindow", Goal::kReference, 0);
#endif
    const int status = bench::RunBenchmarks(argc, argv);
    return g_failed ? 1 : status;
}
