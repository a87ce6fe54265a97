/*
 * Turns a NuclideModel into point cross sections and then into group data. Evaluate sums the
 * broadened resonances, the smooth curves and the threshold parts at one energy; the group
 * averages, shielded tables and scattering rows call it at sub-points of a group. GroupGrid fixes
 * sub-points and weights once, so averages and tables share one spectrum. Prepare must run first,
 * since Evaluate reads the 1/v coefficients it sets. Groups are numbered from the highest energy
 * down, so a higher index means slower neutrons.
 */
#include "demo/DemoPhysics.h"

#include <algorithm>
#include <cmath>

namespace qelvar::demo {

namespace {

constexpr double kBoltzmann = 8.617333e-5; // eV/K
constexpr double kRoomKelvin = 293.6;
constexpr double kThermalPoint = 0.0253; // eV
constexpr int kFineSteps = 4000;         // sub-points of a resonance group
constexpr int kCoarseSteps = 400;        // of the other groups
constexpr int kKernelSteps = 60;         // incoming sub-points of a thermal scattering row
constexpr double kDropBelow = 1e-7;      // relative size of a transfer too small to write

// Points must rise in energy and have values above zero, as both go into logarithms or ratios.
// Past the last point the curve stays flat; below the first, `fallBelow` makes half the energy
// give an eighth of the value.
double LogLog(const std::vector<SmoothPoint>& points, double e, bool fallBelow) {
    if (points.empty())
        return 0;
    if (e <= points.front().energy) {
        const SmoothPoint& p = points.front();
        return fallBelow ? p.value * std::pow(e / p.energy, 3.0) : p.value;
    }
    if (e >= points.back().energy)
        return points.back().value;
    size_t i = 1;
    while (points[i].energy < e)
        ++i;
    const SmoothPoint& a = points[i - 1];
    const SmoothPoint& b = points[i];
    // A straight line in log-log scale: between 9.0 at 1e3 and 10.5 at 1e5, an energy of 1e4 gives
    // t = 0.5 and sqrt(9.0 * 10.5) = 9.72.
    const double t = std::log(e / a.energy) / std::log(b.energy / a.energy);
    return a.value * std::pow(b.value / a.value, t);
}

double Rise(const Threshold& t, double e) {
    return e > t.energy ? t.plateau * (1 - std::exp(-(e - t.energy) / t.rise)) : 0;
}

double Rises(const std::vector<Threshold>& thresholds, double e) {
    double sum = 0;
    for (const Threshold& t : thresholds)
        sum += Rise(t, e);
    return sum;
}

// Resonance parts of capture, fission and scattering at e. The line is a pseudo-Voigt profile
// (the natural Lorentzian folded with the Doppler Gaussian) of the same area as the 0 K line:
// Doppler broadening lowers and widens the peak but leaves the far wings natural.
PointValues ResonanceParts(const NuclideModel& model, double e, double kelvin) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr double kLn2x4 = 2.772588722239781; // 4 ln 2
    PointValues sum;
    const double kT = kBoltzmann * kelvin;
    for (const Resonance& r : model.resonances) {
        const double x = e - r.energy;
        double fade = 1;
        if (r.reach > 0) {
            // The 6.674 eV line of U-238, with a reach of 0.5, has y = -1.99 at 0.0253 eV and
            // keeps 2% of its strength. Past a square of 30 the fade is below 1e-13 and the line
            // is skipped.
            const double y = x / (r.reach * r.energy);
            if (y * y > 30)
                continue;
            fade = std::exp(-y * y);
        }
        const double lorentz = r.width;
        // Full width at half maximum of the Doppler Gaussian, with 1.665109 = 2 sqrt(ln 2). For
        // the 6.674 eV line of U-238 at 293.6 K it is 0.089 eV against a natural width of 0.0245
        // eV.
        const double gauss = 1.665109 * std::sqrt(4 * r.energy * kT / model.mass);
        const double g2 = gauss * gauss, l2 = lorentz * lorentz;
        const double fwhm = std::pow(g2 * g2 * gauss + 2.69269 * g2 * g2 * lorentz +
                                         2.42843 * g2 * gauss * l2 + 4.47163 * g2 * l2 * lorentz +
                                         0.07842 * gauss * l2 * l2 + l2 * l2 * lorentz,
                                     0.2);
        const double q = lorentz / fwhm;
        // Lorentzian share of the mix: 0 for a purely Gaussian line, and 1.36603 - 0.47719 +
        // 0.11116 = 1 when the Doppler width vanishes.
        const double eta = q * (1.36603 - q * (0.47719 - q * 0.11116));
        const double half = fwhm / 2;
        double profile = eta * half / (kPi * (x * x + half * half));
        const double exponent = kLn2x4 * x * x / (fwhm * fwhm);
        if (eta < 1 && exponent < 60)
            profile += (1 - eta) * std::sqrt(kLn2x4 / kPi) / fwhm * std::exp(-exponent);
        // The profile has unit area, and peak * pi * width / 2 is the area of the 0 K Lorentzian,
        // so broadening keeps the area.
        const double line = fade * r.peak * kPi * lorentz / 2 * profile;
        const double absorptionShape = line * std::sqrt(r.energy / e); // 1/v of the capture width
        sum.capture += absorptionShape * r.captureShare;
        sum.fission += absorptionShape * r.fissionShare;
        sum.scatter += line * (1 - r.captureShare - r.fissionShare);
    }
    return sum;
}

// When the resonances leave less than 5% of the value, the floor applies and the 2200 m/s total
// comes out above the one asked for.
double OneOverVCoefficient(double at2200, double resonant) {
    // The resonances take their share of the 2200 m/s value; a floor keeps the 1/v part alive.
    return std::max(at2200 - resonant, 0.05 * at2200);
}

double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Evaporation spectrum of inelastic scattering: the share of outgoing energies below x.
double EvaporationShare(double x, double theta) {
    const double y = x / theta;
    return 1 - (1 + y) * std::exp(-y);
}

// Cuts negligible values from the two ends only, so the row stays contiguous, and never cuts the
// within-group term. What is cut is not given back to the rest. `self` must not lie below `first`.
TransferRow Trim(std::vector<double> values, int first, int self) {
    double sum = 0;
    for (double v : values)
        sum += v;
    size_t lo = 0, hi = values.size();
    const size_t selfAt = static_cast<size_t>(self - first);
    while (lo < selfAt && values[lo] < kDropBelow * sum)
        ++lo;
    while (hi > selfAt + 1 && values[hi - 1] < kDropBelow * sum)
        --hi;
    TransferRow row;
    row.firstGroup = first + static_cast<int>(lo);
    row.values.assign(values.begin() + static_cast<long>(lo),
                      values.begin() + static_cast<long>(hi));
    return row;
}

} // namespace

// Bounds run from high to low energy and must all be above zero, because each span is the
// logarithm of their ratio. Resonance groups get ten times as many sub-points as the others.
GroupGrid::GroupGrid(const std::vector<double>& bounds, int firstResonance, int firstThermal)
    : m_bounds(bounds), m_nFirstThermal(firstThermal) {
    const int groups = static_cast<int>(bounds.size()) - 1;
    const double kT = kBoltzmann * kRoomKelvin;
    for (int g = 0; g < groups; ++g) {
        const int steps = g >= firstResonance && g < firstThermal ? kFineSteps : kCoarseSteps;
        const double top = bounds[static_cast<size_t>(g)];
        const double span = std::log(top / bounds[static_cast<size_t>(g) + 1]);
        std::vector<double> energies, weights;
        for (int i = 0; i < steps; ++i) {
            const double e = top * std::exp(-span * (i + 0.5) / steps);
            const double y = e / kT;
            energies.push_back(e);
            // The 1/E part is constant per unit lethargy and switches on around 5 kT = 0.1265 eV,
            // where its factor is 1/2. Because the steps are equal in lethargy, averages can sum
            // these weights without a step width.
            weights.push_back(3 * y * y * std::exp(-y) + 1 / (1 + std::pow(5 * kT / e, 4)));
        }
        m_energies.push_back(std::move(energies));
        m_weights.push_back(std::move(weights));
    }
}

// An energy equal to a bound goes to the group on its high-energy side, and anything above the top
// bound goes to group 0.
int GroupGrid::GroupOf(double e) const {
    for (int g = 0; g < Groups(); ++g)
        if (e >= m_bounds[static_cast<size_t>(g) + 1])
            return g;
    return Groups() - 1;
}

// Solves at 0.0253 eV, where the 1/v factor of Evaluate is 1. It does not read the old
// coefficients, so running it twice is harmless, but a changed mass or resonance needs a new run.
void Prepare(NuclideModel& model) {
    const PointValues at2200 = ResonanceParts(model, kThermalPoint, kRoomKelvin);
    model.capture1v = OneOverVCoefficient(model.captureAt2200, at2200.capture);
    model.fission1v =
        model.fissionAt2200 > 0 ? OneOverVCoefficient(model.fissionAt2200, at2200.fission) : 0;
}

PointValues Evaluate(const NuclideModel& model, double e, double kelvin) {
    const double oneOverV = std::sqrt(kThermalPoint / e);
    PointValues p = ResonanceParts(model, e, kelvin);
    // Takes the larger of the 1/v part and the tabulated curve, not their sum, so nothing is
    // counted twice where they meet.
    p.capture += std::max(model.capture1v * oneOverV, LogLog(model.captureAbove, e, true)) +
                 Rises(model.captureThresholds, e);
    p.fission += std::max(model.fission1v * oneOverV, LogLog(model.fissionAbove, e, true)) +
                 Rises(model.fissionThresholds, e);
    p.scatter += LogLog(model.scatter, e, false) + Rise(model.inelastic, e);
    // Fades out over about 0.5 eV and weakens with temperature: at 600 K it is 0.84 of its room
    // value.
    if (model.boundScatter > 0)
        p.scatter += model.boundScatter * std::pow(kThermalPoint / e, 0.2) * std::exp(-e / 0.5) *
                     std::pow(kRoomKelvin / kelvin, 0.25);
    return p;
}

double Nu(const NuclideModel& model, double e) {
    return model.nu0 + model.nuSlope * e * 1e-6;
}

GroupValues AverageGroups(const NuclideModel& model, const GroupGrid& grid, double kelvin,
                          int first, int count) {
    GroupValues out;
    for (int g = first; g < first + count; ++g) {
        const std::vector<double>& energies = grid.Energies(g);
        const std::vector<double>& weights = grid.Weights(g);
        double w = 0, c = 0, f = 0, nf = 0, s = 0;
        for (size_t i = 0; i < energies.size(); ++i) {
            const PointValues p = Evaluate(model, energies[i], kelvin);
            w += weights[i];
            c += weights[i] * p.capture;
            f += weights[i] * p.fission;
            nf += weights[i] * p.fission * Nu(model, energies[i]);
            s += weights[i] * p.scatter;
        }
        out.capture.push_back(c / w);
        out.fission.push_back(f / w);
        out.nuFission.push_back(nf / w);
        out.scatter.push_back(s / w);
    }
    return out;
}

TransferRow SlowingDownRow(const NuclideModel& model, const GroupGrid& grid, int g, double kelvin,
                           double sigma) {
    const std::vector<double>& bounds = grid.Bounds();
    const int groups = grid.Groups();
    const double a = model.mass;
    // The smallest fraction of its energy a neutron can keep in one elastic collision: 0.714 for
    // graphite and almost 0 for hydrogen, which can reach any lower group.
    const double alpha = std::pow((a - 1) / (a + 1), 2);
    const std::vector<double>& energies = grid.Energies(g);
    const std::vector<double>& weights = grid.Weights(g);
    std::vector<double> transfer(static_cast<size_t>(groups - g), 0.0);
    double total = 0;
    for (size_t i = 0; i < energies.size(); ++i) {
        const double e = energies[i];
        const double w = weights[i];
        const PointValues p = Evaluate(model, e, kelvin);
        // Evaluate has already added the inelastic part to p.scatter. It is split off again
        // because its outgoing spectrum differs, and the minimum keeps the elastic rest from going
        // negative.
        const double inelastic = std::min(Rise(model.inelastic, e), p.scatter);
        const double elastic = p.scatter - inelastic;
        // Nuclear temperature sqrt(E / a) with a = A / 10 per MeV: 2.36 MeV on U-238 gives
        // sqrt(0.1) = 0.316 MeV.
        const double theta = 1e6 * std::sqrt(10 * e * 1e-6 / a);
        const double emax = e - model.inelastic.energy;
        for (int to = g; to < groups; ++to) {
            const double hi = bounds[static_cast<size_t>(to)];
            const double lo = bounds[static_cast<size_t>(to) + 1];
            double share = 0;
            const double top = std::min(e, hi), bottom = std::max(alpha * e, lo);
            if (top > bottom)
                share += elastic * (top - bottom) / ((1 - alpha) * e);
            // A positive inelastic part means e is above the threshold, so emax is positive and
            // the division by its share is defined.
            if (inelastic > 0 && emax > lo)
                share +=
                    inelastic *
                    (EvaporationShare(std::min(emax, hi), theta) - EvaporationShare(lo, theta)) /
                    EvaporationShare(emax, theta);
            transfer[static_cast<size_t>(to - g)] += w * share;
        }
        total += w;
    }
    // The sum misses neutrons that land below the lowest bound; scaling to sigma spreads that loss
    // over the whole row.
    double sum = 0;
    for (double& v : transfer)
        sum += (v /= total);
    for (double& v : transfer)
        v *= sigma / sum; // the row sums to the group's scattering cross section
    return Trim(std::move(transfer), g, g);
}

TransferRow ThermalRow(const NuclideModel& model, const GroupGrid& grid, int g, double kelvin,
                       double sigma) {
    const std::vector<double>& bounds = grid.Bounds();
    const int first = grid.FirstThermal();
    const int groups = grid.Groups();
    const double a = model.mass;
    const double c = 2 * a / ((a + 1) * (a + 1));
    const double kT = kBoltzmann * kelvin;
    const double top = bounds[static_cast<size_t>(first)];
    const double bottom = bounds.back();
    const double hiE = bounds[static_cast<size_t>(g)];
    const double span = std::log(hiE / bounds[static_cast<size_t>(g) + 1]);
    std::vector<double> transfer(static_cast<size_t>(groups - first), 0.0);
    for (int i = 0; i < kKernelSteps; ++i) {
        const double e = hiE * std::exp(-span * (i + 0.5) / kKernelSteps);
        // The outgoing energy drifts towards 2 kT, the mean energy of a Maxwellian flux. For
        // hydrogen, where c is about 0.5, e = kT gives a mean of 1.5 kT and a spread of 1.12 kT.
        const double mean = e - c * (e - 2 * kT);
        const double spread = std::sqrt(c * (c * e * e + 2 * e * kT));
        // The Gaussian reaches outside the thermal range; dividing by the part inside puts those
        // neutrons back into the thermal groups.
        const double inside = Phi((top - mean) / spread) - Phi((bottom - mean) / spread);
        const double w = Evaluate(model, e, kelvin).scatter;
        for (int to = first; to < groups; ++to) {
            const double hi = bounds[static_cast<size_t>(to)];
            const double lo = bounds[static_cast<size_t>(to) + 1];
            transfer[static_cast<size_t>(to - first)] +=
                w * (Phi((hi - mean) / spread) - Phi((lo - mean) / spread)) / inside;
        }
    }
    double sum = 0;
    for (double v : transfer)
        sum += v;
    for (double& v : transfer)
        v *= sigma / sum;
    // Applied after the scaling, so with a positive sigma the within-group term is never zero.
    transfer[static_cast<size_t>(g - first)] =
        std::max(transfer[static_cast<size_t>(g - first)], kDropBelow * sigma);
    return Trim(std::move(transfer), first, g);
}

double MeanCosine(double mass, const GroupGrid& grid, int g, int to) {
    // Thermal groups use the average cosine for a free nucleus at rest, whatever the target group:
    // 0.056 for graphite.
    if (g >= grid.FirstThermal())
        return 2 / (3 * mass);
    const std::vector<double>& b = grid.Bounds();
    auto mid = [&](int k) {
        return std::sqrt(b[static_cast<size_t>(k)] * b[static_cast<size_t>(k) + 1]);
    };
    const double alpha = std::pow((mass - 1) / (mass + 1), 2);
    const double lowest = b[static_cast<size_t>(g) + 1] / b[static_cast<size_t>(g)];
    const double r = to == g ? (1 + std::max(alpha, lowest)) / 2 : mid(to) / mid(g);
    // Elastic kinematics: a ratio of 1 gives a cosine of 1, a ratio of alpha gives -1. Group
    // mid-energies can lie further apart than alpha allows, hence the clamp.
    const double mu = 0.5 * ((mass + 1) * std::sqrt(r) - (mass - 1) / std::sqrt(r));
    return std::clamp(mu, -1.0, 1.0);
}

std::vector<double> ShieldedTable(const NuclideModel& model, const GroupGrid& grid, int g,
                                  const std::vector<float>& temps,
                                  const std::vector<float>& backgrounds, bool nuFission) {
    const std::vector<double>& energies = grid.Energies(g);
    const std::vector<double>& weights = grid.Weights(g);
    std::vector<double> table;
    std::vector<double> total(energies.size()), value(energies.size());
    for (float kelvin : temps) {
        for (size_t i = 0; i < energies.size(); ++i) {
            // Point values do not depend on the background, so they are computed once per
            // temperature and reused for each column.
            const PointValues p = Evaluate(model, energies[i], kelvin);
            const double absorption = p.capture + p.fission;
            total[i] = absorption + p.scatter;
            value[i] = nuFission ? p.fission * Nu(model, energies[i]) : absorption;
        }
        for (float background : backgrounds) {
            double flux = 0, rate = 0;
            for (size_t i = 0; i < energies.size(); ++i) {
                // With a background of 10 b, a point whose total is 23990 b gets 1200 times less
                // flux than one with 10 b: weight / 24000 against weight / 20.
                const double phi = weights[i] / (total[i] + background);
                flux += phi;
                rate += phi * value[i];
            }
            table.push_back(rate / flux);
        }
    }
    return table;
}

std::vector<double> FissionSpectrum(const std::vector<double>& bounds, int groups) {
    auto watt = [](double e) {
        const double mev = e * 1e-6;
        return std::exp(-mev / 0.988) * std::sinh(std::sqrt(2.249 * mev));
    };
    std::vector<double> chi;
    double sum = 0;
    for (int g = 0; g < groups; ++g) {
        const double hi = bounds[static_cast<size_t>(g)], lo = bounds[static_cast<size_t>(g) + 1];
        const int steps = 400;
        double integral = 0;
        for (int i = 0; i < steps; ++i)
            integral += watt(lo + (hi - lo) * (i + 0.5) / steps);
        integral *= (hi - lo) / steps;
        chi.push_back(integral);
        sum += integral;
    }
    // The shares sum to 1 over the groups asked for, so any part of the spectrum outside the
    // bounds is spread over them in proportion.
    for (double& v : chi)
        v /= sum;
    return chi;
}

} // namespace qelvar::demo
