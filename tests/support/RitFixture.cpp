#include "support/RitFixture.h"

#include "support/TempDir.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qelvar::test {

float Written(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%15.8E", static_cast<double>(value));
    return std::strtof(text, nullptr);
}

const std::vector<float>& RitTemps() {
    static const std::vector<float> temps = {300, 600, 900, 1200};
    return temps;
}

const std::vector<float>& RitSigmas() {
    static const std::vector<float> sigmas = {10, 50, 100, 1000, 10000};
    return sigmas;
}

float RitValue(int nin, int kind, int a, int t, int s) {
    const double temp = RitTemps()[static_cast<size_t>(t)];
    const double sigma = RitSigmas()[static_cast<size_t>(s)];
    const double base = 20.0 + nin % 100 + 3.0 * a + 7.0 * kind;
    // Grows with temperature (Doppler) and with dilution, like resonance integrals do.
    const double value =
        base * (1.0 + std::sqrt(temp) / 60.0) * (1.0 - 0.8 * std::sqrt(10.0 / (10.0 + sigma)));
    return Written(static_cast<float>(value));
}

wimsd::RitTable MakeRitTable(int nin, int kind, int a) {
    wimsd::RitTable table;
    table.unused = 100 + a;
    table.id = static_cast<float>(nin) + 0.25f; // truncated toward zero when compared
    table.temps = RitTemps();
    table.sigmas = RitSigmas();
    for (size_t t = 0; t < table.temps.size(); ++t)
        for (size_t s = 0; s < table.sigmas.size(); ++s)
            table.values.push_back(
                RitValue(nin, kind, a, static_cast<int>(t), static_cast<int>(s)));
    return table;
}

wimsd::Library MakeRitLibrary() {
    wimsd::Library library;
    library.fast = kRitFast;
    library.resonance = kRitRes;
    library.thermal = kRitThermal;
    const int groups = kRitFast + kRitRes + kRitThermal;
    library.bounds = wimsd::LethargyBounds(groups, 1.0e7f, 1.0e-5f);
    for (float& bound : library.bounds)
        bound = Written(bound);
    struct Spec {
        int nin, nf;
        std::vector<float> temps;
    };
    const std::vector<Spec> specs = {{kHydrogen, 0, {293.6f, 600}},
                                     {kZirconium, 1, {293.6f, 600, 900}},
                                     {kU235, 2, {293.6f, 600, 900}},
                                     {kU238, 3, {293.6f, 600, 900, 1200}},
                                     {kPu239, 3, {300, 600}}};
    int seed = 1;
    for (const Spec& spec : specs)
        library.nuclides.push_back(wimsd::MakeNuclide(spec.nin, spec.nf, spec.temps, kRitFast,
                                                      kRitRes, kRitThermal, seed++));
    library.nuclides.back().fission[kRitFast + 1] = 0; // no fission in the second resonance group
    for (int a = 0; a < kRitRes; ++a) {
        std::vector<wimsd::RitTable> block;
        wimsd::RitTable stranger;
        stranger.id = 7777;
        stranger.temps = {300, 900};
        stranger.sigmas = {1, 2, 3};
        stranger.values = {1, 2, 3, 4, 5, 6};
        block.push_back(stranger);
        for (int nin : {kZirconium, kU235, kU238, kPu239}) {
            block.push_back(MakeRitTable(nin, 0, a));
            if (nin == kU238 || nin == kPu239)
                block.push_back(MakeRitTable(nin, 1, a));
        }
        library.ritBlocks.push_back(block);
    }
    return library;
}

std::string WriteRitLibrary(const TempDir& dir, const wimsd::Library& library,
                            const std::string& name) {
    const std::string path = dir.File(name + ".lib");
    wimsd::WriteFile(path, wimsd::LibraryText(library));
    wimsd::WriteFile(dir.File(name + ".lst"),
                     wimsd::MaterialListText({{kHydrogen, "H", "M", "Hydrogen"},
                                              {kZirconium, "Zr", "M", "Zirconium"},
                                              {kU235, "U235", "A", "U-235"},
                                              {kU238, "U238", "A", "U-238"},
                                              {kPu239, "Pu239", "A", "Pu-239"}}));
    return path;
}

namespace {

// Linear interpolation between (x1, y1) and (x2, y2) at x, in Lagrange form.
double Lagrange(double x1, double y1, double x2, double y2, double x) {
    return y1 * (x - x2) / (x1 - x2) + y2 * (x - x1) / (x2 - x1);
}

double Row(const std::vector<float>& sigmas, const float* row, double sigma) {
    const size_t n = sigmas.size();
    if (n == 1)
        return row[0];
    if (sigma >= sigmas[n - 1])
        return row[n - 1];
    if (sigma >= sigmas[n - 2]) // 1/sigma rule in the last interval
        return Lagrange(1.0 / sigmas[n - 2], row[n - 2], 1.0 / sigmas[n - 1], row[n - 1],
                        1.0 / sigma);
    size_t i = 0;
    while (i + 2 < n && sigma > sigmas[i + 1])
        ++i;
    return Lagrange(std::sqrt(double(sigmas[i])), row[i], std::sqrt(double(sigmas[i + 1])),
                    row[i + 1], std::sqrt(std::max(sigma, 0.0)));
}

} // namespace

double ReferenceRit(const std::vector<float>& temps, const std::vector<float>& sigmas,
                    const std::vector<float>& values, double temp, double sigma) {
    const size_t m = temps.size(), n = sigmas.size();
    std::vector<double> rows;
    for (size_t t = 0; t < m; ++t)
        rows.push_back(Row(sigmas, values.data() + t * n, sigma));
    if (m == 1)
        return rows[0];
    size_t i = 0;
    while (i + 2 < m && temp > temps[i + 1])
        ++i;
    return Lagrange(std::sqrt(double(temps[i])), rows[i], std::sqrt(double(temps[i + 1])),
                    rows[i + 1], std::sqrt(temp));
}

} // namespace qelvar::test
