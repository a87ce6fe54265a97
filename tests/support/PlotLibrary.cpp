#include "support/PlotLibrary.h"

#include "wimswriter/WimsWriter.h"

#include <cmath>

namespace qelvar::test {

namespace {
using wimsd::Nuclide;
using wimsd::Row;

// A resonance bump in log-energy around `peak` eV.
double Resonance(double energy, double peak, double height) {
    const double d = (std::log10(energy) - std::log10(peak)) / 0.04;
    return height * std::exp(-d * d);
}

struct Shape {
    double absorption, scattering, fission, nu;
};

Shape Fissile(double e, double tempFactor) {
    Shape s;
    const double oneOverV = std::sqrt(0.0253 / e);
    double res = Resonance(e, 6.67, 60) + Resonance(e, 20.9, 35) + Resonance(e, 36.7, 25) +
                 Resonance(e, 1100, 8);
    res *= tempFactor;
    s.absorption = 680 * oneOverV + res + (e > 1e5 ? 1.2 : 0.4);
    s.fission = 0.85 * 680 * oneOverV + 0.6 * res + (e > 1e5 ? 1.25 : 0.3);
    if (s.fission > s.absorption)
        s.fission = 0.97 * s.absorption;
    s.scattering = 12 + 0.3 * res + (e > 1e5 ? -7 * std::log10(e / 1e5) / 2 : 0);
    s.nu = 2.43 + 0.13 * e / 1e6;
    return s;
}

Shape Moderator(double e) {
    Shape s;
    s.absorption = 0.332 * std::sqrt(0.0253 / e);
    s.scattering = e > 1e4 ? 20.4 * std::pow(1e4 / e, 0.35) : (e < 1 ? 20.4 + 15 / (1 + e) : 20.4);
    s.fission = 0;
    s.nu = 0;
    return s;
}

std::vector<float> BoundsFor(int groups) {
    if (groups == 69)
        return Wims69Bounds();
    return wimsd::LethargyBounds(groups, 1e7f, 1e-5f);
}

Row ScatterRowOf(double total) {
    Row row;
    row.selfPos = 1;
    row.values = {static_cast<float>(0.8 * total), static_cast<float>(0.15 * total),
                  static_cast<float>(0.05 * total)};
    return row;
}

template <typename ShapeOf>
Nuclide MakeNuclide(int nin, bool fissile, const std::vector<float>& temps,
                    const std::vector<float>& bounds, int fast, int resonance, ShapeOf shapeOf) {
    const int groups = static_cast<int>(bounds.size()) - 1;
    const int fastRes = fast + resonance;
    Nuclide n;
    n.nin = nin;
    n.weight = fissile ? 233.02f : 0.9992f;
    n.nf = fissile ? 2 : 0;
    auto mid = [&](int g) {
        const double lo =
            bounds[static_cast<size_t>(g + 1)] > 0 ? bounds[static_cast<size_t>(g + 1)] : 1e-5;
        return std::sqrt(static_cast<double>(bounds[static_cast<size_t>(g)]) * lo);
    };
    for (int g = 0; g < fastRes; ++g) {
        const Shape s = shapeOf(mid(g), 1.0);
        n.transport.push_back(static_cast<float>(s.absorption + 0.9 * s.scattering));
        n.absorption.push_back(static_cast<float>(s.absorption));
        if (fissile) {
            n.fission.push_back(static_cast<float>(s.fission));
            n.nuFission.push_back(static_cast<float>(s.nu * s.fission));
        }
        n.scatter.push_back(ScatterRowOf(s.scattering));
    }
    for (int g = fast; g < fastRes; ++g) {
        n.resA.push_back(1.0f);
        n.resB.push_back(1.0f);
        n.resE.push_back(1.0f);
        n.resF.push_back(1.0f);
    }
    n.temps = temps;
    for (float temp : temps) {
        const double tempFactor = std::sqrt(300.0 / temp);
        wimsd::ThermalBlock block;
        for (int g = fastRes; g < groups; ++g) {
            const Shape s = shapeOf(mid(g), tempFactor);
            block.transport.push_back(static_cast<float>(s.absorption + 0.9 * s.scattering));
            block.absorption.push_back(static_cast<float>(s.absorption));
            if (fissile) {
                block.fission.push_back(static_cast<float>(s.fission));
                block.nuFission.push_back(static_cast<float>(s.nu * s.fission));
            }
            block.scatter.push_back(ScatterRowOf(s.scattering));
        }
        n.blocks.push_back(block);
    }
    return n;
}
} // namespace

const std::vector<float>& Wims69Bounds() {
    static const std::vector<float> kBounds = {
        1e+07f,    6.0655e+06f, 3.679e+06f, 2.231e+06f, 1.353e+06f, 821000.0f, 500000.0f, 302500.0f,
        183000.0f, 111000.0f,   67340.0f,   40850.0f,   24780.0f,   15030.0f,  9118.0f,   5530.0f,
        3519.1f,   2239.45f,    1425.1f,    906.898f,   367.262f,   148.728f,  75.501f,   48.052f,
        27.7f,     15.968f,     9.877f,     4.0f,       3.3f,       2.6f,      2.1f,      1.5f,
        1.3f,      1.15f,       1.123f,     1.097f,     1.071f,     1.045f,    1.02f,     0.996f,
        0.972f,    0.95f,       0.91f,      0.85f,      0.78f,      0.625f,    0.5f,      0.4f,
        0.35f,     0.32f,       0.3f,       0.28f,      0.25f,      0.22f,     0.18f,     0.14f,
        0.1f,      0.08f,       0.067f,     0.058f,     0.05f,      0.042f,    0.035f,    0.03f,
        0.025f,    0.02f,       0.015f,     0.01f,      0.005f,     1e-05f};
    return kBounds;
}

std::string WritePlotLibrary(const std::string& dir, const std::string& name, int groups) {
    const std::vector<float> bounds = BoundsFor(groups);
    wimsd::Library library;
    if (groups == 69) {
        library.fast = 14;
        library.resonance = 13;
    } else {
        library.fast = groups / 5;
        library.resonance = groups / 5;
    }
    library.thermal = groups - library.fast - library.resonance;
    library.bounds = bounds;
    library.nuclides.push_back(
        MakeNuclide(2235, true, {300, 600}, bounds, library.fast, library.resonance, Fissile));
    library.nuclides.push_back(MakeNuclide(1001, false, {300}, bounds, library.fast,
                                           library.resonance,
                                           [](double e, double) { return Moderator(e); }));
    const std::string base = dir + "/" + name;
    wimsd::WriteFile(base + ".lib", wimsd::LibraryText(library));
    wimsd::WriteFile(base + ".lst", wimsd::MaterialListText(
                                        {{2235, "U235", "A", "U235"}, {1001, "H1", "M", "H1"}}));
    return base + ".lib";
}

} // namespace qelvar::test
