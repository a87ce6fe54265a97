// qelvar-cli's commands that read a whole library, as whole processes started and waited for:
// `check` beside `info` of the same file and at a seventh of its size (the slope: linear time
// grows with the file), `info` of the large library beside the floor of reading it (a process
// that only reads the file, and the read loop inside this one), and
// `export -o FILE` beside `export` to standard output. Standard output and every file written go
// to a folder of this run under the temporary folder, removed at the end.
//
//   CliBench [--library=LIB] [--small-library=LIB] [--large-library=LIB] [--rows=FILE]
//            [benchmark flags]
// Without --library the libraries are written to that folder (--nuclides=N, default 300; the
// small one a seventh of it).

#include "core/wims/LibraryCatalog.h"
#include "demo/LargeLibrary.h"
#include "support/BenchReport.h"
#include "support/IoFloors.h"
#include "support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace qelvar;

std::filesystem::path g_folder;

// Runs the program with its standard output and error to files of the run's folder; true when
// it exits with `expected`.
bool RunProcess(const std::vector<std::string>& args, int expected) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string out = (g_folder / "stdout").string(), err = (g_folder / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return error == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == expected;
}

void Register(const std::string& name, std::vector<std::string> args, int expected = 0) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [args, expected](benchmark::State& state) {
                                     for (auto _ : state)
                                         if (!RunProcess(args, expected)) {
                                             state.SkipWithError(("failed: " + args[1]).c_str());
                                             break;
                                         }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// One run of the program, a side of a pair.
bench::SideRun Side(const std::vector<std::string>& args, int expected = 0) {
    return [args, expected](std::string& error) {
        if (RunProcess(args, expected))
            return true;
        error = args[0] + " " + args[1];
        return false;
    };
}

std::string Megabytes(const std::string& path) {
    const double mb = static_cast<double>(bench::FileSize(path)) / 1e6;
    char text[32];
    std::snprintf(text, sizeof text, mb < 10 ? "%.1f MB" : "%.0f MB", mb);
    return text;
}

int LastNin(const std::string& lib) {
    LibraryCatalog catalog;
    std::string error;
    if (!ReadLibraryCatalog(lib, catalog, error) || catalog.nuclides.empty()) {
        std::fprintf(stderr, "%s: %s\n", lib.c_str(), error.c_str());
        std::exit(1);
    }
    return catalog.nuclides.back().header.nin;
}

// `check` exits 1 with findings: the generated libraries have none, but their exit is what it
// is on the given ones (taken from a first run).
int CheckExit(const std::string& lib) {
    for (int status : {0, 1})
        if (RunProcess({QELVAR_CLI, "check", lib}, status))
            return status;
    std::fprintf(stderr, "%s: qelvar-cli check fails\n", lib.c_str());
    std::exit(1);
}

void RegisterLibraryRows(const std::string& lib, const std::string& small) {
    using bench::Goal;
    const std::string size = Megabytes(lib);
    const std::vector<std::string> check = {QELVAR_CLI, "check", lib};
    const int checkExit = CheckExit(lib);
    Register("Cli/Check", check, checkExit);
    Register("Cli/CheckSmall", {QELVAR_CLI, "check", small}, CheckExit(small));
    bench::RegisterPair("Pair/Check+Info", Side(check, checkExit), Side({QELVAR_CLI, "info", lib}));
    bench::AddPairedRow("`qelvar-cli check`, " + size, "`qelvar-cli info` of the same file",
                        "Pair/Check+Info", Goal::kAtMostTimes, 3);
    bench::AddTimeRow("`qelvar-cli check`, " + size, "Cli/Check",
                      "`qelvar-cli check` of a library of " + Megabytes(small) +
                          " (linear: the ratio of the sizes)",
                      "Cli/CheckSmall", Goal::kReference, 0);
}

void RegisterLargeRows(const std::string& large) {
    using bench::Goal;
    const std::string size = Megabytes(large);
    bench::RegisterIoFloors("Large", large);
    const std::vector<std::string> info = {QELVAR_CLI, "info", large};
    Register("Cli/InfoLarge", info);
    // A whole process against a whole process: the floor pays the start, the exit and the
    // buffer's first touch as `info` does; the loop inside a running process stands beside it.
    bench::RegisterPair("Pair/InfoLarge+ReadLoop", Side(info), Side({QELVAR_READ_LOOP, large}));
    bench::AddPairedRow("`qelvar-cli info`, " + size + " library",
                        "a process that only reads the file, a read() loop into one 1 MiB buffer "
                        "(floor), whole process",
                        "Pair/InfoLarge+ReadLoop", Goal::kAtMostTimes, 2);
    bench::AddTimeRow("`qelvar-cli info`, " + size + " library", "Cli/InfoLarge",
                      bench::kReadLoopText, "Large/ReadLoop", Goal::kReference, 0);
    const std::string graph =
        "lib=" + large + ",nin=" + std::to_string(LastNin(large)) + ",type=Total";
    Register("Cli/ExportToFile",
             {QELVAR_CLI, "export", "-o", (g_folder / "last.dat").string(), "--graph", graph});
    Register("Cli/ExportToStdout", {QELVAR_CLI, "export", "--graph", graph});
    bench::AddTimeRow("`qelvar-cli export -o FILE`, Total of the last nuclide, " + size +
                          " library",
                      "Cli/ExportToFile", "`qelvar-cli export` of the same to standard output",
                      "Cli/ExportToStdout", Goal::kReference, 0);
}

} // namespace

int main(int argc, char** argv) {
    std::string lib = bench::TakeFlag(argc, argv, "library");
    std::string small = bench::TakeFlag(argc, argv, "small-library");
    const std::string large = bench::TakeFlag(argc, argv, "large-library");
    const std::string nuclides = bench::TakeFlag(argc, argv, "nuclides");
    g_folder =
        std::filesystem::temp_directory_path() / ("qelvar-cli-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_folder);
    const int count = nuclides.empty() ? 300 : std::max(7, std::atoi(nuclides.c_str()));
    std::string error;
    if (lib.empty() &&
        !demo::WriteLargeLibrary(lib = (g_folder / "large172.lib").string(), count, error))
        std::fprintf(stderr, "%s\n", error.c_str());
    if (small.empty() &&
        !demo::WriteLargeLibrary(small = (g_folder / "small172.lib").string(), count / 7, error))
        std::fprintf(stderr, "%s\n", error.c_str());
    int status = 1;
    if (error.empty()) {
        RegisterLibraryRows(lib, small);
        if (!large.empty())
            RegisterLargeRows(large);
        status = bench::RunBenchmarks(argc, argv);
    }
    std::filesystem::remove_all(g_folder);
    return status;
}
