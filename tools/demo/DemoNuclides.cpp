/*
 * Builds the input data of the cross-section models: one function per nuclide fills a DemoNuclide
 * with its material-row fields and a NuclideModel of 2200 m/s values, resonances, smooth curves
 * and thresholds. DemoNuclides calls these functions in a fixed order, then sets each model's mass
 * from its atomic weight. U-238 also gets a ladder of generated resonances from a seeded
 * generator. The models leave here without their 1/v coefficients, so Prepare has to run on each
 * of them before Evaluate is used.
 */
#include "demo/DemoNuclides.h"

#include <cmath>
#include <cstdint>

namespace qelvar::demo {

namespace {

constexpr double kNeutronMass = 1.008665; // amu
const std::vector<float> kRoom = {293.6f};
// Background cross sections of the tables: fuel per absorber atom, structure per atom.
const std::vector<float> kFuelSigmas = {10, 20, 50, 100, 200, 500, 1000, 1e10f};
// The last background, 1e10, dwarfs the total cross section, so the flux in ShieldedTable follows
// the weights alone and that column holds the unshielded average.
const std::vector<float> kStructureSigmas = {10, 30, 100, 300, 1000, 1e4f, 1e10f};

// A small linear congruential generator with a fixed seed: the same ladder on every run and
// with every standard library.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_nState(seed) {}
    double Next() { // in (0, 1)
        m_nState = m_nState * 1664525u + 1013904223u;
        // Drops the 8 low bits, which have short periods in such a generator. Adding 0.5 to the
        // other 24 before dividing by 2^24 keeps the result strictly between 0 and 1, so the
        // logarithm in Ladder never sees zero.
        return (static_cast<double>(m_nState >> 8) + 0.5) / 16777216.0;
    }

private:
    std::uint32_t m_nState;
};

// Unresolved-looking s-wave resonances of an even-even heavy nuclide between `from` and `to`
// eV: Wigner-like spacing around `spacing`, Porter-Thomas neutron widths from the strength
// function, a constant radiation width.
std::vector<Resonance> Ladder(double from, double to, double spacing, double strength,
                              double gammaWidth, double mass, std::uint32_t seed) {
    std::vector<Resonance> ladder;
    Lcg random(seed);
    const double kPi = 3.14159265358979323846;
    // Steps run from 0.4 to 1.6 spacings and average one, so with the 50 eV of U-238 two levels
    // never sit closer than 20 eV. The first level lies less than one spacing above `from`.
    for (double e = from + spacing * random.Next(); e < to;
         e += spacing * (0.4 + 1.2 * random.Next())) {
        // Box-Muller gives one standard normal value. Its square has a mean of 1 and follows the
        // Porter-Thomas distribution, chi-squared with one degree of freedom.
        const double gauss =
            std::sqrt(-2 * std::log(random.Next())) * std::cos(2 * kPi * random.Next());
        // The mean width at 1 eV is strength * spacing, for U-238 1e-4 * 50 = 0.005 eV, and it
        // grows with the square root of energy: 0.005 * 30 = 0.15 eV at 900 eV.
        const double neutronWidth = strength * spacing * std::sqrt(e) * gauss * gauss;
        const double width = neutronWidth + gammaWidth;
        // The 0 K peak is 4 pi times the squared reduced wavelength, which supplies 2.608e6 / e
        // and the mass factor, times the neutron share of the width.
        const double peak = 2.608e6 / e * std::pow((mass + 1) / mass, 2) * neutronWidth / width;
        // The reach of 0.1 removes the line at thermal energies: at 0.0253 eV it is about 10
        // reaches away, and the square, 100, is past the cutoff of 30 in ResonanceParts.
        ladder.push_back({e, peak, width, gammaWidth / width, 0, 0.1});
    }
    return ladder;
}

DemoNuclide U235() {
    DemoNuclide d;
    d.symbol = "U235", d.klass = "F", d.name = "U-235";
    d.atomicWeight = 235.0439, d.charge = 92, d.energyPerFission = 202.5,
    d.decayConstant = 3.12e-17;
    NuclideModel& m = d.model;
    m.nin = 92235, m.nf = 3, m.temps = {293.6f, 600, 900, 1200};
    m.captureAt2200 = 98.8, m.fissionAt2200 = 585.1;
    // Capture and fission shares may add up to at most 1, because ResonanceParts gives the rest to
    // scattering: the first line leaves 1 - 0.35 - 0.60 = 0.05.
    m.resonances = {{0.2733, 250, 0.11, 0.35, 0.60}, {1.135, 1600, 0.135, 0.30, 0.60},
                    {2.035, 900, 0.11, 0.45, 0.45},  {3.61, 1200, 0.09, 0.25, 0.70},
                    {4.85, 450, 0.08, 0.40, 0.50},   {6.39, 1100, 0.10, 0.45, 0.45},
                    {7.08, 1900, 0.07, 0.40, 0.50},  {8.78, 2600, 0.13, 0.30, 0.62},
                    {9.28, 700, 0.09, 0.35, 0.55},   {11.66, 1500, 0.11, 0.45, 0.45},
                    {12.39, 1800, 0.08, 0.35, 0.55}, {19.30, 2400, 0.17, 0.30, 0.62},
                    {21.07, 1300, 0.12, 0.35, 0.55}, {23.42, 900, 0.10, 0.40, 0.50},
                    {32.07, 1000, 0.14, 0.30, 0.60}, {34.39, 1600, 0.16, 0.35, 0.55},
                    {35.19, 1100, 0.12, 0.30, 0.60}, {39.41, 800, 0.10, 0.40, 0.50}};
    // The points start just above the last resonance, at 39.41 eV. Below 40 eV the curve falls
    // with the cube of energy, to 3.0 / 8 = 0.375 b at 20 eV, and Evaluate keeps the larger of
    // this and the 1/v part.
    m.captureAbove = {{40, 3.0},   {100, 6.0},  {1e3, 4.0},  {1e4, 1.5},
                      {1e5, 0.45}, {1e6, 0.11}, {1e7, 0.005}};
    m.fissionAbove = {{40, 16},    {100, 20},  {1e3, 9},   {1e4, 3.5}, {1e5, 1.9},
                      {1e6, 1.22}, {5e6, 1.1}, {7e6, 1.6}, {1e7, 1.75}};
    m.scatter = {{1e-5, 15}, {1, 12}, {1e3, 11.5}, {1e5, 9.5}, {1e6, 4.0}, {3e6, 3.5}, {1e7, 2.6}};
    m.inelastic = {1e5, 1.8, 5e5};
    m.nu0 = 2.43, m.nuSlope = 0.06;
    m.lambda = 0.8;
    m.tableTemps = {293.6f, 600, 900, 1200}, m.tableSigmas = kFuelSigmas;
    return d;
}

DemoNuclide U238() {
    DemoNuclide d;
    d.symbol = "U238", d.klass = "F", d.name = "U-238";
    d.atomicWeight = 238.0508, d.charge = 92, d.energyPerFission = 205.9,
    d.decayConstant = 4.92e-18;
    NuclideModel& m = d.model;
    m.nin = 92238, m.nf = 2, m.temps = {293.6f, 600, 900, 1200};
    // Ladder needs the mass for its peaks, so it is set here already; DemoNuclides later assigns
    // the same value, 238.0508 / 1.008665 = 236.006.
    m.mass = d.atomicWeight / kNeutronMass;
    m.captureAt2200 = 2.68, m.fissionAt2200 = 1e-5;
    m.resonances = {{6.674, 23900, 0.0245, 0.94, 0}, {20.87, 38600, 0.033, 0.69, 0},
                    {36.68, 42800, 0.0568, 0.40, 0}, {66.03, 20500, 0.0475, 0.48, 0},
                    {80.75, 2460, 0.0249, 0.92, 0},  {102.5, 19300, 0.094, 0.245, 0},
                    {116.9, 12400, 0.0511, 0.45, 0}, {189.7, 12100, 0.183, 0.125, 0},
                    {208.5, 8700, 0.074, 0.31, 0},   {237.4, 5980, 0.05, 0.46, 0}};
    // Their wings stop short of thermal energies, where bound levels would cancel them.
    for (Resonance& r : m.resonances)
        r.reach = 0.5;
    // Appended after the loop above, so these lines keep their own reach of 0.1 instead of 0.5.
    // The ladder starts above the last listed resonance, at 237.4 eV, and captureAbove begins near
    // its upper end.
    const std::vector<Resonance> ladder = Ladder(250, 9118, 50, 1e-4, 0.023, m.mass, 238u);
    m.resonances.insert(m.resonances.end(), ladder.begin(), ladder.end());
    m.captureAbove = {{9e3, 0.5}, {1e5, 0.14}, {1e6, 0.12}, {1e7, 0.003}};
    // The steps add up: at 2 MeV only the first is open and gives 0.56 * (1 - exp(-1.1e6 / 3e5)) =
    // 0.546 b.
    m.fissionThresholds = {{9e5, 0.56, 3e5}, {6e6, 0.45, 5e5}};
    m.scatter = {{1e-5, 9.5}, {1, 9.3},   {1e3, 9.0}, {1e5, 10.5},
                 {1e6, 4.6},  {3e6, 3.6}, {1e7, 2.7}};
    m.inelastic = {4.49e4, 2.6, 8e5};
    m.nu0 = 2.49, m.nuSlope = 0.06;
    m.lambda = 0.6;
    m.tableTemps = {293.6f, 600, 900, 1200}, m.tableSigmas = kFuelSigmas;
    return d;
}

DemoNuclide Pu239() {
    DemoNuclide d;
    d.symbol = "Pu239", d.klass = "F", d.name = "Pu-239";
    d.atomicWeight = 239.0522, d.charge = 94, d.energyPerFission = 211.0,
    d.decayConstant = 9.11e-13;
    NuclideModel& m = d.model;
    // nf is 4, outside the 1 to 3 that go with resonance tables, so tableTemps and tableSigmas
    // stay empty here.
    m.nin = 94239, m.nf = 4, m.temps = {293.6f, 600, 900};
    m.captureAt2200 = 270.3, m.fissionAt2200 = 747.4;
    m.resonances = {{0.2956, 5000, 0.10, 0.36, 0.62}, {7.815, 9000, 0.10, 0.45, 0.45},
                    {10.93, 4500, 0.18, 0.30, 0.65},  {11.89, 2500, 0.08, 0.50, 0.40},
                    {14.31, 1800, 0.12, 0.35, 0.55},  {14.68, 2200, 0.09, 0.40, 0.50},
                    {15.46, 1900, 0.11, 0.40, 0.50},  {17.66, 2700, 0.14, 0.30, 0.60},
                    {22.29, 2500, 0.12, 0.35, 0.55},  {26.26, 1600, 0.15, 0.30, 0.60},
                    {32.32, 1200, 0.13, 0.35, 0.55},  {41.45, 2100, 0.20, 0.30, 0.60},
                    {44.48, 1400, 0.14, 0.35, 0.55},  {50.10, 1000, 0.20, 0.30, 0.60}};
    m.captureAbove = {{60, 8}, {1e3, 5}, {1e4, 1.8}, {1e5, 0.5}, {1e6, 0.05}, {1e7, 0.002}};
    m.fissionAbove = {{60, 20}, {1e3, 10}, {1e4, 4}, {1e5, 1.75}, {1e6, 1.75}, {1e7, 2.3}};
    m.scatter = {{1e-5, 9}, {1, 8}, {1e3, 10}, {1e5, 10.5}, {1e6, 4.5}, {1e7, 2.8}};
    m.inelastic = {5.7e4, 1.6, 6e5};
    m.nu0 = 2.87, m.nuSlope = 0.012;
    m.lambda = 0.8;
    return d;
}

DemoNuclide Hydrogen() {
    DemoNuclide d;
    d.symbol = "H1", d.klass = "M", d.name = "H1-in-H2O", d.p1 = true;
    d.atomicWeight = 1.00794, d.charge = 1;
    NuclideModel& m = d.model;
    m.nin = 1001, m.temps = {293.6f, 600};
    m.captureAt2200 = 0.3326;
    m.scatter = {{1e-5, 20.44}, {1e4, 20.3}, {1e5, 12.7}, {1e6, 4.26}, {3e6, 2.3}, {1e7, 0.95}};
    // Adds to the smooth curve: at 0.0253 eV and 293.6 K Evaluate gives 20.44 + 28 * exp(-0.0253 /
    // 0.5) = 47.1 b, while above a few eV the extra term has died out.
    m.boundScatter = 28;
    return d;
}

DemoNuclide Deuterium() {
    DemoNuclide d;
    d.symbol = "D2", d.klass = "M", d.name = "D-in-D2O", d.p1 = true;
    d.atomicWeight = 2.0141, d.charge = 1;
    NuclideModel& m = d.model;
    m.nin = 1002, m.temps = kRoom;
    m.captureAt2200 = 5.19e-4;
    m.scatter = {{1e-5, 3.39}, {1e4, 3.39}, {1e5, 3.2}, {1e6, 2.6}, {1e7, 1.5}};
    m.boundScatter = 3.0;
    return d;
}

DemoNuclide Oxygen() {
    DemoNuclide d;
    d.symbol = "O16", d.klass = "M", d.name = "O-16", d.p1 = true;
    d.atomicWeight = 15.9949, d.charge = 8;
    NuclideModel& m = d.model;
    m.nin = 8016, m.temps = kRoom;
    m.captureAt2200 = 1.9e-4;
    m.captureThresholds = {{2.4e6, 0.25, 2e6}}; // (n,alpha)
    m.scatter = {{1e-5, 3.76}, {1e4, 3.76}, {2e5, 3.6}, {1e6, 2.5}, {2e6, 1.2}, {1e7, 1.0}};
    // Both shares are written out as 0 because captureShare defaults to 1. These are pure
    // scattering lines on top of the smooth curve.
    m.resonances = {{4.34e5, 14, 4.5e4, 0, 0}, {1.0e6, 7, 1e5, 0, 0}, {1.65e6, 6, 7e4, 0, 0}};
    m.inelastic = {6.1e6, 0.3, 1e6};
    return d;
}

DemoNuclide Graphite() {
    DemoNuclide d;
    d.symbol = "C", d.klass = "M", d.name = "C-graphite", d.p1 = true;
    d.atomicWeight = 12.0107, d.charge = 6;
    NuclideModel& m = d.model;
    m.nin = 6000, m.temps = {293.6f, 600, 1200};
    m.captureAt2200 = 3.5e-3;
    m.captureThresholds = {{6.2e6, 0.15, 1e6}};
    m.scatter = {{1e-5, 4.74}, {1e4, 4.7}, {1e5, 4.5}, {1e6, 2.6}, {2e6, 1.7}, {1e7, 1.1}};
    m.resonances = {{2.08e6, 3.5, 6e3, 0, 0}};
    m.inelastic = {4.8e6, 0.4, 1e6};
    return d;
}

DemoNuclide Iron() {
    DemoNuclide d;
    d.symbol = "Fe", d.klass = "S", d.name = "Fe-natural";
    d.atomicWeight = 55.845, d.charge = 26;
    NuclideModel& m = d.model;
    m.nin = 26000, m.nf = 1, m.temps = {293.6f, 600};
    m.captureAt2200 = 2.56;
    // The two broad lines are nearly all scattering: a share of 0.0005 in a width of 1500 eV
    // leaves a capture width of 0.75 eV.
    m.resonances = {{1150, 240, 0.63, 0.9, 0},
                    {3950, 40, 0.9, 0.6, 0},
                    {7760, 60, 2.2, 0.5, 0},
                    {2.77e4, 150, 1500, 0.0005, 0},
                    {8.3e4, 60, 2e3, 0.001, 0}};
    m.captureAbove = {{1e4, 0.04}, {1e5, 0.008}, {1e6, 0.005}, {1e7, 0.001}};
    m.captureThresholds = {{3e6, 0.12, 3e6}}; // (n,p) and (n,alpha)
    m.scatter = {{1e-5, 11.3}, {1e3, 11.0}, {1e4, 10}, {1e5, 3.5},
                 {1e6, 3.0},   {3e6, 2.5},  {1e7, 2.0}};
    m.inelastic = {8.6e5, 1.4, 1.5e6};
    m.lambda = 0.9;
    m.tableTemps = {293.6f, 600, 900}, m.tableSigmas = kStructureSigmas;
    return d;
}

DemoNuclide Zirconium() {
    DemoNuclide d;
    d.symbol = "Zr", d.klass = "S", d.name = "Zr-natural";
    d.atomicWeight = 91.224, d.charge = 40;
    NuclideModel& m = d.model;
    m.nin = 40000, m.nf = 1, m.temps = {293.6f, 600};
    m.captureAt2200 = 0.185;
    m.resonances = {{181.2, 120, 0.15, 0.8, 0},
                    {292.4, 650, 0.25, 0.75, 0},
                    {301.3, 400, 0.2, 0.5, 0},
                    {2260, 60, 1.2, 0.4, 0},
                    {4150, 30, 2.0, 0.3, 0}};
    m.captureAbove = {{1e4, 0.06}, {1e5, 0.03}, {1e6, 0.01}, {1e7, 0.002}};
    m.scatter = {{1e-5, 6.4}, {1e3, 6.3}, {1e4, 6.8}, {1e5, 7.5}, {1e6, 4.8}, {1e7, 3.0}};
    m.inelastic = {9.3e5, 1.2, 1e6};
    m.lambda = 0.9;
    m.tableTemps = {293.6f, 600, 900}, m.tableSigmas = kStructureSigmas;
    return d;
}

DemoNuclide Boron10() {
    DemoNuclide d;
    d.symbol = "B10", d.klass = "P", d.name = "B-10";
    d.atomicWeight = 10.0129, d.charge = 5;
    NuclideModel& m = d.model;
    m.nin = 5010, m.temps = kRoom;
    // With no resonances and no captureAbove points, the 1/v part is the whole capture: at 2.53e4
    // eV its factor is 0.001, which leaves 3.84 b.
    m.captureAt2200 = 3840; // (n,alpha), 1/v far into the fast range
    m.scatter = {{1e-5, 2.24}, {1e4, 2.2}, {1e5, 2.4}, {1e6, 2.6}, {1e7, 1.4}};
    return d;
}

DemoNuclide Cadmium() {
    DemoNuclide d;
    d.symbol = "Cd", d.klass = "P", d.name = "Cd-natural";
    d.atomicWeight = 112.414, d.charge = 48;
    NuclideModel& m = d.model;
    m.nin = 48000, m.temps = {293.6f, 600};
    m.captureAt2200 = 2520; // mostly the Cd-113 resonance at 0.178 eV
    // The first line alone gives about nine tenths of the 2520 b at 0.0253 eV, so Prepare leaves a
    // 1/v coefficient near 250 b. A higher peak would push that towards the 5% floor of 126 b.
    m.resonances = {{0.1783, 7200, 0.113, 0.99, 0}, {4.53, 300, 0.12, 0.8, 0},
                    {18.4, 1500, 0.12, 0.9, 0},     {27.5, 600, 0.15, 0.8, 0},
                    {63.8, 400, 0.2, 0.7, 0},       {85.0, 300, 0.25, 0.6, 0}};
    m.captureAbove = {{1e3, 1.5}, {1e4, 0.5}, {1e5, 0.2}, {1e6, 0.05}, {1e7, 0.005}};
    m.scatter = {{1e-5, 6.5}, {1e3, 5.5}, {1e5, 6.5}, {1e6, 5.0}, {1e7, 3.0}};
    m.inelastic = {3e5, 1.5, 1e6};
    return d;
}

// A pseudo-nuclide that adds a flat 10 b of scattering: its class-D row has no reaction type.
DemoNuclide Scatterer() {
    DemoNuclide d;
    d.symbol = "BkgScat", d.klass = "D", d.name = "Background-scatterer";
    d.atomicWeight = 100.8665, d.charge = 0;
    NuclideModel& m = d.model;
    m.nin = 9999, m.temps = kRoom;
    m.captureAt2200 = 1e-4;
    // With a single point LogLog returns the same value on both sides of it, hence 10 b at all
    // energies.
    m.scatter = {{1e-5, 10}};
    return d;
}

} // namespace

std::vector<DemoNuclide> DemoNuclides() {
    std::vector<DemoNuclide> nuclides = {U235(),      U238(),    Pu239(),    Hydrogen(),
                                         Deuterium(), Oxygen(),  Graphite(), Iron(),
                                         Zirconium(), Boron10(), Cadmium(),  Scatterer()};
    for (DemoNuclide& n : nuclides)
        n.model.mass = n.atomicWeight / kNeutronMass;
    return nuclides;
}

} // namespace qelvar::demo
