#pragma once
// Simple, deterministic cross-section models for the demo library: smooth 1/v and tabulated
// parts, single-level resonances with Doppler broadening, threshold reactions, and the group
// averages, scattering matrices and self-shielded resonance tables built from them. Plausible
// shapes, not evaluated data: energies in eV, cross sections in barn, temperatures in K.

#include <cstddef>
#include <vector>

namespace qelvar::demo {

// A resonance: peak of the total cross section at 0 K, full width at half maximum, and the
// shares of capture and fission (the rest is scattering).
struct Resonance {
    double energy = 0;
    double peak = 0;
    double width = 0;
    double captureShare = 1;
    double fissionShare = 0;
    // When above 0, the line fades out beyond about reach * energy on either side (for the
    // ladders that stand in for unresolved resonances, whose wings must not reach thermal).
    double reach = 0;
};

// A reaction that opens at `energy` and rises to `plateau` over about `rise` eV.
struct Threshold {
    double energy = 0;
    double plateau = 0;
    double rise = 1;
};

struct SmoothPoint {
    double energy = 0;
    double value = 0;
};

struct NuclideModel {
    int nin = 0;
    double mass = 1; // in neutron masses
    int nf = 0;
    std::vector<float> temps; // of the thermal blocks
    double captureAt2200 = 0; // total capture at 0.0253 eV, resonances included
    double fissionAt2200 = 0; // total fission at 0.0253 eV
    // Smooth cross sections wanted above the 1/v range (log-log between points); where a point
    // asks for less than the 1/v part gives, the 1/v part stays.
    std::vector<SmoothPoint> captureAbove, fissionAbove;
    std::vector<SmoothPoint> scatter; // the whole smooth scattering curve, log-log
    double boundScatter = 0;          // extra scattering of a bound moderator at 0.0253 eV, 293.6 K
    std::vector<Resonance> resonances;
    std::vector<Threshold> captureThresholds, fissionThresholds;
    Threshold inelastic;
    double nu0 = 0, nuSlope = 0; // nu = nu0 + nuSlope * E[MeV]
    double lambda = 1;           // intermediate-resonance factor of the resonance groups
    // Resonance tables (NF 1 to 3): their temperatures and background cross sections.
    std::vector<float> tableTemps, tableSigmas;
    // The 1/v coefficients that, with the resonances, give the 2200 m/s values: set by Prepare.
    double capture1v = 0, fission1v = 0;
};

// Sets the 1/v coefficients of the model from its 2200 m/s values.
void Prepare(NuclideModel& model);

// Sub-points of every group, evenly spaced in lethargy, each with its weight (a Maxwellian
// joined to a 1/E spectrum, per unit lethargy).
class GroupGrid {
public:
    GroupGrid(const std::vector<double>& bounds, int firstResonance, int firstThermal);
    int Groups() const { return static_cast<int>(m_energies.size()); }
    const std::vector<double>& Energies(int g) const {
        return m_energies[static_cast<std::size_t>(g)];
    }
    const std::vector<double>& Weights(int g) const {
        return m_weights[static_cast<std::size_t>(g)];
    }
    const std::vector<double>& Bounds() const { return m_bounds; }
    int FirstThermal() const { return m_nFirstThermal; }
    // Index of the group that holds energy e (the last group for anything below the bottom).
    int GroupOf(double e) const;

private:
    std::vector<double> m_bounds;
    std::vector<std::vector<double>> m_energies, m_weights;
    int m_nFirstThermal = 0;
};

struct PointValues {
    double capture = 0, fission = 0, scatter = 0;
};

// The point cross sections of a nuclide at a temperature.
PointValues Evaluate(const NuclideModel& model, double energy, double kelvin);

double Nu(const NuclideModel& model, double energy);

// Group averages over the grid at a temperature, for groups first..first+count-1 (entry 0 is
// group first).
struct GroupValues {
    std::vector<double> capture, fission, nuFission, scatter;
};
GroupValues AverageGroups(const NuclideModel& model, const GroupGrid& grid, double kelvin,
                          int first, int count);

// Scattering out of group g into groups g + first .. : the values (summing to the group's
// scattering cross section `sigma`) and the position of the within-group term.
struct TransferRow {
    int firstGroup = 0;
    std::vector<double> values;
};
// Slowing down by elastic (and, above its threshold, inelastic) scattering.
TransferRow SlowingDownRow(const NuclideModel& model, const GroupGrid& grid, int g, double kelvin,
                           double sigma);
// The thermal groups: a gas-like kernel that tends to a Maxwellian at `kelvin`, with
// up-scattering, limited to the thermal groups.
TransferRow ThermalRow(const NuclideModel& model, const GroupGrid& grid, int g, double kelvin,
                       double sigma);
// The mean cosine of scattering from group g into group to, for the P1 matrices.
double MeanCosine(double mass, const GroupGrid& grid, int g, int to);

// Self-shielded effective absorption (or nu-fission when `nuFission`) of group g, in the
// narrow-resonance flux 1 / (sigma_t + sigma_b): one row per temperature, one column per
// background cross section.
std::vector<double> ShieldedTable(const NuclideModel& model, const GroupGrid& grid, int g,
                                  const std::vector<float>& temps,
                                  const std::vector<float>& backgrounds, bool nuFission);

// The share of the fission spectrum (Watt, thermal fission of U-235) in each group.
std::vector<double> FissionSpectrum(const std::vector<double>& bounds, int groups);

} // namespace qelvar::demo
