// The library comparison on two large generated libraries (172 groups, 300 nuclides, about
// 38 MB each; the second a perturbed copy of the first): the comparison's own work beside the
// conversion of every number of both files (what reading each library whole cannot do without)
// and beside two catalogue reads (what qelvar-cli info reads), the whole qelvar-cli diff
// process against the one-second target, and the memory the two libraries hold.
//
//   DiffBench [--nuclides=N] [--rows=FILE] [benchmark flags]
//
// The libraries are written to a temporary folder of its own and removed afterwards.

#include "core/export/LibraryDiff.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/WholeLibrary.h"
#include "demo/LargeLibrary.h"
#include "support/BenchReport.h"
#include "support/IoFloors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using namespace qelvar;
namespace fs = std::filesystem;

struct Inputs {
    std::string a, b, out;
    double bytes = 0; // both files
};

// The second library: every seventh nuclide's absorption changed in one group by 0.5 %, one
// thermal value of every eleventh by 2 %, the last nuclide left out.
wimsd::Library Perturbed(wimsd::Library library) {
    for (size_t i = 0; i < library.nuclides.size(); ++i) {
        wimsd::Nuclide& n = library.nuclides[i];
        if (i % 7 == 0 && !n.absorption.empty())
            n.absorption[i % n.absorption.size()] *= 1.005f;
        if (i % 11 == 0 && !n.blocks.empty() && !n.blocks[0].transport.empty())
            n.blocks[0].transport[0] *= 1.02f;
    }
    library.nuclides.pop_back();
    library.nuclidesOverride = -1;
    return library;
}

void ScanEveryToken(const std::string& path) {
    std::string error;
    bench::ConvertEveryToken(path, error);
}

void Compare(benchmark::State& state, const Inputs& in) {
    double held = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WholeLibrary a, b;
        std::string error;
        if (ReadWholeLibrary(in.a, a, error) != WholeReadStatus::kRead ||
            ReadWholeLibrary(in.b, b, error) != WholeReadStatus::kRead) {
            state.SkipWithError(error.c_str());
            break;
        }
        const DiffReport report = CompareLibraries(a, b, {});
        benchmark::DoNotOptimize(report.findings.data());
        held = static_cast<double>(report.bytesA + report.bytesB);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["held_MB"] = held / 1e6;
    state.counters["held_per_file_byte"] = held / in.bytes;
    state.counters["seconds"] = seconds;
}

void ScanBoth(benchmark::State& state, const Inputs& in) {
    for (auto _ : state) {
        ScanEveryToken(in.a);
        ScanEveryToken(in.b);
    }
}

void InfoBoth(benchmark::State& state, const Inputs& in) {
    for (auto _ : state)
        for (const std::string& path : {in.a, in.b}) {
            LibraryCatalog catalog;
            std::string error;
            if (!ReadLibraryCatalog(path, catalog, error))
                state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(catalog.nuclides.data());
        }
}

// qelvar-cli diff A B as a shell starts it, its listing to a file of the folder; it exits with
// 1 since the libraries differ. Its peak resident memory is not taken from here: a child
// started by this process inherits this process's high-water mark, which holds the libraries
// the benchmark generated.
void DiffProcess(benchmark::State& state, const Inputs& in) {
    double seconds = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {QELVAR_CLI, "diff", in.a, in.b};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, in.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (error != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 1) {
            state.SkipWithError("qelvar-cli diff failed");
            break;
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["seconds"] = seconds;
}

} // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    const std::string nuclidesFlag = bench::TakeFlag(argc, argv, "nuclides");
    const int nuclides = nuclidesFlag.empty() ? 300 : std::atoi(nuclidesFlag.c_str());
    std::string folderTemplate = (fs::temp_directory_path() / "qelvar-diffbench-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = folderTemplate;
    Inputs in;
    in.a = (folder / "a.lib").string();
    in.b = (folder / "b.lib").string();
    in.out = (folder / "diff.txt").string();
    std::string error;
    if (!demo::WriteLargeLibrary(in.a, nuclides, error) ||
        !wimsd::WriteFile(in.b, wimsd::LibraryText(Perturbed(demo::LargeLibrary(nuclides))))) {
        std::fprintf(stderr, "%s\n", error.empty() ? "cannot write the libraries" : error.c_str());
        fs::remove_all(folder);
        return 1;
    }
    fs::copy_file(folder / "a.lst", folder / "b.lst");
    in.bytes = static_cast<double>(fs::file_size(in.a) + fs::file_size(in.b));
    const std::string size =
        std::to_string(static_cast<int>(fs::file_size(in.a) / 1000000)) + " MB";

    benchmark::RegisterBenchmark("Diff/Compare", Compare, in)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Diff/ScanBoth", ScanBoth, in)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Diff/InfoBoth", InfoBoth, in)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Diff/Process", DiffProcess, in)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const std::string caseText = "two libraries read whole and compared, 2 x " + size;
    bench::AddTimeRow(caseText, "Diff/Compare",
                      "every token of both libraries converted (the scan cursor alone)",
                      "Diff/ScanBoth", Goal::kAtMostTimes, 3);
    bench::AddTimeRow(caseText, "Diff/Compare", "two `info` reads of the same files",
                      "Diff/InfoBoth", Goal::kReference, 0);
    bench::AddCounterRow("`qelvar-cli diff` of the two libraries, whole process", "Diff/Process",
                         "seconds", Goal::kCounterBelow, 1, "s");
    bench::AddCounterRow("memory the two libraries hold while compared, per byte of their files",
                         "Diff/Compare", "held_per_file_byte", Goal::kCounterAtMost, 1, "");
    const int status = bench::RunBenchmarks(argc, argv);
    fs::remove_all(folder);
    return status;
}
