/*
 * Works out how axis values map to pixels when a plot is saved as a bitmap. SaveBitmapMapping
 * first sets the energy axis in the view, then takes the value range of the current plot mode and
 * hands it to one of three functions that round it to a bottom, a top and a scale. The scale turns
 * axis values into whole logical units, since the mapping holds integers. The products are formed
 * in 64 bits and clamped before they are stored.
 */
#include "core/export/BitmapMapping.h"

#include "core/graphs/GraphValues.h"
#include "core/model/ViewState.h"
#include "core/view/AxisRange.h"
#include "core/view/RatioPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qelvar {

namespace {

// Beyond the next multiple of `unit` away from zero; exact multiples move a whole unit.
int Beyond(int v, int unit) {
    // With unit 1000, 1234 gives 2234 - 234 = 2000, 1000 gives 2000 and -1234 gives -2000.
    return v >= 0 ? (v + unit) - (v + unit) % unit : (v - unit) - (v - unit) % unit;
}

// Cuts to tens toward zero, then widens by size. The limits are exclusive: 100 stays 100, 110
// becomes 200, 1000 still goes by hundreds to 1100, and 1010 becomes 2000.
int RatioEnd(int v) {
    v -= v % 10;
    if (std::abs(v) > 1000)
        return Beyond(v, 1000);
    if (std::abs(v) > 100)
        return Beyond(v, 100);
    return v;
}

// Clamps while the value is still 64 bits wide, so the narrowing to int cannot change it.
int Held(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -kCoordLimit, kCoordLimit));
}

} // namespace

BitmapValueAxis RatioBitmapAxis(float lo, float hi) {
    BitmapValueAxis axis;
    // The 10 is applied on the side where cutting to tens would pull the end inward: lo = -5
    // becomes -15, then -10, and hi = 95 becomes 105, then 100. That span of 110 gives scale 10.
    axis.nBottom = RatioEnd(lo >= 0 ? TruncCoord(lo) : TruncCoord(lo - 10.0f));
    axis.nTop = RatioEnd(hi >= 0 ? TruncCoord(hi + 10.0f) : TruncCoord(hi));
    const int span = axis.nTop - axis.nBottom;
    axis.nScale = span >= 1000 ? 1 : span >= 100 ? 10 : 100;
    return axis;
}

BitmapValueAxis LinearBitmapAxis(float fMin, float fMax) {
    float m = 1.0f;
    // A maximum of 0 or below (or NaN) never reaches 1: stop within the single-precision range.
    for (int i = 0; i < 38 && fMax * m < 1.0f; ++i)
        m *= 10.0f;
    BitmapValueAxis axis;
    // Example: a maximum of 0.05 is multiplied by 100 to 5, so the top is 10 and the scale 1000. A
    // maximum of 250 keeps the factor 1 and gives top 300 and scale 33. An exact 100 moves on to
    // 110.
    int top = TruncCoord(fMax * m);
    axis.nBottom = fMin * m > 0 ? 0 : TruncCoord(fMin * m - 1.0f);
    if (top > 1000)
        top = top + 1000 - top % 1000;
    else if (top > 100)
        top = top + 100 - top % 100;
    else if (top > 10)
        top = top + 10 - top % 10;
    else
        top = 10;
    axis.nTop = top;
    axis.nScale = static_cast<int>(10000.0 / top);
    return axis;
}

BitmapValueAxis LogBitmapAxis(float fMin, float fMax) {
    if (fMin < 0)
        fMin = 1.0f;
    const double low = std::log10(static_cast<double>(fMin));
    const double high = std::log10(static_cast<double>(fMax));
    BitmapValueAxis axis;
    // The 1 is applied before the cut to whole decades: a minimum of 0.5 has the logarithm -0.3
    // and goes in as -1.3, a maximum of 250 has 2.4 and goes in as 3.4.
    axis.nBottom = TruncDecade(low >= 0 ? low : low - 1.0);
    axis.nTop = TruncDecade(high >= 0 ? high + 1.0 : high);
    axis.nScale = 1000;
    return axis;
}

Mapping SaveBitmapMapping(const GraphSet& set, ViewState& view, int nLibraries, int width,
                          int height) {
    // Must come first: the window extent and origin below read the two limits it stores in the
    // view, and they stay changed for the caller.
    ComputeAxisRange(set, view, view.m_nAxisMin, view.m_nAxisMax);
    BitmapValueAxis axis;
    if (view.m_bRatio) {
        float lo = 0, hi = 0;
        GetRatioRange(set, view, lo, hi);
        axis = RatioBitmapAxis(lo, hi);
    } else {
        float fMin = 0, fMax = 0;
        GetValueRange(set, view, nLibraries, fMin, fMax);
        axis = view.m_bLinear ? LinearBitmapAxis(fMin, fMax) : LogBitmapAxis(fMin, fMax);
    }
    const std::int64_t k = axis.nScale;
    Mapping mapping;
    mapping.bAnisotropic = true;
    // The height is negative because pixel rows count downward while values grow upward. The
    // window origin below is the lower left corner of the axes, which lands on the viewport
    // origin.
    mapping.windowExt = {Held((std::int64_t{view.m_nAxisMax} - view.m_nAxisMin) * 1000),
                         Held(-k * (std::int64_t{axis.nTop} - axis.nBottom))};
    mapping.viewportExt = {TruncCoord(0.8 * width), TruncCoord(0.8 * height)};
    mapping.viewportOrg = {100, height - 50};
    mapping.windowOrg = {Held(std::int64_t{view.m_nAxisMin} * 1000), Held(k * axis.nBottom)};
    return mapping;
}

} // namespace qelvar
