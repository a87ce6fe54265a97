#include "core/view/LinearPlot.h"
#include "core/view/Mapping.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/view/AxisRange.h"
#include "core/view/GraphKinds.h"
#include "core/view/Legend.h"
#include "core/view/PlotCommon.h"
#include "core/view/StepPlot.h"
#include "core/view/Surface.h"
#include "core/view/ViewCommands.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {
float F(int v) {
    return static_cast<float>(v);
}
int RoundUp(int value, int unit) {
    return value + unit - value % unit;
}

void DrawCrossSectionAxis(Surface& surface, const PlotFonts& fonts, const LinearRange& range,
                          int xL, int nTickX) {
    const int top = range.nTop;
    const int bottom = range.nBottom;
    const float syF = range.syF;
    const float f = range.f;
    const int s = LinearLabelStep(top, f);
    int labelsLeft = xL - 3 * nTickX;
    if (bottom < 0 && -bottom >= 0.25 * s) {
        const int m = LinearNegativeStep(bottom);
        for (int v = bottom; v < 0; v += m) {
            const int y = TruncCoord(static_cast<float>(v) * syF);
            surface.MoveTo(xL, y);
            surface.LineTo(xL - 3 * nTickX, y);
            const std::string label = CFormat("%.2f  ", static_cast<double>(F(v) / f));
            const Size extent = surface.GetTextExtent(label);
            labelsLeft = std::min(labelsLeft, xL - 3 * nTickX - extent.cx);
            surface.TextOut(xL - 3 * nTickX - extent.cx,
                            TruncCoord(0.5 * extent.cy + static_cast<float>(v) * syF), label);
        }
    }
    surface.MoveTo(xL, 0);
    surface.LineTo(xL - 3 * nTickX, 0);
    const std::string zero = CFormat("%d ", 0);
    const Size zeroExtent = surface.GetTextExtent(zero);
    surface.TextOut(xL - 3 * nTickX - zeroExtent.cx, TruncCoord(0.5 * zeroExtent.cy), zero);
    labelsLeft = std::min(labelsLeft, xL - 3 * nTickX - zeroExtent.cx);

    const int range10 = top - bottom;
    int ticks = 0;
    for (int v = range10 <= 10 ? 1 : s; v <= top; v += s, ++ticks) {
        const int y = TruncCoord(static_cast<float>(v) * syF);
        surface.MoveTo(xL, y);
        surface.LineTo(xL - 3 * nTickX, y);
        const std::string label = s >= 2 && f < 9
                                      ? CFormat("%d ", TruncCoord(static_cast<float>(v) / f))
                                      : CFormat("%.2f ", static_cast<double>(F(v) / f));
        const Size extent = surface.GetTextExtent(label);
        labelsLeft = std::min(labelsLeft, xL - 2 * nTickX - extent.cx);
        surface.TextOut(xL - 2 * nTickX - extent.cx,
                        TruncCoord(0.5 * extent.cy + static_cast<float>(v) * syF), label);
    }
    if (ticks < 4) {
        for (int v = 0; v < top; v += s) {
            for (int j = 1; j <= 4; ++j) {
                const float w =
                    static_cast<float>(v) + static_cast<float>(j) * 0.2f * static_cast<float>(s);
                const int y = TruncCoord(w * syF);
                surface.MoveTo(xL, y);
                if (w < static_cast<float>(top))
                    surface.LineTo(xL - 2 * nTickX, y);
            }
        }
    }
    surface.SelectFont(fonts.vertical);
    const int w5 = surface.GetTextExtent("55555").cx;
    const std::string title = " Cross Section in barns ";
    const int wt = surface.GetTextExtent(title).cx;
    surface.TextOut(LeftTitleX(surface, title, xL - 7 * nTickX - w5, labelsLeft),
                    TruncCoord(0.5f * F(range10) * syF + F(bottom) * syF - 0.25f * F(wt)), title);
    surface.SelectFont(fonts.horizontal);
}
} // namespace

LinearRange ComputeLinearRange(float fMin, float fMax) {
    LinearRange range;
    // A maximum of 0 or less (no library, or only negative values) is never magnified.
    if (fMax > 0)
        for (int i = 0; fMax * range.f < 1 && i < 60; ++i)
            range.f *= 10;
    if (fMin < 0 && -fMin > 1)
        range.f = 1;
    int top = TruncCoord(fMax * range.f + 1);
    if (top > 1000)
        top = RoundUp(top, 1000);
    else if (top > 100)
        top = RoundUp(top, 100);
    else if (top > 10)
        top = RoundUp(top, 10);
    range.nTop = top;
    const float l = fMin * range.f;
    if (l >= 0) {
        range.nBottom = 0;
    } else {
        int n = -TruncCoord(static_cast<double>(l) - 1);
        if (n > 10)
            n = RoundUp(n, 10);
        else if (n > 5)
            n = RoundUp(n, 5);
        else if (n > 2)
            n = RoundUp(n, 2);
        range.nBottom = -n;
    }
    const int r = range.nTop - range.nBottom;
    range.syF = r > 0 ? 10000.0f / static_cast<float>(r) : 1.0f;
    if (range.syF < 1)
        range.syF = 1;
    return range;
}

int LinearLabelStep(int nTop, float f) {
    const int q = f <= 10 ? TruncCoord(0.1 * nTop + 0.5) : TruncCoord(nTop + 0.5);
    for (int unit : {2000, 1000, 500, 200, 100, 50, 20, 10})
        if (q > unit)
            return RoundUp(q, unit);
    if (q > 5)
        return 10;
    if (q > 2)
        return 5;
    if (q == 2)
        return 2;
    return 1;
}

int LinearNegativeStep(int nBottom) {
    const int p = TruncCoord(0.5 - 0.1 * nBottom);
    if (p > 10)
        return RoundUp(p, 10);
    if (p > 5)
        return 5;
    if (p > 2)
        return 2;
    return 1;
}

LinearFrame ComputeLinearFrame(const GraphSet& set, ViewState& view, int nLibraries) {
    LinearFrame frame;
    const GraphKinds kinds = FindGraphKinds(set, view);
    ComputeAxisRange(set, view, view.m_nAxisMin, view.m_nAxisMax);
    float fMin = 0;
    float fMax = 0;
    GetValueRange(set, view, nLibraries, fMin, fMax);
    frame.range = ComputeLinearRange(fMin, fMax);
    const int top = frame.range.nTop;
    const int bottom = frame.range.nBottom;
    if (kinds.eta || kinds.nubar) {
        RightAxisRange(set, view, kinds, frame.lo, frame.hi);
        frame.a = static_cast<float>(bottom >= 0 ? top - bottom : top) / (frame.hi - frame.lo);
        frame.b = static_cast<float>(top) - frame.a * frame.hi;
        frame.step = RightAxisStep(frame.lo, frame.hi);
    }
    frame.nScaleX = EnergyScaleX(view);
    return frame;
}

PlotWindow LinearWindow(const ViewState& view, const LinearFrame& frame) {
    const LinearRange& range = frame.range;
    return EnergyAxisWindow(view, frame.nScaleX,
                            TruncCoord(F(-(range.nTop - range.nBottom)) * range.syF),
                            TruncCoord(F(range.nBottom) * range.syF), range.nBottom, range.nTop);
}

void DrawLinearPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries) {
    if (view.m_nGraphs < 1)
        return;
    const GraphKinds kinds = FindGraphKinds(set, view);
    const LinearFrame frame = ComputeLinearFrame(set, view, nLibraries);
    const LinearRange& range = frame.range;
    const int top = range.nTop;
    const int bottom = range.nBottom;
    const float syF = range.syF;
    const float f = range.f;
    const float a = frame.a;
    const float b = frame.b;
    const float lo = frame.lo;
    const float hi = frame.hi;
    const float step = frame.step;
    const int nScaleX = frame.nScaleX;
    const PlotWindow window = LinearWindow(view, frame);
    SetPlotMapping(surface, window);
    const int xL = window.org.x;
    const int xR = window.org.x + window.ext.cx;
    SetGraphPenWidths(surface, set, view);
    const PlotFonts fonts = CreatePlotFonts(surface);
    int nTickX = 0;
    int nTickY = 0;
    TickMetrics(surface, nTickX, nTickY);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);

    const int y0 = TruncCoord(F(bottom) * syF);
    const int yT = TruncCoord(F(top) * syF);
    DrawAxisLines(surface, kinds, xL, xR, y0, yT);
    DrawEnergyAxis(surface, view, nScaleX, static_cast<double>(F(bottom) * syF), nTickY);
    if (kinds.crossSection)
        DrawCrossSectionAxis(surface, fonts, range, xL, nTickX);

    if (kinds.eta || kinds.nubar) {
        const int widest = DrawRightAxisTicks(surface, xR, nTickX, lo, hi, step, a, b, syF);
        const char* title = kinds.allNubar             ? " Nubar "
                            : kinds.eta && kinds.nubar ? " Eta or Nubar"
                            : kinds.eta                ? " Eta "
                                                       : " Nubar ";
        surface.SelectFont(fonts.vertical);
        const int wt = surface.GetTextExtent(title).cx;
        DrawRightAxisTitle(
            surface, fonts, title, xR, nTickX, widest,
            TruncCoord(((2 * step + lo) * a + b) * syF - 0.25f * static_cast<float>(wt)), y0, yT);
        if (kinds.eta)
            DrawEtaReferenceLine(surface, view, nScaleX, syF, a, b);
    }

    const LogPen previousPen = surface.GetCurrentPen();
    // A group counts as visible up to 0.1 past the axis end; its step stops at the frame.
    surface.IntersectClipRect(Rect{xL, yT, xR, y0});
    StepRule rule;
    rule.fBeyond = kLinearBeyond;
    rule.nScaleX = nScaleX;
    SymbolMetrics(surface, rule.nSymbolX, rule.nSymbolY);
    rule.nSymbolStep = SymbolStep(view);
    for (int s = 0; s < view.m_nGraphs && s < kMaxGraphs; ++s) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(s)];
        surface.SelectPen(graph.logPen);
        const bool rightAxis = OnSecondAxis(graph);
        DrawSteps(surface, view, graph, s, rule, [&](int g, int& y) {
            if (!IsFiniteGroup(graph, g))
                return false;
            if (rightAxis) {
                const float w = GetRawValue(graph, g);
                y = TruncCoord(syF * (a * w + b));
            } else {
                y = TruncCoord(syF * GetGroupValue(graph, g) * f);
            }
            return true;
        });
    }
    surface.ResetClip();

    surface.SelectFont(fonts.horizontal);
    if (view.m_bLegend) {
        std::array<LogPen, kMaxGraphs> pens;
        for (size_t i = 0; i < pens.size(); ++i)
            pens[i] = set.m_graphs[i].logPen;
        DrawLegend(surface, set, view, xL, TruncCoord(static_cast<double>(top) * TruncCoord(syF)),
                   nTickX, nTickY, pens);
    }
    surface.SelectPen(previousPen);
    surface.SelectFont(previousFont);
}

} // namespace qelvar
