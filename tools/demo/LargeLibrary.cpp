#include "demo/LargeLibrary.h"

#include <algorithm>
#include <cmath>

namespace qelvar::demo {

namespace {

// The XMAS 172-group boundaries in eV, highest first.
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
constexpr int kRowLength = 12; // values per scattering row: self term and down-scatter

// Fission flags over twelve nuclides: flags 1 and 3 carry resonance tables (3 a nu-fission
// table too), one nuclide in four.
constexpr int kFissionFlags[12] = {0, 0, 2, 1, 0, 0, 4, 3, 0, 0, 2, 1};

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

wimsd::RitTable Table(int nin, int seed) {
    wimsd::RitTable table;
    table.id = static_cast<float>(nin);
    table.temps = {293.6f, 600, 900, 1200};
    table.sigmas = {10, 20, 50, 100, 200, 500, 1000, 1e10f};
    for (size_t k = 0; k < table.temps.size() * table.sigmas.size(); ++k)
        table.values.push_back(1.0f + 0.01f * static_cast<float>((k + size_t(seed)) % 89));
    return table;
}

void MakeNonFinite(wimsd::Nuclide& n) {
    auto spoil = [](std::vector<float>& values) {
        for (size_t g = 5; g < values.size(); g += 16)
            values[g] = g % 32 == 5 ? NAN : INFINITY;
    };
    spoil(n.absorption);
    for (wimsd::ThermalBlock& block : n.blocks)
        spoil(block.absorption);
}

size_t TextSize(int nuclides) {
    return wimsd::LibraryText(LargeLibrary(nuclides)).size();
}

} // namespace

wimsd::Library LargeLibrary(int nuclides, bool nonFinite) {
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
    for (int i = 0; i < nuclides; ++i) {
        const int nin = kLargeFirstNin + i;
        const int nf = kFissionFlags[i % 12];
        wimsd::Nuclide n =
            wimsd::MakeNuclide(nin, nf, temps[i % 3], kFast, kResonance, kThermal, i);
        n.scatter = LongRows(n.scatter, 0, groups);
        for (wimsd::ThermalBlock& block : n.blocks)
            block.scatter = LongRows(block.scatter, kFast + kResonance, groups);
        if (nonFinite)
            MakeNonFinite(n);
        lib.nuclides.push_back(std::move(n));
        if (nf == 1 || nf == 3)
            tables.push_back(Table(nin, i));
        if (nf == 3)
            tables.push_back(Table(nin, i + 1));
    }
    for (int a = 0; a < kResonance; ++a) {
        for (wimsd::RitTable& table : tables)
            table.unused = kFast + a + 1;
        lib.ritBlocks.push_back(tables);
    }
    lib.p1Section = true;
    return lib;
}

int LargeLibraryNuclides(double megabytes) {
    // The text grows by the same bytes every twelve nuclides (the cycles of temperatures and
    // fission flags).
    const double small = static_cast<double>(TextSize(12));
    const double perCycle = static_cast<double>(TextSize(24)) - small;
    const double cycles = std::ceil((megabytes * 1e6 - small) / perCycle);
    return 12 * (1 + std::max(0, static_cast<int>(cycles)));
}

bool WriteLargeLibrary(const std::string& libPath, int nuclides, std::string& error,
                       bool nonFinite) {
    std::vector<wimsd::MaterialRow> rows;
    for (int i = 0; i < nuclides; ++i)
        rows.push_back(
            {kLargeFirstNin + i, "S" + std::to_string(i), "N", "Nuclide-" + std::to_string(i)});
    const size_t dot = libPath.rfind(".lib");
    const std::string listPath =
        dot == std::string::npos ? libPath + ".lst" : libPath.substr(0, dot) + ".lst";
    if (!wimsd::WriteFile(libPath, wimsd::LibraryText(LargeLibrary(nuclides, nonFinite)))) {
        error = "cannot write " + libPath;
        return false;
    }
    if (!wimsd::WriteFile(listPath, wimsd::MaterialListText(rows))) {
        error = "cannot write " + listPath;
        return false;
    }
    return true;
}

} // namespace qelvar::demo
