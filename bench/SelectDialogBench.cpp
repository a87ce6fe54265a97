// The selection dialog's responses on a large library, as the program's Add Graph runs them:
// opening it on a graph of the library's first nuclide, picking the library, picking its last
// nuclide, picking a type. Each response is timed (median of the repetitions) and its reads of
// the library counted in bytes read, as whole files: the dialog waits on nothing else.
//
//   SelectDialogBench --library=LIB [--rows=FILE] [benchmark flags]

#include "core/graphs/GraphLoader.h"
#include "core/graphs/GraphSelectModel.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "support/BenchReport.h"
#include "support/IoFloors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace qelvar;

// Bytes this process has had read() give it so far.
long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

struct Step {
    const char* name;
    std::function<void(GraphSelectModel&)> respond;
};

void RunDialog(benchmark::State& state, const std::string& path) {
    LibrarySet libraries;
    RecordingMessages messages;
    libraries.AcceptStartupSelection({path}, messages);
    LibraryCatalog catalog;
    std::string error;
    if (!ReadLibraryCatalog(path, catalog, error) || catalog.nuclides.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    MaterialList list;
    LoadMaterialList(MaterialListPath(path), list, error);
    const NuclideEntry* last = list.FindByNin(catalog.nuclides.back().header.nin);
    if (!last) {
        state.SkipWithError("the last nuclide has no material list row");
        return;
    }
    const double fileBytes = static_cast<double>(bench::FileSize(path));
    const Step steps[] = {
        {"open", [](GraphSelectModel& m) { m.OnInitDialog(); }},
        {"library", [](GraphSelectModel& m) { m.OnLibraryChanged(0); }},
        {"nuclide",
         [&](GraphSelectModel& m) { m.OnNuclideChanged(m.m_nuclide.IndexOf(last->szName)); }},
        {"type", [](GraphSelectModel& m) { m.OnTypeChanged(m.m_type.IndexOf("Absorption")); }},
    };
    for (auto _ : state) {
        state.PauseTiming();
        GraphSet graphs;
        GraphChoice first;
        first.nin = catalog.nuclides.front().header.nin;
        first.reaction = kTotal;
        if (LoadGraphIntoSlot(libraries, graphs, 0, first, messages) != ReadStatus::kLoaded) {
            state.SkipWithError("the first nuclide cannot be read");
            break;
        }
        const GraphRecord& graph = graphs.m_graphs[0];
        GraphSelectModel model(graphs, libraries, messages);
        model.m_nLibraries = libraries.Count();
        model.m_strLibrary = graph.szLibName;
        model.m_strNin = CFormat("%d", first.nin);
        model.m_strNuclide = graph.szName;
        model.m_strTemp = CFormat("%d", graph.nTemp);
        model.m_strType = ReactionTypeName(graph.nReaction);
        state.ResumeTiming();
        for (const Step& step : steps) {
            const long long before = BytesReadSoFar();
            const auto start = std::chrono::steady_clock::now();
            step.respond(model);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            state.counters[std::string(step.name) + "_ms"] = took.count();
            state.counters[std::string(step.name) + "_reads"] =
                static_cast<double>(BytesReadSoFar() - before) / fileBytes;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    const std::string path = bench::TakeFlag(argc, argv, "library");
    if (path.empty()) {
        std::fprintf(stderr, "usage: SelectDialogBench --library=LIB [benchmark flags]\n");
        return 2;
    }
    benchmark::RegisterBenchmark("SelectDialog", RunDialog, path)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    const std::string size = bench::MegabytesText(bench::FileSize(path)) + " library";
    for (const char* step : {"open", "library", "nuclide", "type"}) {
        const std::string what = std::string("selection dialog on the ") + size + ": " + step;
        bench::AddCounterRow(what + ", the response", "SelectDialog", std::string(step) + "_ms",
                             Goal::kCounterBelow, 300, "ms");
        // At most the nuclide's record and the resonance section: two passes.
        bench::AddCounterRow(what + ", reads of the library (bytes read / its size)",
                             "SelectDialog", std::string(step) + "_reads", Goal::kCounterAtMost, 2,
                             "");
    }
    return bench::RunBenchmarks(argc, argv);
}
