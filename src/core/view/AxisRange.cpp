/*
 * Derives the bounds of the energy axis from the graphs' group boundaries or the user's range, and
 * the rounded ends of the Eta and Nubar axes from the group values. ComputeAxisRange works in
 * whole decades, or in whole eV for a narrow user range, and writes that decision into the view.
 * The Eta and Nubar functions read the flag and the view's axis bounds to choose which groups
 * count, so those must be up to date before they are called. Numbers pass through holding helpers
 * before they become integers.
 */
#include "core/view/AxisRange.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {
size_t At(int i) {
    return static_cast<size_t>(i);
}
int Trunc(double v) {
    return static_cast<int>(v);
}
double Log10(float v) {
    return std::log10(static_cast<double>(v));
}

// Truncation of a value from the file or the user (an energy in eV, a scaled Eta), held to what
// the axis arithmetic can take; 0 for NaN.
int TruncHeld(double v) {
    // NaN has to be caught first: std::clamp would hand it through, and converting it to int is
    // undefined.
    if (std::isnan(v))
        return 0;
    // The limit of 1e9 fits an int and leaves room for the steps added later.
    return Trunc(std::clamp(v, -1.0e9, 1.0e9));
}

// Groups count for the Eta/Nubar ranges up to half a unit above the axis end.
bool InRangeWindow(const ViewState& view, float upper) {
    // The boundary is put on the axis's own scale, eV or decade exponent. On a logarithmic axis a
    // boundary of 0 or below becomes minus infinity or NaN, fails the comparison and leaves its
    // group out.
    const double where = view.m_bLinearEnergy ? upper : Log10(upper);
    return view.m_nAxisMin <= where && where <= view.m_nAxisMax + 0.5;
}

// Finds the smallest and largest raw value among the loaded graphs of one axis kind. The start
// values are inverted, so without a matching group low stays 100 and high stays 0.
void Scan(const GraphSet& set, const ViewState& view, ValueAxis axis, float& low, float& high) {
    low = 100.0f;
    high = 0.0f;
    for (int s = 0; s < view.m_nGraphs; ++s) {
        const GraphRecord& graph = set.m_graphs[At(s)];
        if (DescribeReaction(graph.nReaction).axis != axis || !graph.IsLoaded())
            continue;
        for (int g = 0; g < graph.Groups(); ++g) {
            if (!InRangeWindow(view, graph.pEnergyBounds[At(g)]) || !IsFiniteGroup(graph, g))
                continue;
            const float w = GetRawValue(graph, g);
            if (w > high)
                high = w;
            if (w < low)
                low = w;
        }
    }
}

// (c − c rem step) × unit with c = trunc(scale × v + add).
float RoundDown(float v, float scale, float add, int step, float unit) {
    // With scale 100, add 25 and step 25, a value of 1.9 gives c = 215, then 200, then 2.0. With
    // add 0 it gives 190, then 175, then 1.75. So add set to one step moves the upper end outward,
    // and add 0 moves the lower end down.
    const int c = TruncHeld(static_cast<double>(scale * v + add));
    return static_cast<float>(c - c % step) * unit;
}
} // namespace

int TruncDecade(double exponent) {
    if (std::isnan(exponent))
        return 0;
    return static_cast<int>(std::clamp(exponent, -45.0, 39.0));
}

void ComputeAxisRange(const GraphSet& set, ViewState& view, int& axisMin, int& axisMax) {
    // Inverted start values that the graphs widen through min and max; they are returned unchanged
    // when no graph contributes.
    int lo = 15;
    int hi = -15;
    for (int s = 0; s < view.m_nGraphs; ++s) {
        const GraphRecord& graph = set.m_graphs[At(s)];
        view.m_bLinearEnergy = false;
        if (!graph.IsLoaded())
            continue;
        const int f = graph.nFastGroups;
        const int r = graph.nResGroups;
        const int n = graph.Groups();
        const auto& b = graph.pEnergyBounds;
        // A last boundary near 0 has no useful logarithm, so the boundary above it stands in as
        // the bottom of the structure.
        const float bottom = b[At(n)] < 1e-6f ? b[At(n - 1)] : b[At(n)];
        int candLo = 0;
        int candHi = 0;
        switch (view.m_nEnergyRange) {
        case 0:
            // Truncation goes toward zero, so 0.995 is taken off first to round a negative
            // exponent down: 0.005 eV gives -2.301 - 0.995 = -3.296, hence -3, while exactly 0.01
            // eV stays at -2. The top works the other way round: 1.5e7 eV gives 8.171, hence 8,
            // and 1e7 eV stays at 7.
            candLo = TruncDecade(Log10(bottom) - 0.995);
            candHi = TruncDecade(Log10(b[0]) + 0.995);
            break;
        case 1:
            // Boundary f is the lower edge of the last fast group, and f + r that of the last
            // resonance group. A positive exponent needs no offset to round down: 9000 eV gives
            // 3.954, hence 3.
            candLo = TruncDecade(Log10(b[At(f)]));
            candHi = TruncDecade(Log10(b[0]) + 0.995);
            break;
        case 2:
            candLo = TruncDecade(Log10(b[At(f + r)]));
            candHi = TruncDecade(Log10(b[At(f)]) + 0.995);
            break;
        case 3:
            candLo = TruncDecade(Log10(bottom) - 0.995);
            candHi = TruncDecade(Log10(b[At(f + r)]) + 0.995);
            break;
        case 4:
            candLo = TruncDecade(Log10(b[At(f + r)]));
            // Adding a full 1.0 means that a top boundary exactly on a decade gets one more: 1e7
            // eV gives 8 here and 7 in the other cases.
            candHi = TruncDecade(Log10(b[0]) + 1.0);
            break;
        case 5:
            candLo = TruncDecade(Log10(bottom) - 0.995);
            candHi = TruncDecade(Log10(b[At(f)]) + 0.995);
            break;
        case 6: {
            // The width of the user range chooses the axis: up to 100.1 eV it is linear, above
            // that logarithmic. This case assigns lo and hi directly instead of merging
            // candidates, hence the continue at its end.
            const float d = view.m_fEnergyMax - view.m_fEnergyMin;
            // A width that is not a number (bounds of infinity) takes the logarithmic axis,
            // whose decades are held to the single-precision range.
            if (!(d <= 100.1f)) {
                const double l = Log10(view.m_fEnergyMax);
                // Below 1 eV truncation toward zero already rounds up, as 0.05 eV gives -1.3 and
                // then -1, so the offset is needed only from 1 eV upward. The lower end mirrors
                // this.
                hi = l >= 0 ? TruncDecade(l + 0.995) : TruncDecade(l);
                const float e = view.m_fEnergyMin < 1e-6f ? b[At(n - 1)] : view.m_fEnergyMin;
                const double l2 = Log10(e);
                lo = l2 <= 0 ? TruncDecade(l2 - 0.995) : TruncDecade(l2);
                if (hi <= lo)
                    hi = lo + 1;
            } else {
                view.m_bLinearEnergy = true;
                // The step grows with the width so that the axis has around ten steps at most.
                const int step = d <= 10 ? 1 : d <= 20 ? 2 : d <= 50 ? 5 : 10;
                const int t = TruncHeld(view.m_fEnergyMin);
                lo = t - t % step;
                // Adding 0.95 of a step rounds the upper end up but leaves an exact multiple where
                // it is. For 3 to 17 eV the step is 2, lo is 2, and hi comes from 18.9, so 18.
                const int t2 = TruncHeld(static_cast<float>(step) * 0.95f + view.m_fEnergyMax);
                hi = t2 - t2 % step;
                if (hi <= lo)
                    hi = lo + step;
                view.m_nLinearStep = step;
            }
            continue;
        }
        default:
            continue;
        }
        lo = std::min(lo, candLo);
        hi = std::max(hi, candHi);
    }
    axisMin = lo;
    axisMax = hi;
}

void GetEtaRange(const GraphSet& set, const ViewState& view, float& low, float& high) {
    Scan(set, view, ValueAxis::kEta, low, high);
    // A spread above 3 is rounded to halves, a smaller one to quarters. In halves, a high of 4.3
    // gives 43 + 5 = 48, then 45, then 4.5.
    if (high - low > 3.0f) {
        high = RoundDown(high, 10, 5, 5, 0.1f);
        low = RoundDown(low, 10, 0, 5, 0.1f);
        if (low < 0.5f)
            low = 0;
    } else {
        high = RoundDown(high, 100, 25, 25, 0.01f);
        low = RoundDown(low, 100, 0, 25, 0.01f);
        if (low < 0.25f)
            low = 0;
    }
}

void GetNubarRange(const GraphSet& set, const ViewState& view, float& low, float& high) {
    Scan(set, view, ValueAxis::kNubar, low, high);
    // Values from 2.43 to 2.89 give an axis from 2.25 to 3.0.
    high = RoundDown(high, 100, 25, 25, 0.01f);
    low = RoundDown(low, 100, 0, 25, 0.01f);
}

} // namespace qelvar
