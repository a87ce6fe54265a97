// The library reader on a large generated library (172 groups, 300 nuclides, several
// temperatures each, resonance tables and P1 matrices): the Total graph of the last nuclide,
// read by ReadGraphFile and ReadGraphData, beside a reader written the naive way with fscanf
// token by token. Both must give the same values (checked before timing).
//
//   ReaderBench [benchmark flags]   generates the library in a temporary folder and times
//   ReaderBench --write-library=DIR writes the library to DIR and exits
//   ReaderBench --read-library=PATH reads the last nuclide once (for peak-memory measurements)

#include "model/GraphRecord.h"
#include "model/GraphSet.h"
#include "model/ReactionType.h"
#include "util/Messages.h"
#include "wims/LibraryReader.h"
#include "wims/LibrarySet.h"
#include "wimswriter/WimsWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qelvar;

// The XMAS 172-group boundaries in eV, highest first: 45 fast, 47 resonance, 80 thermal.
constexpr double kXmas172[] = {
    1.96403e+07, 1.73325e+07, 1.49182e+07, 1.38403e+07, 1.16183e+07, 1e+07,       8.18731e+06,
    6.7032e+06,  6.06531e+06, 5.48812e+06, 4.49329e+06, 3.67879e+06, 3.01194e+06, 2.46597e+06,
    2.2313e+06,  2.01897e+06, 1.65299e+06, 1.35335e+06, 1.22456e+06, 1.10803e+06, 1.00259e+06,
    907180,      820850,      608101,      550232,      497871,      450492,      407622,
    301974,      273237,      247235,      183156,      122773,      111090,      82297.5,
    67379.5,     55165.6,     40867.7,     36978.6,     29283,       27394.4,     24787.5,
    16615.6,     15034.4,     11137.8,     9118.82,     7465.86,     5530.84,     5004.51,
    3526.62,     3354.63,     2248.67,     2034.68,     1507.33,     1433.82,     1234.1,
    1010.39,     914.242,     748.518,     677.287,     453.999,     371.703,     304.325,
    203.995,     148.625,     136.742,     91.6609,     75.6736,     67.9041,     55.5951,
    51.578,      48.2516,     45.5174,     40.169,      37.2665,     33.7201,     30.5113,
    27.6077,     24.9805,     22.6033,     19.4548,     15.9283,     13.7096,     11.2245,
    9.90555,     9.18981,     8.31529,     7.52398,     6.16012,     5.34643,     5.04348,
    4.12925,     4,           3.38075,     3.3,         2.76792,     2.72,        2.6,
    2.55,        2.36,        2.13,        2.1,         2.02,        1.93,        1.84,
    1.755,       1.67,        1.59,        1.5,         1.475,       1.44498,     1.37,
    1.3375,      1.3,         1.235,       1.17,        1.15,        1.12535,     1.11,
    1.097,       1.071,       1.045,       1.035,       1.02,        0.996,       0.986,
    0.972,       0.95,        0.93,        0.91,        0.86,        0.85,        0.79,
    0.78,        0.705,       0.625,       0.54,        0.5,         0.485,       0.433,
    0.4,         0.391,       0.35,        0.32,        0.3145,      0.3,         0.28,
    0.248,       0.22,        0.189,       0.18,        0.16,        0.14,        0.134,
    0.115,       0.100001,    0.095,       0.08,        0.077,       0.067,       0.058,
    0.05,        0.042,       0.035,       0.03,        0.025,       0.02,        0.015,
    0.01,        0.0069,      0.005,       0.003,       1.00001e-05};
constexpr int kFast = 45, kResonance = 47, kThermal = 80;
constexpr int kNuclides = 300;
constexpr int kFirstNin = 1001;
constexpr int kLastNin = kFirstNin + kNuclides - 1;
constexpr int kRowLength = 12; // values per scattering row: self term and down-scatter

std::vector<wimsd::Row> LongRows(const std::vector<wimsd::Row>& rows, int first, int groups) {
    std::vector<wimsd::Row> out = rows;
    for (size_t i = 0; i < out.size(); ++i) {
        const int g = first + static_cast<int>(i);
        const int count = std::min(kRowLength, groups - g);
        std::vector<float>& v = out[i].values;
        const float self = v.empty() ? 1.0f : v.front();
        v.clear();
        for (int k = 0; k < count; ++k)
            v.push_back(self / static_cast<float>((k + 1) * (k + 1)));
    }
    return out;
}

wimsd::Library BigLibrary() {
    wimsd::Library lib;
    lib.fast = kFast, lib.resonance = kResonance, lib.thermal = kThermal;
    lib.h3 = kFast;
    for (double bound : kXmas172)
        lib.bounds.push_back(static_cast<float>(bound));
    const int groups = kFast + kResonance + kThermal;
    for (int g = 0; g < kFast; ++g)
        lib.preamble.push_back(1.0f / kFast);
    const std::vector<float> temps[] = {
        {293.6f, 600, 900}, {293.6f, 600, 900, 1200}, {300, 600, 900, 1200, 1500}};
    std::vector<wimsd::RitTable> tables;
    for (int i = 0; i < kNuclides; ++i) {
        const int nin = kFirstNin + i;
        const int nf = i % 5; // every fission flag
        wimsd::Nuclide n =
            wimsd::MakeNuclide(nin, nf, temps[i % 3], kFast, kResonance, kThermal, i);
        n.scatter = LongRows(n.scatter, 0, groups);
        for (wimsd::ThermalBlock& block : n.blocks)
            block.scatter = LongRows(block.scatter, kFast + kResonance, groups);
        lib.nuclides.push_back(std::move(n));
        if (nf >= 1 && nf <= 3) {
            wimsd::RitTable table;
            table.id = static_cast<float>(nin);
            table.temps = {293.6f, 600, 900, 1200};
            table.sigmas = {10, 20, 50, 100, 200, 500, 1000, 1e10f};
            for (size_t k = 0; k < 32; ++k)
                table.values.push_back(1.0f + 0.01f * static_cast<float>(k + i));
            tables.push_back(table);
            if (nf == 3)
                tables.push_back(table);
        }
    }
    for (int a = 0; a < kResonance; ++a) {
        for (wimsd::RitTable& table : tables)
            table.unused = kFast + a + 1;
        lib.ritBlocks.push_back(tables);
    }
    lib.p1Section = true;
    return lib;
}

bool WriteBigLibrary(const std::string& folder, std::string& libPath) {
    libPath = folder + "/big172.lib";
    std::vector<wimsd::MaterialRow> rows;
    for (int i = 0; i < kNuclides; ++i)
        rows.push_back(
            {kFirstNin + i, "S" + std::to_string(i), "N", "Nuclide-" + std::to_string(i)});
    return wimsd::WriteFile(libPath, wimsd::LibraryText(BigLibrary())) &&
           wimsd::WriteFile(folder + "/big172.lst", wimsd::MaterialListText(rows));
}

// What the naive reader keeps of a Total graph.
struct NaiveGraph {
    std::vector<float> bounds, absorption;
    std::vector<ScatterRow> scatter;
    int nTemp = 0;
};

// The layout walked with fscanf, one conversion per token, skipping with "%4095s".
bool NaiveRead(const char* path, int wanted, NaiveGraph& out) {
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
    while (ok) {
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
    std::fclose(file);
    return ok;
}

std::string g_libPath;

GraphRecord CoreRead() {
    GraphRecord slot;
    slot.szLibPath = g_libPath;
    slot.nReaction = kTotal;
    RecordingMessages messages;
    if (ReadGraphFile(g_libPath, slot, RitRecord{}, kLastNin, -1, messages) != ReadStatus::kLoaded)
        std::abort();
    return slot;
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

long long FileSize() {
    return static_cast<long long>(std::filesystem::file_size(g_libPath));
}

void BM_ReadGraphFile(benchmark::State& state) {
    for (auto _ : state) {
        GraphRecord slot = CoreRead();
        benchmark::DoNotOptimize(slot.pAbsorption.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize());
}

void BM_ReadGraphData(benchmark::State& state) {
    LibrarySet libraries;
    RecordingMessages messages;
    libraries.AcceptStartupSelection({g_libPath}, messages);
    GraphSet graphs;
    graphs.m_graphs[0].szLibPath = g_libPath;
    graphs.m_graphs[0].nReaction = kTotal;
    for (auto _ : state) {
        if (ReadGraphData(libraries, 0, graphs, 0, kLastNin, -1, messages) != ReadStatus::kLoaded)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(graphs.m_graphs[0].pAbsorption.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize());
}

void BM_NaiveFscanf(benchmark::State& state) {
    for (auto _ : state) {
        NaiveGraph graph;
        if (!NaiveRead(g_libPath.c_str(), kLastNin, graph))
            state.SkipWithError("naive read failed");
        benchmark::DoNotOptimize(graph.absorption.data());
    }
    state.SetBytesProcessed(state.iterations() * FileSize());
}

BENCHMARK(BM_ReadGraphFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGraphData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveFscanf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const std::string writeFlag = "--write-library=", readFlag = "--read-library=";
    if (argc == 2 && std::strncmp(argv[1], writeFlag.c_str(), writeFlag.size()) == 0) {
        std::string path;
        return WriteBigLibrary(argv[1] + writeFlag.size(), path) ? 0 : 1;
    }
    if (argc == 2 && std::strncmp(argv[1], readFlag.c_str(), readFlag.size()) == 0) {
        g_libPath = argv[1] + readFlag.size();
        const GraphRecord slot = CoreRead();
        std::printf("read nuclide %d: %d groups, temperature %d K\n", kLastNin, slot.Groups(),
                    slot.nTemp);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qelvar-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    if (!WriteBigLibrary(folder.string(), g_libPath)) {
        std::fprintf(stderr, "cannot write the library in %s\n", folder.c_str());
        return 1;
    }
    NaiveGraph naive;
    if (!NaiveRead(g_libPath.c_str(), kLastNin, naive) || !SameValues(CoreRead(), naive)) {
        std::fprintf(stderr, "the naive reader and ReadGraphFile disagree\n");
        return 1;
    }
    std::printf("library: %s, %lld bytes, %d nuclides, 172 groups; both readers agree\n",
                g_libPath.c_str(), FileSize(), kNuclides);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
