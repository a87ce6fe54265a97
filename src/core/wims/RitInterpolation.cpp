/*
 * Interpolates a resonance table value from four corner values, first along the background cross
 * section in the two temperature rows, then between the two results along the temperature. Views
 * describe the lists, the chosen point and the stored brackets without owning anything, so the
 * record behind a view must outlive it.
 */
#include "core/wims/RitInterpolation.h"

#include "core/model/GraphRecord.h"
#include "core/model/RitChoice.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

// A negative chosen value has no square root: it is taken as 0, the nearest point where the
// sqrt line is defined.
float Root(float value) {
    return std::sqrt(std::max(value, 0.0f));
}

// The line through (a, y1) and (b, y2), at s; a == b has no line and gives y1.
float SqrtLine(float a, float b, float y1, float y2, float s) {
    const float d = a - b;
    if (d == 0.0f)
        return y1;
    // Intercept plus slope times s. With a = 2, b = 4, y1 = 10, y2 = 20 and s = 3 the first term
    // is 0 and the second 15.
    return (a * y2 - b * y1) / d + s * (y1 - y2) / d;
}

bool Inside(int index, int n) {
    return index >= 0 && index < n;
}

// One row (values y1 at the lo and y2 at the hi background cross section) at the chosen one.
float RowValue(float y1, float y2, const RitTableView& t, int lo, int hi) {
    const int n = t.nSigmas;
    const float* s = t.sigmas;
    const float sigma = t.fSigma;
    if (n < 2)
        return y1;
    // Extends the first interval downwards. The abscissas are fixed to entries 0 and 1 whatever lo
    // and hi say, so y1 and y2 must come from those columns.
    if (sigma <= s[0])
        return SqrtLine(Root(s[0]), Root(s[1]), y1, y2, Root(sigma));
    if (sigma < s[n - 2])
        return SqrtLine(Root(s[lo]), Root(s[hi]), y1, y2, Root(sigma));
    if (sigma < s[n - 1]) {
        const float low = s[n - 2], high = s[n - 1];
        if (sigma <= 0.0f || !(high > low))
            return y1;
        // The form A + B / sigma through both ends. For low = 100, high = 200, y1 = 10 and y2 =
        // 20, A is 30 and B is -2000, which gives 17.5 at sigma = 160.
        return (y2 * high - y1 * low) / (high - low) +
               (y1 - y2) * low * high / ((high - low) * sigma);
    }
    return y2;
}

} // namespace

float InterpolateRitTable(float vLoLo, float vHiLo, float vLoHi, float vHiHi,
                          const RitTableView& t) {
    int sLo = t.nSigmaLo, sHi = t.nSigmaHi;
    // One index outside the list replaces both, so that lo and hi stay a matching pair.
    if (!Inside(sLo, t.nSigmas) || !Inside(sHi, t.nSigmas)) {
        const RitBracket b = LocateRitBrackets(t.fSigma, t.sigmas, t.nSigmas);
        sLo = b.lo;
        sHi = b.hi;
    }
    const float x = RowValue(vLoLo, vLoHi, t, sLo, sHi);
    const int m = t.nTemps;
    if (m < 2)
        return x;
    const float y = RowValue(vHiLo, vHiHi, t, sLo, sHi);
    int lo = t.nTempLo, hi = t.nTempHi;
    // Beyond either end the outermost interval is used in place of the stored bracket: with four
    // temperatures a point above the last takes rows 2 and 3. The corner values must come from the
    // same rows.
    if (t.fTemp <= t.temps[0]) {
        lo = 0;
        hi = 1;
    } else if (t.fTemp >= t.temps[m - 1]) {
        lo = m - 2;
        hi = m - 1;
    } else if (!Inside(lo, m) || !Inside(hi, m)) {
        const RitBracket b = LocateRitBrackets(t.fTemp, t.temps, m);
        lo = b.lo;
        hi = b.hi;
    }
    const float a = Root(t.temps[lo]), b = Root(t.temps[hi]);
    const float d = a - b;
    if (d == 0.0f)
        return x;
    return (y * a - x * b) / d + Root(t.fTemp) * (x - y) / d;
}

// Only the range of the stored indices is tested, not whether they enclose the chosen point.
RitTableView WithBracketsInside(RitTableView view) {
    if (!Inside(view.nTempLo, view.nTemps) || !Inside(view.nTempHi, view.nTemps)) {
        const RitBracket b = LocateRitBrackets(view.fTemp, view.temps, view.nTemps);
        view.nTempLo = b.lo;
        view.nTempHi = b.hi;
    }
    if (!Inside(view.nSigmaLo, view.nSigmas) || !Inside(view.nSigmaHi, view.nSigmas)) {
        const RitBracket b = LocateRitBrackets(view.fSigma, view.sigmas, view.nSigmas);
        view.nSigmaLo = b.lo;
        view.nSigmaHi = b.hi;
    }
    return view;
}

RitTableView RitView(const RitRecord& rit, const RitTableFields& table) {
    RitTableView view;
    view.temps = (rit.*table.temps).data();
    view.nTemps = std::clamp(rit.*table.nTemps, 0, kMaxRitTemps);
    view.sigmas = (rit.*table.sigmas).data();
    view.nSigmas = std::clamp(rit.*table.nSigmas, 0, kMaxRitSigmas);
    view.fTemp = rit.*table.fTemp;
    view.fSigma = rit.*table.fSigma;
    view.nTempLo = rit.*table.nTempLo;
    view.nTempHi = rit.*table.nTempHi;
    view.nSigmaLo = rit.*table.nSigmaLo;
    view.nSigmaHi = rit.*table.nSigmaHi;
    return view;
}

RitTableView AbsRitView(const RitRecord& rit) {
    return RitView(rit, kAbsTableFields);
}

RitTableView FisRitView(const RitRecord& rit) {
    return RitView(rit, kFisTableFields);
}

float InterpolateAbsRit(float vLoLo, float vHiLo, float vLoHi, float vHiHi, const RitRecord& rit) {
    return InterpolateRitTable(vLoLo, vHiLo, vLoHi, vHiHi, AbsRitView(rit));
}

float InterpolateFisRit(float vLoLo, float vHiLo, float vLoHi, float vHiHi, const RitRecord& rit) {
    return InterpolateRitTable(vLoLo, vHiLo, vLoHi, vHiHi, FisRitView(rit));
}

} // namespace qelvar
