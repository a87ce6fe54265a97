// The library reader on large generated libraries (172 groups, 300 nuclides of several
// temperatures, resonance tables, P1 matrices; the same with non-finite values; and one of
// about 200 MB), each case beside the baselines of the same run: a reader written the naive way
// with fscanf token by token, and the floors of reading the file (support/IoFloors.h). The naive
// reader and ReadGraphFile must give the same values (checked before timing). Every read
// starts at the beginning of the file, as the program's do. Beside them, the scan cursor alone:
// every token converted, every number skipped, and each number skipper on 1 MiB in memory.
//
//   ReaderBench [--library=LIB] [--non-finite-library=LIB] [--large-library=LIB] [--rows=FILE]
//               [benchmark flags]
// Without --library a library of --nuclides=N (default 300), and without --non-finite-library
// its non-finite twin, are written to a temporary folder.

#include "core/graphs/GraphLoader.h"
#include "core/model/GraphRecord.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/FloatText.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibraryReader.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/NumberSkip.h"
#include "core/wims/RitCatalog.h"
#include "core/wims/RitTables.h"
#include "core/wims/ScanCursor.h"
#include "demo/LargeLibrary.h"
#include "support/BenchReport.h"
#include "support/IoFloors.h"
#include "support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qelvar;

// What the naive reader keeps of a Total graph, and of its resonance tables when asked.
struct NaiveGraph {
    std::vector<float> bounds, absorption;
    std::vector<ScatterRow> scatter;
    int nTemp = 0;
    std::vector<std::vector<float>> tables; // the first table of the nuclide in every block
};

// The layout walked with fscanf, one conversion per token, skipping with "%4095s". With
// `withTables` it reads on to the resonance table section and, block by block, converts each
// table until the nuclide's first.
bool NaiveRead(const char* path, int wanted, NaiveGraph& out, bool withTables = false) {
    FILE* file = std::fopen(path, "r");
    if (!file)
        return false;
    char word[4096];
    auto skipToSeparator = [&] {
        while (std::fscanf(file, "%4095s", word) == 1)
            if (std::strcmp(word, "999999999") == 0)
                return true;
        return false;
    };
    float dummy = 0;
    auto skipReals = [&](int count) {
        for (int i = 0; i < count; ++i)
            if (std::fscanf(file, "%f", &dummy) != 1)
                return false;
        return true;
    };
    auto readReals = [&](int count, std::vector<float>& into, int at) {
        for (int i = 0; i < count; ++i)
            if (std::fscanf(file, "%f", &into[static_cast<size_t>(at + i)]) != 1)
                return false;
        return true;
    };
    auto readRows = [&](int first, int count) {
        for (int j = first; j < first + count; ++j) {
            float selfPos = 0, n = 0;
            if (std::fscanf(file, "%f", &selfPos) != 1 || std::fscanf(file, "%f", &n) != 1)
                return false;
            ScatterRow& row = out.scatter[static_cast<size_t>(j)];
            row.selfPos = static_cast<int>(selfPos + 0.5f);
            row.count = static_cast<int>(n + 0.5f);
            row.values.assign(static_cast<size_t>(row.count), 0.0f);
            if (!readReals(row.count, row.values, 0))
                return false;
        }
        return true;
    };
    int h[8] = {};
    bool ok = true;
    for (int& v : h)
        ok = ok && std::fscanf(file, "%d", &v) == 1;
    const int groups = h[1], fastRes = h[3] + h[4], res = h[4], thermal = groups - fastRes;
    int id = 0;
    for (int i = 0; ok && i < h[0]; ++i)
        ok = std::fscanf(file, "%d", &id) == 1;
    out.bounds.assign(static_cast<size_t>(groups + 1), 0.0f);
    out.absorption.assign(static_cast<size_t>(groups), 0.0f);
    out.scatter.assign(static_cast<size_t>(groups), ScatterRow{});
    ok = ok && readReals(groups + 1, out.bounds, 0) && skipToSeparator();
    int nin = 0, nf = 0, nt = 0, unused = 0;
    float weight = 0;
    int record = 0;
    for (; ok; ++record) {
        ok = std::fscanf(file, "%d %f %d %d %d %d", &nin, &weight, &unused, &nf, &nt, &unused) == 6;
        if (!ok || nin == wanted)
            break;
        ok = skipToSeparator();
    }
    ok = ok && skipReals(2 * res) && skipReals(fastRes) && readReals(fastRes, out.absorption, 0) &&
         skipReals(2 * res) && (nf < 2 || skipReals(2 * fastRes)) &&
         std::fscanf(file, "%d", &unused) == 1 && readRows(0, fastRes);
    float firstTemp = 0;
    ok = ok && std::fscanf(file, "%f", &firstTemp) == 1 && skipReals(nt - 1);
    ok = ok && skipReals(thermal) && readReals(thermal, out.absorption, fastRes) &&
         (nf < 2 || skipReals(2 * thermal)) && std::fscanf(file, "%d", &unused) == 1 &&
         readRows(fastRes, thermal);
    out.nTemp = static_cast<int>(firstTemp);
    // The rest of this record and the records after it.
    for (int r = record; withTables && ok && r < h[0]; ++r)
        ok = skipToSeparator();
    for (int block = 0; withTables && ok && block < res; ++block) {
        for (;;) {
            float tableId = 0;
            int temps = 0, sigmas = 0;
            ok = std::fscanf(file, "%4095s", word) == 1 && std::strcmp(word, "999999999") != 0 &&
                 std::fscanf(file, "%f %d %d", &tableId, &temps, &sigmas) == 3 &&
                 skipReals(temps + sigmas);
            std::vector<float> values(static_cast<size_t>(ok ? temps * sigmas : 0));
            ok = ok && readReals(temps * sigmas, values, 0);
            if (!ok || static_cast<int>(tableId) == wanted) {
                out.tables.push_back(std::move(values));
                break;
            }
        }
        ok = ok && skipToSeparator();
    }
    std::fclose(file);
    return ok;
}

bool SameValues(const GraphRecord& core, const NaiveGraph& naive) {
    if (core.pEnergyBounds != naive.bounds || core.pAbsorption != naive.absorption ||
        core.nTemp != naive.nTemp || core.pScatter.size() != naive.scatter.size())
        return false;
    for (size_t j = 0; j < naive.scatter.size(); ++j) {
        const ScatterRow& a = core.pScatter[j];
        const ScatterRow& b = naive.scatter[j];
        if (a.selfPos != b.selfPos || a.count != b.count || a.values != b.values)
            return false;
    }
    return true;
}

// One graph slot of a library set, loaded once as the program's Add does; every timed read
// then reads it again from the start of the file.
struct LoadedSlot {
    LibrarySet libraries;
    GraphSet graphs;
    RecordingMessages messages;
    int nin = 0;
    bool Load(const std::string& path, const GraphChoice& choice) {
        libraries.AcceptStartupSelection({path}, messages);
        nin = choice.nin;
        return LoadGraphIntoSlot(libraries, graphs, 0, choice, messages) == ReadStatus::kLoaded;
    }
};

bool ReadSlotOnce(LoadedSlot& slot) {
    const bool loaded = ReadGraphData(slot.libraries, 0, slot.graphs, 0, slot.nin, -1,
                                      slot.messages) == ReadStatus::kLoaded;
    benchmark::DoNotOptimize(slot.graphs.m_graphs[0].pAbsorption.data());
    return loaded;
}

void ReadSlotAgain(benchmark::State& state, LoadedSlot& slot, long long bytes) {
    for (auto _ : state)
        if (!ReadSlotOnce(slot))
            state.SkipWithError("not loaded");
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The slot read again, a side of a pair.
bench::SideRun ReadSlotSide(LoadedSlot& slot) {
    return [&slot](std::string& error) {
        if (ReadSlotOnce(slot))
            return true;
        error = "not loaded";
        return false;
    };
}

// The read loop over the file, a side of a pair.
bench::SideRun ReadLoopSide(const std::string& path) {
    auto buffer = std::make_shared<std::vector<char>>(ScanCursor::kChunk);
    return [path, buffer](std::string& error) { return bench::ReadLoopOnce(path, *buffer, error); };
}

// Every number of the library passed by the scan cursor's SkipFloats, a word that is no number
// skipped: the skip-only counterpart of ScanEveryToken.
bool SkipEveryNumber(const std::string& path, std::string& error) {
    ScanCursor cursor;
    if (!cursor.Open(path, error))
        return false;
    while (cursor.SkipFloats(LLONG_MAX) == ScanCursor::kNoMatch)
        cursor.SkipToken();
    benchmark::DoNotOptimize(cursor.BytesRead());
    return true;
}

// A piece of the library in memory, in cache.
std::string PieceInCache(const std::string& path) {
    std::string piece(ScanCursor::kChunk, ' ');
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t got =
        fd < 0 ? -1 : ::pread(fd, piece.data(), piece.size(), bench::FileSize(path) / 3);
    if (fd >= 0)
        ::close(fd);
    piece.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return piece;
}

// Every number of the piece passed by one skipper, where it stops one token passed as the
// cursor's general path would: the skipper alone, without the file.
void SkipInCache(benchmark::State& state, const std::string& piece, NumberSkipper skipper) {
    for (auto _ : state) {
        const std::string_view text = piece;
        size_t at = 0;
        long feeds = 0;
        while (at < text.size()) {
            long long count = LLONG_MAX;
            at += skipper(text.substr(at), count, feeds);
            while (at < text.size() && IsSpace(text[at]))
                ++at;
            while (at < text.size() && !IsSpace(text[at]))
                ++at;
        }
        benchmark::DoNotOptimize(at);
        benchmark::DoNotOptimize(feeds);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(piece.size()));
}

// memchr over the same piece: every byte looked at once.
void MemchrInCache(benchmark::State& state, const std::string& piece) {
    for (auto _ : state)
        benchmark::DoNotOptimize(std::memchr(piece.data(), '\0', piece.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(piece.size()));
}

struct Library {
    std::string path;
    int lastNin = 0;
    std::vector<int> ritNins; // the nuclides with an absorption table, in file order
};

bool Inspect(Library& library) {
    LibraryCatalog catalog;
    std::vector<RitCatalogEntry> tables;
    std::string error;
    if (!ReadLibraryCatalog(library.path, catalog, error) || catalog.nuclides.empty() ||
        !ReadRitCatalog(library.path, catalog, tables, error)) {
        std::fprintf(stderr, "%s: %s\n", library.path.c_str(), error.c_str());
        return false;
    }
    library.lastNin = catalog.nuclides.back().header.nin;
    for (const RitCatalogEntry& table : tables)
        if (!table.bFission)
            library.ritNins.push_back(table.nin);
    return true;
}

GraphChoice TotalOf(int nin) {
    GraphChoice choice;
    choice.nin = nin;
    choice.reaction = kTotal;
    return choice;
}

GraphChoice WithTables(GraphChoice choice) {
    choice.bRit = true;
    choice.absPoint = RitPoint{50, 600};
    return choice;
}

// Bytes of the heap in use, blocks mapped on their own included.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap that 8 graphs of the library hold once loaded: Total with the resonance tables of
// the last 8 nuclides that have tables (scattering rows, values from the tables, and the tables
// of every resonance group as the table plot reads them), the graph set itself included.
void EightGraphsMemory(benchmark::State& state, const std::string& path, std::vector<int> nins) {
    LibrarySet libraries;
    RecordingMessages messages;
    libraries.AcceptStartupSelection({path}, messages);
    double megabytes = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto graphs = std::make_unique<GraphSet>();
        for (int slot = 0; slot < kMaxGraphs; ++slot) {
            GraphChoice choice = WithTables(TotalOf(nins[nins.size() - kMaxGraphs + slot]));
            if (LoadGraphIntoSlot(libraries, *graphs, slot, choice, messages) !=
                    ReadStatus::kLoaded ||
                !ReadRitTables(libraries, 0, *graphs, slot, choice.nin, messages))
                state.SkipWithError("not loaded");
        }
        megabytes = static_cast<double>(HeapInUse() - before) / 1e6;
        benchmark::DoNotOptimize(graphs.get());
    }
    state.counters["heap_MB"] = megabytes;
}

// Registers the cases of the 25-40 MB library; false when the readers disagree.
bool RegisterLibrary(const Library& lib) {
    using bench::Goal;
    static LoadedSlot total, rit;
    NaiveGraph naive;
    if (!total.Load(lib.path, TotalOf(lib.lastNin)) ||
        !NaiveRead(lib.path.c_str(), lib.lastNin, naive) ||
        !SameValues(total.graphs.m_graphs[0], naive)) {
        std::fprintf(stderr, "the naive reader and ReadGraphFile disagree on %s\n",
                     lib.path.c_str());
        return false;
    }
    const long long bytes = bench::FileSize(lib.path);
    std::printf("library: %s, %lld bytes, last nuclide %d; both readers agree\n", lib.path.c_str(),
                bytes, lib.lastNin);
    const std::string path = lib.path;
    benchmark::RegisterBenchmark("ReadGraphData/Total", [bytes](benchmark::State& state) {
        ReadSlotAgain(state, total, bytes);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("NaiveFscanf", [path, lib](benchmark::State& state) {
        for (auto _ : state) {
            NaiveGraph graph;
            if (!NaiveRead(path.c_str(), lib.lastNin, graph))
                state.SkipWithError("naive read failed");
            benchmark::DoNotOptimize(graph.absorption.data());
        }
    })->Unit(benchmark::kMillisecond);
    bench::RegisterIoFloors("Io", path);
    const bench::SideRun readLoop = ReadLoopSide(path);
    bench::RegisterPair("Pair/Total+ReadLoop", ReadSlotSide(total), readLoop);
    bench::RegisterPair(
        "Pair/ScanEveryToken+ReadLoop",
        [path](std::string& error) { return bench::ConvertEveryToken(path, error); }, readLoop);
    bench::RegisterPair(
        "Pair/SkipEveryNumber+ReadLoop",
        [path](std::string& error) { return SkipEveryNumber(path, error); }, readLoop);
    static const std::string piece = PieceInCache(path);
    const std::vector<NumberSkipper> skippers = NumberSkippers();
    benchmark::RegisterBenchmark("InCache/Memchr", MemchrInCache, piece)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("InCache/SkipScalar", SkipInCache, piece, skippers.front())
        ->Unit(benchmark::kMicrosecond);
    if (skippers.size() > 1)
        benchmark::RegisterBenchmark("InCache/SkipVector", SkipInCache, piece, skippers.back())
            ->Unit(benchmark::kMicrosecond);

    const std::string size = bench::MegabytesText(bytes);
    const std::string naiveText = "naive fscanf reader, Total of the last nuclide";
    const std::string totalText = "`ReadGraphData`, Total of the last nuclide, " + size;
    bench::AddTimeRow(totalText, "ReadGraphData/Total", naiveText, "NaiveFscanf",
                      Goal::kTimesFaster, 10);
    bench::AddPairedRow(totalText, bench::kReadLoopText, "Pair/Total+ReadLoop", Goal::kAtMostTimes,
                        1.5);
    bench::AddTimeRow(totalText, "ReadGraphData/Total", bench::kMemchrText, "Io/MemchrMmap",
                      Goal::kReference, 0);
    const int ritNin = lib.ritNins.empty() ? 0 : lib.ritNins.back();
    GraphChoice absorption;
    absorption.nin = ritNin;
    absorption.reaction = kAbsorption;
    NaiveGraph naiveRit;
    // The tables themselves, as the table plot reads them, against the naive reader's.
    if (ritNin != 0 && rit.Load(lib.path, WithTables(absorption)) &&
        (!ReadRitTables(rit.libraries, 0, rit.graphs, 0, ritNin, rit.messages) ||
         !NaiveRead(lib.path.c_str(), ritNin, naiveRit, true) ||
         naiveRit.tables != rit.graphs.m_ritRecords[0].ppTables)) {
        std::fprintf(stderr, "the naive reader and ReadGraphData disagree on the tables of %d\n",
                     ritNin);
        return false;
    }
    if (ritNin != 0) {
        benchmark::RegisterBenchmark("NaiveFscanf/Rit", [path, ritNin](benchmark::State& state) {
            for (auto _ : state) {
                NaiveGraph graph;
                if (!NaiveRead(path.c_str(), ritNin, graph, true))
                    state.SkipWithError("naive read failed");
                benchmark::DoNotOptimize(graph.tables.data());
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReadGraphData/Rit", [bytes](benchmark::State& state) {
            ReadSlotAgain(state, rit, bytes);
        })->Unit(benchmark::kMillisecond);
        const std::string ritText = "`ReadGraphData` with resonance tables (`bRit`), Absorption "
                                    "of nuclide " +
                                    std::to_string(ritNin) + ", " + size;
        bench::AddTimeRow(ritText, "ReadGraphData/Rit",
                          "naive fscanf reader, the same nuclide and its tables", "NaiveFscanf/Rit",
                          Goal::kTimesFaster, 10);
        // The same nuclide's Absorption without its tables: what the tables add, the other
        // nuclides' tables skipped on the way.
        static LoadedSlot plain;
        if (!plain.Load(lib.path, absorption))
            return false;
        bench::RegisterPair("Pair/Rit+Absorption", ReadSlotSide(rit), ReadSlotSide(plain));
        bench::AddPairedRow(ritText, "the same Absorption without its tables",
                            "Pair/Rit+Absorption", Goal::kAtMostTimes, 1.5);
    }
    if (lib.ritNins.size() >= size_t(kMaxGraphs)) {
        benchmark::RegisterBenchmark("Memory/EightGraphs", EightGraphsMemory, path, lib.ritNins)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        bench::AddCounterRow("memory of 8 loaded graphs of 172 groups with tables (heap held, "
                             "graph set included)",
                             "Memory/EightGraphs", "heap_MB", Goal::kCounterBelow, 2, "MB");
    }
    bench::AddPairedRow("every token of the library converted (the scan cursor alone), " + size,
                        bench::kReadLoopText, "Pair/ScanEveryToken+ReadLoop", Goal::kAtMostTimes,
                        10);
    bench::AddPairedRow(
        "every number of the library skipped (`SkipFloats`, the scan cursor alone), " + size,
        bench::kReadLoopText, "Pair/SkipEveryNumber+ReadLoop", Goal::kAtMostTimes, 2.5);
    const std::string inCache = "the numbers of 1 MiB of the library in memory skipped, ";
    const std::string memchrText = "memchr over the same 1 MiB in memory";
    bench::AddTimeRow(inCache + "64-byte skipper (AVX-512)", "InCache/SkipVector", memchrText,
                      "InCache/Memchr", Goal::kReference, 0);
    bench::AddTimeRow(inCache + "64-byte skipper (AVX-512)", "InCache/SkipVector",
                      "the scalar skipper of the common shape", "InCache/SkipScalar",
                      Goal::kReference, 0);
    bench::AddTimeRow(std::string(bench::kReadWholeText) + ", " + size + " (reference)",
                      "Io/ReadWhole", bench::kReadLoopText, "Io/ReadLoop", Goal::kReference, 0);
    bench::AddTimeRow(std::string(bench::kMemchrText) + ", " + size, "Io/MemchrMmap",
                      bench::kReadLoopText, "Io/ReadLoop", Goal::kReference, 0);
    bench::AddTimeRow(bench::kReadLoopText + std::string(", ") + size, "Io/ReadLoop",
                      "`memcpy` of a buffer of the file's size", "Io/Memcpy", Goal::kReference, 0);
    return true;
}

// Loads the Total of the library's last nuclide into `slot` and registers `name`, that read
// again; the file's size in bytes, or -1 (told) when the nuclide cannot be read.
long long RegisterLastTotalRead(const Library& lib, LoadedSlot& slot, const char* name) {
    if (!slot.Load(lib.path, TotalOf(lib.lastNin))) {
        std::fprintf(stderr, "%s: the last nuclide cannot be read\n", lib.path.c_str());
        return -1;
    }
    const long long bytes = bench::FileSize(lib.path);
    benchmark::RegisterBenchmark(name, [&slot, bytes](benchmark::State& state) {
        ReadSlotAgain(state, slot, bytes);
    })->Unit(benchmark::kMillisecond);
    return bytes;
}

bool RegisterLargeLibrary(const Library& lib) {
    using bench::Goal;
    static LoadedSlot total;
    const long long bytes = RegisterLastTotalRead(lib, total, "Large/ReadGraphData");
    if (bytes < 0)
        return false;
    const std::string path = lib.path;
    bench::RegisterIoFloors("Large", path);
    const std::string size = bench::MegabytesText(bytes);
    const std::string text = "`ReadGraphData`, Total of the last nuclide, " + size + " library";
    bench::RegisterPair("Pair/LargeTotal+ReadLoop", ReadSlotSide(total), ReadLoopSide(path));
    bench::AddPairedRow(text, bench::kReadLoopText, "Pair/LargeTotal+ReadLoop", Goal::kAtMostTimes,
                        1.5);
    bench::AddTimeRow(text, "Large/ReadGraphData", bench::kMemchrText, "Large/MemchrMmap",
                      Goal::kReference, 0);
    return true;
}

// The Total of the last nuclide of the library with non-finite values (each noted with its
// line, the user told once) beside the same read of the clean library.
bool RegisterNonFiniteLibrary(const Library& lib) {
    using bench::Goal;
    static LoadedSlot total;
    const long long bytes = RegisterLastTotalRead(lib, total, "NonFinite/ReadGraphData");
    if (bytes < 0)
        return false;
    const std::string size = bench::MegabytesText(bytes);
    bench::AddTimeRow("`ReadGraphData`, Total of the last nuclide of the library with non-finite "
                      "values (one absorption value in sixteen), " +
                          size,
                      "NonFinite/ReadGraphData", "the same read of the clean library",
                      "ReadGraphData/Total", Goal::kAtMostTimes, 1.2);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Library lib;
    lib.path = bench::TakeFlag(argc, argv, "library");
    Library nonFinite;
    nonFinite.path = bench::TakeFlag(argc, argv, "non-finite-library");
    Library large;
    large.path = bench::TakeFlag(argc, argv, "large-library");
    const std::string nuclides = bench::TakeFlag(argc, argv, "nuclides");
    std::filesystem::path folder;
    if (lib.path.empty()) {
        folder =
            std::filesystem::temp_directory_path() / ("qelvar-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        lib.path = (folder / "large172.lib").string();
        std::string error;
        const int count = nuclides.empty() ? 300 : std::atoi(nuclides.c_str());
        if (!demo::WriteLargeLibrary(lib.path, count, error) ||
            (nonFinite.path.empty() &&
             !demo::WriteLargeLibrary(nonFinite.path = (folder / "nonfinite172.lib").string(),
                                      count, error, true))) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (!Inspect(lib) || !RegisterLibrary(lib))
        return 1;
    if (!nonFinite.path.empty() && (!Inspect(nonFinite) || !RegisterNonFiniteLibrary(nonFinite)))
        return 1;
    if (!large.path.empty() && (!Inspect(large) || !RegisterLargeLibrary(large)))
        return 1;
    const int status = bench::RunBenchmarks(argc, argv);
    if (!folder.empty())
        std::filesystem::remove_all(folder);
    return status;
}
