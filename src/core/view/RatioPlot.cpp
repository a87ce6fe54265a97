#include "core/view/RatioPlot.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/view/AxisRange.h"
#include "core/view/GraphKinds.h"
#include "core/view/Legend.h"
#include "core/view/Mapping.h"
#include "core/view/StepPlot.h"
#include "core/view/Surface.h"
#include "core/view/ViewCommands.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

bool Holds(const std::vector<float>& values, int j) {
    return j < static_cast<int>(values.size());
}

bool HoldsScatter(const GraphRecord& graph, int j) {
    if (j >= static_cast<int>(graph.pScatter.size()))
        return false;
    const ScatterRow& row = graph.pScatter[static_cast<size_t>(j)];
    return row.count <= static_cast<int>(row.values.size());
}

// Whether group j of the graph has the arrays that a value of `type` reads.
bool HasRatioValue(const GraphRecord& graph, const ReactionDescriptor& type, int j) {
    if (j < 0 || j >= graph.Groups())
        return false;
    const unsigned arrays = type.arrays;
    return (!(arrays & kAbsorptionArray) || Holds(graph.pAbsorption, j)) &&
           (!(arrays & kScatterArray) || HoldsScatter(graph, j)) &&
           (!(arrays & kTransportArray) || Holds(graph.pTransport, j)) &&
           (!(arrays & kFissionArray) || Holds(graph.pFission, j)) &&
           (!(arrays & kNuFissionArray) || Holds(graph.pNuFission, j));
}

// The value of `type` in group j, unclamped (a negative Eta or Nubar is compared as it is).
float RatioValue(const GraphRecord& graph, const ReactionDescriptor& type, int j) {
    return GetQuantity(graph, type.value, j);
}

// Group j is in the window when its upper boundary lies from the axis start to `extra` beyond
// the axis end.
bool InWindow(const ViewState& view, float upper, double extra) {
    const double where = AxisCoordinate(view, upper);
    return view.m_nAxisMin <= where && where <= view.m_nAxisMax + extra;
}

int Rem(int value, int divisor) {
    return value % divisor;
}

// Returns the label's left edge.
int DrawPercentTick(Surface& surface, int xL, int nTickX, int p, int nScaleY) {
    const int y = p * nScaleY;
    surface.MoveTo(xL, y);
    surface.LineTo(xL - 3 * nTickX, y);
    const std::string label = CFormat("%-4d", p);
    const Size extent = surface.GetTextExtent(label);
    surface.TextOut(xL - 3 * nTickX - extent.cx, TruncCoord(y + 0.5 * extent.cy), label);
    return xL - 3 * nTickX - extent.cx;
}

void DrawMinorTick(Surface& surface, int xL, int nTickX, double p, int nScaleY) {
    const int y = TruncCoord(p * nScaleY);
    surface.MoveTo(xL, y);
    surface.LineTo(xL - 2 * nTickX, y);
}

// Ticks and labels from 0 down to B and from 0 up to T, and the title.
void DrawPercentAxis(Surface& surface, const RatioAxis& axis, const PlotFonts& fonts,
                     const GraphKinds& kinds, int xL, int nTickX) {
    const int b = axis.nBottom;
    const int t = axis.nTop;
    const int o = axis.nStep;
    const int sY = axis.nScaleY;
    const int u = (t - b) / o;
    const double minor = 0.2 * o;
    int labelsLeft = xL - 3 * nTickX;
    if (b < 0) {
        for (int p = 0; p >= b; p -= o) {
            labelsLeft = std::min(labelsLeft, DrawPercentTick(surface, xL, nTickX, p, sY));
            if (u < 10 && p != b)
                for (int w = 1; w <= 4; ++w)
                    if (p - w * minor >= b)
                        DrawMinorTick(surface, xL, nTickX, p - w * minor, sY);
        }
    }
    if (t > 0) {
        for (int p = 0; p <= t; p += o) {
            labelsLeft = std::min(labelsLeft, DrawPercentTick(surface, xL, nTickX, p, sY));
            if (u < 10 && p != t)
                for (int w = 1; w <= 4; ++w)
                    if (p + w * minor <= t)
                        DrawMinorTick(surface, xL, nTickX, p + w * minor, sY);
        }
    }
    const char* title = kinds.eta     ? " ((Eta/Ref.Eta)-1) x 100 "
                        : kinds.nubar ? " ((Nubar/Ref.Nubar)-1) x 100 "
                                      : " ((Sigma/Ref.Sigma)-1) x 100 ";
    surface.SelectFont(fonts.vertical);
    surface.TextOut(LeftTitleX(surface, title, xL - 15 * nTickX, labelsLeft),
                    (u >= 6 ? b + o : b) * sY, title);
    surface.SelectFont(fonts.horizontal);
}

void DrawRatioGraphs(Surface& surface, const GraphSet& set, const ViewState& view,
                     const RatioAxis& axis, int nScaleX) {
    StepRule rule;
    rule.fBeyond = 0;
    rule.bSymbolBeforeFlat = true;
    rule.nScaleX = nScaleX;
    SymbolMetrics(surface, rule.nSymbolX, rule.nSymbolY);
    rule.nSymbolStep = SymbolStep(view);
    bool firstPen = true;
    LogPen restore;
    for (int g = 0; g < view.m_nGraphs && g < kMaxGraphs; ++g) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(g)];
        const LogPen previous = surface.SelectPen(graph.logPen);
        if (firstPen) {
            restore = previous;
            firstPen = false;
        }
        DrawSteps(surface, view, graph, g, rule, [&](int j, int& y) {
            float p = 0;
            if (!GetRatioPercent(set, g, view.m_nReference, j, p))
                return false;
            y = TruncCoord(static_cast<float>(axis.nScaleY) * p);
            return true;
        });
    }
    if (!firstPen)
        surface.SelectPen(restore);
}

// With no group in the window there is no percentage to scale an axis by: the plot says so in
// the middle of where the axes would be.
void DrawNoGroupNote(Surface& surface, const ViewState& view, int nScaleX) {
    const std::string note = " No group of the graphs lies in the energy range ";
    const Size extent = surface.GetTextExtent(note);
    const double middle =
        EnergyCoordinate(view, 0.5 * (view.m_nAxisMin + view.m_nAxisMax), nScaleX);
    surface.TextOut(TruncCoord(middle - 0.5 * extent.cx), TruncCoord(5000 + 0.5 * extent.cy), note);
}

} // namespace

bool GetRatioPercent(const GraphSet& set, int slot, int reference, int j, float& percent) {
    if (slot < 0 || slot >= kMaxGraphs || reference < 0 || reference >= kMaxGraphs)
        return false;
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    const GraphRecord& ref = set.m_graphs[static_cast<size_t>(reference)];
    const ReactionDescriptor* type = FindReactionType(graph.nReaction);
    // A group that holds a value that is not a finite number is left out, as in every plot.
    if (!type || j + 1 >= static_cast<int>(graph.pEnergyBounds.size()) ||
        !HasRatioValue(graph, *type, j) || !HasRatioValue(ref, *type, j) ||
        !IsFiniteGroup(graph, j) || !IsFiniteGroup(ref, j))
        return false;
    const float a = RatioValue(graph, *type, j);
    const float b = RatioValue(ref, *type, j);
    // Both zero (no fission in a non-fissile nuclide or below a threshold, or the same empty
    // group in both) is no deviation: the group is left out as a zero reference is.
    if (b == 0 && (a == 0 || type->ratioZeroRule))
        return false;
    percent = static_cast<float>((static_cast<long double>(a) / b - 1) * 100);
    return !std::isnan(percent);
}

int GetRatioRange(const GraphSet& set, const ViewState& view, float& lo, float& hi) {
    lo = 1e38f;
    hi = 1e-38f;
    int count = 0;
    const auto take = [&](int g, int j) {
        float p = 0;
        if (!GetRatioPercent(set, g, view.m_nReference, j, p))
            return;
        ++count;
        if (p < lo)
            lo = p;
        if (p > hi)
            hi = p;
    };
    constexpr double kBeyond = 0.1;
    for (int g = 0; g < view.m_nGraphs && g < kMaxGraphs; ++g) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(g)];
        bool visible = false;
        for (int j = 0; j < graph.Groups(); ++j) {
            if (!InWindow(view, graph.pEnergyBounds[static_cast<size_t>(j)], kBeyond))
                continue;
            visible = true;
            take(g, j);
        }
        if (!visible && graph.IsLoaded()) {
            const int holding = GroupHoldingAxisEnd(graph, view, kBeyond);
            if (holding >= 0)
                take(g, holding);
        }
    }
    return count;
}

int RatioAxisBottom(float lo) {
    if (lo >= 0)
        return 0;
    const float e = std::fabs(lo);
    if (e <= 1)
        return -1;
    if (e <= 2)
        return -2;
    if (e <= 5)
        return -5;
    if (e <= 10)
        return -10;
    const int t = TruncCoord(static_cast<double>(lo) - 9.9);
    return t + Rem(t, 10);
}

int RatioAxisTop(float hi) {
    const double e = hi;
    if (e <= 0.001)
        return 0;
    if (e <= 1)
        return 1;
    if (e <= 2)
        return 2;
    if (e <= 5)
        return 5;
    struct Band {
        double upTo;
        double add;
        int unit;
    };
    constexpr Band kBands[] = {{100, 9.9, 10}, {200, 19.9, 20}, {500, 49.9, 50}};
    for (const Band& band : kBands) {
        if (e <= band.upTo) {
            const int t = TruncCoord(e + band.add);
            return t - Rem(t, band.unit);
        }
    }
    const int t = TruncCoord(e + 99.5);
    return t - Rem(t, 100);
}

int RatioTickStep(int range) {
    // The step for N = |trunc(R / 10)| up to each bound.
    struct Band {
        int nUpTo;
        int nStep;
    };
    constexpr Band kBands[] = {{0, 1},   {1, 2},    {4, 5},     {9, 10},   {19, 20},
                               {49, 50}, {99, 100}, {199, 200}, {499, 500}};
    const int n = std::abs(range / 10);
    for (const Band& band : kBands)
        if (n <= band.nUpTo)
            return band.nStep;
    // Beyond the spans the plot accepts (percentages of a damaged library far from 0), the
    // axis keeps to about a hundred ticks.
    int step = 1000;
    while (range / step > 100)
        step *= 10;
    return step;
}

bool ComputeRatioAxis(float lo, float hi, int count, RatioAxis& axis) {
    axis = RatioAxis{};
    if (count == 0) {
        axis.bEmpty = true;
        return true;
    }
    if (!(hi - lo <= kRatioSpanLimit))
        return false;
    if (std::fabs(hi - lo) < 1e-10f)
        hi = lo + 1;
    axis.nBottom = RatioAxisBottom(lo);
    axis.nTop = RatioAxisTop(hi);
    // All percentages from 0 to 0.001: an axis of 0 to 1 instead of no axis at all.
    if (axis.nTop <= axis.nBottom)
        axis.nTop = axis.nBottom + 1;
    const int range = axis.nTop - axis.nBottom;
    axis.nStep = RatioTickStep(range);
    axis.nScaleY = std::max(1, 10000 / range);
    return true;
}

PlotWindow RatioWindow(const ViewState& view, const RatioAxis& axis) {
    return EnergyAxisWindow(view, EnergyScaleX(view), -(axis.nTop - axis.nBottom) * axis.nScaleY,
                            axis.nBottom * axis.nScaleY, axis.nBottom, axis.nTop);
}

bool ComputeRatioFrame(const GraphSet& set, ViewState& view, float& lo, float& hi,
                       RatioAxis& axis) {
    ComputeAxisRange(set, view, view.m_nAxisMin, view.m_nAxisMax);
    const int count = GetRatioRange(set, view, lo, hi);
    return ComputeRatioAxis(lo, hi, count, axis);
}

void DrawRatioPlot(Surface& surface, GraphSet& set, ViewState& view, Messages& messages) {
    if (view.m_nGraphs < 1)
        return;
    float lo = 0;
    float hi = 0;
    RatioAxis axis;
    if (!ComputeRatioFrame(set, view, lo, hi, axis)) {
        messages.Show(
            CFormat(" Ratio gives very high percentage: %e ", static_cast<double>(hi - lo)),
            " Ratio plot Warning ", MessageIcon::kNone, MessageButtons::kOk);
        messages.Tell(" Change the Denominator or switch off the Ratio Option");
        view.m_bRatio = false;
        view.m_bRatioDrawn = false;
        return;
    }
    const GraphKinds kinds = FindGraphKinds(set, view);
    view.m_bAnyNubar = kinds.nubar;

    const int nScaleX = EnergyScaleX(view);
    const PlotWindow window = RatioWindow(view, axis);
    SetPlotMapping(surface, window);
    SetGraphPenWidths(surface, set, view);
    int nTickX = 0;
    int nTickY = 0;
    TickMetrics(surface, nTickX, nTickY);
    const PlotFonts fonts = CreatePlotFonts(surface);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);
    if (axis.bEmpty) {
        DrawNoGroupNote(surface, view, nScaleX);
        surface.SelectFont(previousFont);
        return;
    }

    const int xL = window.org.x;
    const int xR = window.org.x + window.ext.cx;
    const int y0 = axis.nBottom * axis.nScaleY;
    surface.MoveTo(xL, y0);
    surface.LineTo(xR, y0);
    surface.MoveTo(xL, y0);
    surface.LineTo(xL, axis.nTop * axis.nScaleY);
    DrawEnergyAxis(surface, view, nScaleX, y0, nTickY, 7);
    DrawPercentAxis(surface, axis, fonts, kinds, xL, nTickX);

    const LogPen previousPen = surface.GetCurrentPen();
    DrawRatioGraphs(surface, set, view, axis, nScaleX);
    surface.SelectFont(fonts.horizontal);
    if (view.m_bLegend) {
        std::array<LogPen, kMaxGraphs> pens;
        for (size_t i = 0; i < pens.size(); ++i)
            pens[i] = set.m_graphs[i].logPen;
        // With the axis top at 0 the reference's line runs along the top: the legend's first
        // row, centred there, starts a row lower so that it does not hide it.
        const int below = axis.nTop == 0 ? surface.GetTextExtent("0").cy : 0;
        DrawLegend(surface, set, view, xL, TruncCoord(double(axis.nTop) * axis.nScaleY) - below,
                   nTickX, nTickY, pens);
    }
    surface.SelectPen(previousPen);
    surface.SelectFont(previousFont);
}

} // namespace qelvar
