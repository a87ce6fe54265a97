#include "demo/DemoLibrary.h"

#include "demo/DemoNuclides.h"
#include "demo/DemoPhysics.h"

namespace qelvar::demo {

namespace {

// The WIMS 69-group boundaries in eV, highest first: 14 fast, 13 resonance, 42 thermal groups.
constexpr double kWims69[] = {
    1e+07,   6.0655e+06, 3.679e+06, 2.231e+06, 1.353e+06, 821000, 500000, 302500,  183000, 111000,
    67340,   40850,      24780,     15030,     9118,      5530,   3519.1, 2239.45, 1425.1, 906.898,
    367.262, 148.728,    75.501,    48.052,    27.7,      15.968, 9.877,  4,       3.3,    2.6,
    2.1,     1.5,        1.3,       1.15,      1.123,     1.097,  1.071,  1.045,   1.02,   0.996,
    0.972,   0.95,       0.91,      0.85,      0.78,      0.625,  0.5,    0.4,     0.35,   0.32,
    0.3,     0.28,       0.25,      0.22,      0.18,      0.14,   0.1,    0.08,    0.067,  0.058,
    0.05,    0.042,      0.035,     0.03,      0.025,     0.02,   0.015,  0.01,    0.005,  1e-05};
constexpr int kFast = 14;
constexpr int kResonance = 13;
constexpr int kThermal = 42;
constexpr int kGroups = kFast + kResonance + kThermal;
// The fission spectrum is given over the fast and resonance groups.
constexpr int kSpectrumGroups = kFast + kResonance;

std::vector<float> Floats(const std::vector<double>& values, size_t first, size_t count) {
    std::vector<float> out;
    for (size_t i = first; i < first + count; ++i)
        out.push_back(static_cast<float>(values[i]));
    return out;
}

wimsd::Row ToRow(const TransferRow& transfer, int g) {
    wimsd::Row row;
    row.selfPos = static_cast<float>(g - transfer.firstGroup + 1);
    for (double v : transfer.values)
        row.values.push_back(static_cast<float>(v));
    return row;
}

struct Group {
    std::vector<float> transport, absorption, nuFission, fission;
    std::vector<wimsd::Row> rows;
    std::vector<double> scatterValues;
};

// Transport, absorption, fission and scattering rows of groups first..first+count-1.
Group BuildGroups(const NuclideModel& model, const GroupGrid& grid, double kelvin, int first,
                  int count, std::vector<std::vector<double>>* matrix) {
    const GroupValues values = AverageGroups(model, grid, kelvin, first, count);
    const double meanCosine = 2 / (3 * model.mass);
    Group out;
    out.scatterValues = values.scatter;
    for (int g = first; g < first + count; ++g) {
        const size_t i = static_cast<size_t>(g - first);
        const double absorption = values.capture[i] + values.fission[i];
        const double scatter = values.scatter[i];
        out.absorption.push_back(static_cast<float>(absorption));
        out.transport.push_back(static_cast<float>(absorption + scatter * (1 - meanCosine)));
        out.nuFission.push_back(static_cast<float>(values.nuFission[i]));
        out.fission.push_back(static_cast<float>(values.fission[i]));
        const TransferRow transfer = g < grid.FirstThermal()
                                         ? SlowingDownRow(model, grid, g, kelvin, scatter)
                                         : ThermalRow(model, grid, g, kelvin, scatter);
        out.rows.push_back(ToRow(transfer, g));
        if (matrix)
            for (size_t k = 0; k < transfer.values.size(); ++k)
                (*matrix)[static_cast<size_t>(g)][static_cast<size_t>(transfer.firstGroup) + k] =
                    transfer.values[k];
    }
    return out;
}

wimsd::Nuclide BuildNuclide(const DemoNuclide& demo, const GroupGrid& grid,
                            std::vector<std::vector<double>>* matrix) {
    const NuclideModel& model = demo.model;
    wimsd::Nuclide n;
    n.nin = model.nin;
    n.weight = static_cast<float>(demo.atomicWeight);
    n.unused3 = demo.charge;
    n.nf = model.nf;
    const double first = model.temps.front();
    const Group fast = BuildGroups(model, grid, first, 0, kFast + kResonance, matrix);
    n.transport = fast.transport;
    n.absorption = fast.absorption;
    if (model.nf >= 2) {
        n.nuFission = fast.nuFission;
        n.fission = fast.fission;
    }
    n.scatter = fast.rows;
    // Resonance-group parameters the viewer does not use: scattering, the intermediate
    // resonance factor, its product with the scattering, and the transport scattering.
    for (int g = kFast; g < kFast + kResonance; ++g) {
        const double s = fast.scatterValues[static_cast<size_t>(g)];
        n.resA.push_back(static_cast<float>(s));
        n.resB.push_back(static_cast<float>(model.lambda));
        n.resE.push_back(static_cast<float>(model.lambda * s));
        n.resF.push_back(static_cast<float>(s * (1 - 2 / (3 * model.mass))));
    }
    n.temps = model.temps;
    for (size_t t = 0; t < model.temps.size(); ++t) {
        const Group thermal = BuildGroups(model, grid, model.temps[t], kFast + kResonance, kThermal,
                                          t == 0 ? matrix : nullptr);
        wimsd::ThermalBlock block;
        block.transport = thermal.transport;
        block.absorption = thermal.absorption;
        if (model.nf >= 2) {
            block.nuFission = thermal.nuFission;
            block.fission = thermal.fission;
        }
        block.scatter = thermal.rows;
        n.blocks.push_back(block);
    }
    return n;
}

wimsd::RitTable Table(const NuclideModel& model, const GroupGrid& grid, int g, bool nuFission) {
    wimsd::RitTable table;
    table.unused = g + 1;
    table.id = static_cast<float>(model.nin);
    table.temps = model.tableTemps;
    table.sigmas = model.tableSigmas;
    const std::vector<double> values =
        ShieldedTable(model, grid, g, model.tableTemps, model.tableSigmas, nuFission);
    table.values = Floats(values, 0, values.size());
    return table;
}

// The preamble: the fission spectrum, then one burnup record per actinide (identifier, energy
// released per fission in MeV, decay constant in 1/s).
std::vector<float> Preamble(const std::vector<double>& bounds,
                            const std::vector<DemoNuclide>& nuclides, int& burnupRecords) {
    std::vector<float> preamble =
        Floats(FissionSpectrum(bounds, kSpectrumGroups), 0, static_cast<size_t>(kSpectrumGroups));
    burnupRecords = 0;
    for (const DemoNuclide& n : nuclides)
        if (n.model.nf >= 2) {
            preamble.push_back(static_cast<float>(n.model.nin));
            preamble.push_back(static_cast<float>(n.energyPerFission));
            preamble.push_back(static_cast<float>(n.decayConstant));
            ++burnupRecords;
        }
    return preamble;
}

} // namespace

DemoLibrary BuildDemoLibrary() {
    const std::vector<double> bounds(std::begin(kWims69), std::end(kWims69));
    const GroupGrid grid(bounds, kFast, kFast + kResonance);
    std::vector<DemoNuclide> nuclides = DemoNuclides();

    DemoLibrary demo;
    wimsd::Library& lib = demo.library;
    lib.fast = kFast;
    lib.resonance = kResonance;
    lib.thermal = kThermal;
    lib.h3 = kSpectrumGroups;
    lib.bounds = Floats(bounds, 0, bounds.size());
    lib.preamble = Preamble(bounds, nuclides, lib.h7);

    std::vector<float> p1;
    for (DemoNuclide& n : nuclides) {
        Prepare(n.model);
        std::vector<std::vector<double>> matrix(kGroups, std::vector<double>(kGroups, 0.0));
        lib.nuclides.push_back(BuildNuclide(n, grid, n.p1 ? &matrix : nullptr));
        demo.materials.push_back({n.model.nin, n.symbol, n.klass, n.name});
        if (n.p1)
            for (int g = 0; g < kGroups; ++g)
                for (int to = 0; to < kGroups; ++to)
                    p1.push_back(
                        static_cast<float>(matrix[static_cast<size_t>(g)][static_cast<size_t>(to)] *
                                           MeanCosine(n.model.mass, grid, g, to)));
    }
    // Per resonance group, the tables of every nuclide that has them, in library order: the
    // absorption table, and for NF = 3 the nu-fission table straight after it.
    for (int g = kFast; g < kFast + kResonance; ++g) {
        std::vector<wimsd::RitTable> block;
        for (const DemoNuclide& n : nuclides) {
            if (n.model.nf < 1 || n.model.nf > 3)
                continue;
            block.push_back(Table(n.model, grid, g, false));
            if (n.model.nf == 3)
                block.push_back(Table(n.model, grid, g, true));
        }
        lib.ritBlocks.push_back(block);
    }
    lib.p1Section = true;
    lib.p1Values = p1;
    return demo;
}

bool WriteDemoLibrary(const std::string& folder, std::string& error) {
    const DemoLibrary demo = BuildDemoLibrary();
    const std::string lib = folder + "/" + kDemoLibraryFile;
    const std::string lst = folder + "/" + kDemoListFile;
    if (!wimsd::WriteFile(lib, wimsd::LibraryText(demo.library))) {
        error = "cannot write " + lib;
        return false;
    }
    if (!wimsd::WriteFile(lst, wimsd::MaterialListText(demo.materials))) {
        error = "cannot write " + lst;
        return false;
    }
    return true;
}

} // namespace qelvar::demo
