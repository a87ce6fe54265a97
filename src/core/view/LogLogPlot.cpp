#include "core/view/LogLogPlot.h"
#include "core/view/Mapping.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/view/AxisRange.h"
#include "core/view/GraphKinds.h"
#include "core/view/Legend.h"
#include "core/view/LinearPlot.h"
#include "core/view/PlotCommon.h"
#include "core/view/PlotFrame.h"
#include "core/view/StepPlot.h"
#include "core/view/Surface.h"
#include "core/view/ViewCommands.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

// The automatic switch to the linear plot. It stays on afterwards, except above the maximum
// where the Linear Scale command is disabled and switches the mode off again: there the linear
// plot is drawn without latching the mode, so the picture settles instead of alternating.
void HandOverToLinear(Surface& surface, GraphSet& set, ViewState& view, int nLibraries,
                      float fMax) {
    if (fMax > kLinearScaleLimit) {
        view.m_bLinear = true;
        DrawLinearPlot(surface, set, view, nLibraries);
        view.m_bLinear = false;
        return;
    }
    view.m_bLinear = true;
    DrawLinearPlot(surface, set, view, nLibraries);
}

void DrawCrossSectionAxis(Surface& surface, const PlotFrame& frame, const PlotFonts& fonts, int xL,
                          int y0) {
    const int nDecY = frame.nDecMax - frame.nDecMin;
    int labelsLeft = xL - 2 * frame.nTickX;
    for (int d = frame.nDecMin; d <= frame.nDecMax; ++d) {
        const int y = d * frame.nScaleY;
        surface.MoveTo(xL, y);
        surface.LineTo(xL - 2 * frame.nTickX, y);
        const std::string label = CFormat("E%+d  ", d);
        const int x = xL - 2 * frame.nTickX - surface.GetTextExtent(label).cx;
        surface.TextOut(x, y, label);
        labelsLeft = std::min(labelsLeft, x);
        if (d < frame.nDecMax) {
            for (int j = 2; j <= 8; j += 2) {
                const int yj = TruncCoord((std::log10(j) + d) * frame.nScaleY);
                surface.MoveTo(xL, yj);
                surface.LineTo(xL - frame.nTickX, yj);
            }
        }
    }
    const int w0 = surface.GetTextExtent(" E+00 ").cx;
    surface.SelectFont(fonts.vertical);
    const std::string title = " Cross Section in barns ";
    const int height = surface.GetTextExtent(title).cy;
    surface.TextOut(
        LeftTitleX(surface, title, TruncCoord(xL - 2 * frame.nTickX - 1.25 * w0), labelsLeft),
        TruncCoord(nDecY * frame.nScaleY * 0.25 + y0 - 0.25 * height), title);
}

void DrawRightAxis(Surface& surface, const ViewState& view, const PlotFrame& frame,
                   const PlotFonts& fonts, const GraphKinds& kinds, int xR) {
    const float yScale = static_cast<float>(frame.nScaleY);
    const int widest =
        DrawRightAxisTicks(surface, xR, frame.nTickX, frame.fRightLo, frame.fRightHi,
                           frame.fRightStep, frame.fRightSlope, frame.fRightOffset, yScale);
    const char* title = kinds.allNubar             ? " Nubar "
                        : kinds.nubar && kinds.eta ? "Nubar or Eta "
                        : kinds.nubar              ? " Nubar "
                                                   : " Eta ";
    DrawRightAxisTitle(surface, fonts, title, xR, frame.nTickX, widest,
                       TruncCoord(((2 * frame.fRightStep + frame.fRightLo) * frame.fRightSlope +
                                   frame.fRightOffset) *
                                  yScale),
                       frame.nDecMin * frame.nScaleY, frame.nDecMax * frame.nScaleY);
    if (kinds.eta)
        DrawEtaReferenceLine(surface, view, frame.nScaleX, yScale, frame.fRightSlope,
                             frame.fRightOffset);
}

// A graph whose first value is negative is flagged by "@" at its upper boundary, one marker
// per graph, stacked by slot.
void DrawNegativeMarker(Surface& surface, const ViewState& view, const GraphRecord& graph, int s,
                        int nScaleX, int nScaleY, float fMin) {
    if (graph.Groups() < 1)
        return;
    const double uHi = AxisCoordinate(view, graph.pEnergyBounds[0]);
    if (!(view.m_nAxisMin <= uHi && uHi <= view.m_nAxisMax + kLogLogBeyond) ||
        !IsFiniteGroup(graph, 0) || !(GetGroupValue(graph, 0) < 0))
        return;
    const ColorRef previousColor = surface.SetTextColor(graph.logPen.color);
    surface.TextOut(EnergyX(view, uHi, nScaleX), TruncCoord(std::log10(fMin + 0.2 * s) * nScaleY),
                    "@");
    surface.SetTextColor(previousColor);
}

void DrawGraphs(Surface& surface, const GraphSet& set, const ViewState& view,
                const PlotFrame& frame, float fMin) {
    StepRule rule;
    rule.fBeyond = kLogLogBeyond;
    rule.nScaleX = frame.nScaleX;
    SymbolMetrics(surface, rule.nSymbolX, rule.nSymbolY);
    rule.nSymbolStep = SymbolStep(view);
    bool firstPen = true;
    LogPen restore;
    for (int s = 0; s < view.m_nGraphs && s < kMaxGraphs; ++s) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(s)];
        const LogPen previous = surface.SelectPen(graph.logPen);
        if (firstPen) {
            restore = previous;
            firstPen = false;
        }
        if (!graph.IsLoaded())
            continue;
        DrawNegativeMarker(surface, view, graph, s, frame.nScaleX, frame.nScaleY, fMin);
        const bool rightAxis = OnSecondAxis(graph);
        DrawSteps(surface, view, graph, s, rule, [&](int g, int& y) {
            if (!IsFiniteGroup(graph, g))
                return false;
            const float value = GetGroupValue(graph, g);
            if (!(value > 0))
                return false;
            y = rightAxis ? TruncCoord(static_cast<float>(frame.nScaleY) *
                                       (frame.fRightSlope * value + frame.fRightOffset))
                          : TruncCoord(std::log10(static_cast<double>(value)) * frame.nScaleY);
            return true;
        });
    }
    if (!firstPen)
        surface.SelectPen(restore);
}
} // namespace

bool ComputeLogLogFrame(const GraphSet& set, ViewState& view, int nLibraries, PlotFrame& frame,
                        float& fMin, float& fMax) {
    const GraphKinds kinds = FindGraphKinds(set, view);
    ComputeAxisRange(set, view, view.m_nAxisMin, view.m_nAxisMax);
    GetValueRange(set, view, nLibraries, fMin, fMax);
    if (fMin == 0)
        return false;
    if (!(fMin > 0))
        fMin = 1.0f;

    const double low = std::log10(static_cast<double>(fMin));
    frame.nDecMin = low >= 0 ? TruncDecade(low) : TruncDecade(low - 1);
    const float high = static_cast<float>(std::log10(static_cast<double>(fMax)));
    frame.nDecMax = high >= 0 ? TruncDecade(high + 1) : TruncDecade(high);
    if (frame.nDecMax <= frame.nDecMin)
        return false;
    const int nDecY = frame.nDecMax - frame.nDecMin;

    if (kinds.eta || kinds.nubar) {
        float lo = 0;
        float hi = 0;
        RightAxisRange(set, view, kinds, lo, hi);
        frame.fRightSlope = static_cast<float>(nDecY) / (hi - lo);
        frame.fRightOffset = static_cast<float>(frame.nDecMax) - frame.fRightSlope * hi;
        frame.fRightLo = lo;
        frame.fRightHi = hi;
        frame.fRightStep = RightAxisStep(lo, hi);
    }

    frame.nScaleX = EnergyScaleX(view);
    frame.nScaleY = TruncCoord(10000.0 / nDecY);
    return true;
}

PlotWindow LogLogWindow(const ViewState& view, const PlotFrame& frame) {
    return EnergyAxisWindow(view, frame.nScaleX, -(frame.nDecMax - frame.nDecMin) * frame.nScaleY,
                            frame.nDecMin * frame.nScaleY, frame.nDecMin, frame.nDecMax);
}

void DrawLogLogPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries) {
    if (view.m_nGraphs < 1)
        return;
    const GraphKinds kinds = FindGraphKinds(set, view);
    PlotFrame frame;
    float fMin = 0;
    float fMax = 0;
    if (!ComputeLogLogFrame(set, view, nLibraries, frame, fMin, fMax)) {
        HandOverToLinear(surface, set, view, nLibraries, fMax);
        return;
    }
    const PlotWindow window = LogLogWindow(view, frame);
    SetPlotMapping(surface, window);
    const int xL = window.org.x;
    const int xR = window.org.x + window.ext.cx;
    SetGraphPenWidths(surface, set, view);
    TickMetrics(surface, frame.nTickX, frame.nTickY);
    const PlotFonts fonts = CreatePlotFonts(surface);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);

    const int y0 = frame.nDecMin * frame.nScaleY;
    const int yT = frame.nDecMax * frame.nScaleY;
    DrawAxisLines(surface, kinds, xL, xR, y0, yT);
    DrawEnergyAxis(surface, view, frame.nScaleX, y0, frame.nTickY);
    if (kinds.crossSection)
        DrawCrossSectionAxis(surface, frame, fonts, xL, y0);
    surface.SelectFont(fonts.horizontal);
    if (kinds.eta || kinds.nubar) {
        DrawRightAxis(surface, view, frame, fonts, kinds, xR);
        surface.SelectFont(fonts.horizontal);
    }

    const LogPen previousPen = surface.GetCurrentPen();
    DrawGraphs(surface, set, view, frame, fMin);
    if (view.m_bLegend) {
        std::array<LogPen, kMaxGraphs> pens;
        for (size_t i = 0; i < pens.size(); ++i)
            pens[i] = set.m_graphs[i].logPen;
        DrawLegend(surface, set, view, xL, yT, frame.nTickX, frame.nTickY, pens);
    }
    surface.SelectPen(previousPen);
    surface.SelectFont(previousFont);
}

} // namespace qelvar
