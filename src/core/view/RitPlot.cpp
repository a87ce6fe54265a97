#include "core/view/RitPlot.h"

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/view/Legend.h"
#include "core/view/Mapping.h"
#include "core/view/PlotCommon.h"
#include "core/view/RitPlotAxes.h"
#include "core/view/Surface.h"
#include "core/wims/RitInterpolation.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qelvar {

namespace {

// The axes of one paint with the lengths its ticks, labels and symbols use.
struct RitFrame {
    RitPlotAxes axes;
    int ux = 0; // 4 device pixels, logical x
    int uy = 0; // 4 device pixels, logical y
    int X(double a) const { return TruncCoord(a * static_cast<double>(axes.fScaleX)); }
    int Y(double v) const { return TruncCoord(v * static_cast<double>(axes.fScaleY)); }
};

// A tick down from the abscissa line at x, its label below it.
void AbscissaTick(Surface& surface, const RitFrame& f, int x, int length, const char* label) {
    const int y0 = f.Y(f.axes.nYLo);
    surface.MoveTo(x, y0);
    surface.LineTo(x, y0 - length);
    if (label)
        surface.TextOut(x, TruncCoord(f.axes.nYLo * static_cast<double>(f.axes.fScaleY) - 4 * f.uy),
                        label);
}

void DrawAbscissa(Surface& surface, const RitFrame& f) {
    const RitPlotAxes& a = f.axes;
    surface.MoveTo(f.X(a.nXLo), f.Y(a.nYLo));
    surface.LineTo(f.X(a.nXHi), f.Y(a.nYLo));
    if (a.bVsSigma) {
        for (int i = a.nXLo; i <= a.nXHi; ++i) {
            AbscissaTick(surface, f, f.X(i), 3 * f.uy, CFormat("E%+d", i).c_str());
            if (i < a.nXHi)
                for (int j = 2; j <= 8; j += 2)
                    AbscissaTick(surface, f, f.X(std::log10(j) + i), 2 * f.uy, nullptr);
        }
    } else {
        const int step = RitTemperatureStep(a.nXLo, a.nXHi);
        for (std::int64_t w = a.nXLo; w <= a.nXHi; w += step) {
            AbscissaTick(surface, f, f.X(static_cast<double>(w)), 3 * f.uy,
                         CFormat("%d", static_cast<int>(w)).c_str());
            if (w < a.nXHi)
                AbscissaTick(surface, f, f.X(static_cast<double>(w) + step / 2), 2 * f.uy, nullptr);
        }
    }
    const std::string title = a.bVsSigma ? "Dilution Cross Section (barn) " : "Temperature ( K )";
    const double width = surface.GetTextExtent(title).cx;
    surface.TextOut(TruncCoord(((a.nXHi - a.nXLo) * static_cast<double>(a.fScaleX) - width) * 0.5 +
                               a.nXLo * static_cast<double>(a.fScaleX)),
                    TruncCoord(a.nYLo * static_cast<double>(a.fScaleY) - 8 * f.uy), title);
}

// A tick left from the value axis at value v; with a label, returns the label's width.
int ValueTick(Surface& surface, const RitFrame& f, double v, int length, const std::string& label) {
    const int xL = f.X(f.axes.nXLo);
    const int y = f.Y(v);
    surface.MoveTo(xL, y);
    surface.LineTo(xL - length, y);
    if (label.empty())
        return 0;
    const Size extent = surface.GetTextExtent(label);
    surface.TextOut(TruncCoord(xL - 4.5 * f.ux - extent.cx),
                    TruncCoord(v * static_cast<double>(f.axes.fScaleY) + 0.5 * extent.cy), label);
    return extent.cx;
}

void DrawValueAxis(Surface& surface, const RitFrame& f, const PlotFonts& fonts) {
    const RitPlotAxes& a = f.axes;
    surface.MoveTo(f.X(a.nXLo), f.Y(a.nYLo));
    surface.LineTo(f.X(a.nXLo), f.Y(a.nYHi));
    const int span = a.nYHi - a.nYLo;
    int h = TruncCoord(span * 0.1);
    RoundTickStep(h);
    const int n = span / h;
    int lastWidth = 0;
    for (std::int64_t b = a.nYLo; b <= a.nYHi; b += h) {
        const double v = static_cast<double>(b);
        lastWidth = ValueTick(surface, f, v, 4 * f.ux,
                              n == 1 ? CFormat("%.1f", v) : CFormat("%d", static_cast<int>(b)));
        if (b >= a.nYHi)
            continue;
        if (n == 1) {
            for (int i = 1; i <= 9; ++i) {
                const double w = v + i * h / 10.0;
                lastWidth = ValueTick(surface, f, w, 4 * f.ux, CFormat("%.1f", w));
            }
        } else if (n >= 2 && n <= 5) {
            for (int i = 1; i <= 4; ++i)
                ValueTick(surface, f, v + i * h / 5.0, 2 * f.ux, "");
        } else {
            ValueTick(surface, f, v + h / 2.0, 2 * f.ux, "");
        }
    }
    surface.SelectFont(fonts.vertical);
    surface.TextOut(TruncCoord(a.nXLo * static_cast<double>(a.fScaleX) - 10 * f.ux - lastWidth),
                    f.Y(a.nYLo), " Res. Int. Table Data ( barns ) ");
    surface.SelectFont(fonts.horizontal);
}

void DrawCaption(Surface& surface, const GraphSet& set, const ViewState& view, const RitFrame& f) {
    const std::string caption = RitGroupCaption(set, view);
    if (caption.empty())
        return;
    const int indent = f.axes.bVsSigma ? 6 : 2;
    const int height = surface.GetTextExtent(caption).cy;
    surface.TextOut(TruncCoord(f.axes.nXLo * static_cast<double>(f.axes.fScaleX) + indent * f.ux),
                    TruncCoord(f.axes.nYHi * static_cast<double>(f.axes.fScaleY) + 1.25 * height),
                    caption);
}

void DrawPoint(Surface& surface, const RitFrame& f, int x, int y, int slot) {
    DrawSymbol(x, y, TruncCoord(1.5 * f.ux), TruncCoord(1.5 * f.uy), slot, surface);
}

// The tabulated points of the rows at the chosen temperature, and the table interpolated at
// every quarter decade from the first background cross section to the end of the axis.
void DrawVsSigma(Surface& surface, const RitFrame& f, const RitPlotTable& t, int slot) {
    const int nS = t.lists.nSigmas;
    std::array<double, kMaxRitSigmas> logs{};
    for (int l = 0; l < nS; ++l)
        logs[static_cast<size_t>(l)] = std::log10(static_cast<double>(t.lists.sigmas[l]));
    for (int k = 0; k < t.lists.nTemps; ++k) {
        if (!AtRitTemperature(t.lists.temps[k], t.lists.fTemp))
            continue;
        for (int l = 0; l < nS; ++l)
            if (std::isfinite(logs[static_cast<size_t>(l)]))
                DrawPoint(surface, f, f.X(logs[static_cast<size_t>(l)]), f.Y(t.values[k * nS + l]),
                          slot);
    }
    // One background cross section has no interval to interpolate in; a first one that is
    // not positive has no place on the axis.
    if (nS < 2 || !std::isfinite(logs[0]))
        return;
    // The chosen point's own brackets stay as they are; the curve moves a copy along.
    RitTableView curve = WithBracketsInside(t.lists);
    const float* row = t.values;
    const int a = curve.nTempLo * nS;
    const int b = curve.nTempHi * nS;
    int lo = 0, hi = 1;
    bool started = false;
    for (int i = 0;; ++i) {
        const double s = logs[0] + 0.25 * i;
        if (!(s <= f.axes.nXHi))
            break;
        if (s <= logs[0]) {
            lo = 0;
            hi = 1;
        } else {
            for (int c = nS - 2; c >= 0; --c)
                if (logs[static_cast<size_t>(c)] <= s && s <= logs[static_cast<size_t>(c) + 1]) {
                    lo = c;
                    hi = c + 1;
                    break;
                }
        }
        curve.fSigma = static_cast<float>(std::pow(10.0, s));
        curve.nSigmaLo = lo;
        curve.nSigmaHi = hi;
        const float v =
            InterpolateRitTable(row[a + lo], row[b + lo], row[a + hi], row[b + hi], curve);
        if (!started && !(v >= static_cast<float>(f.axes.nYLo)))
            continue;
        if (started)
            surface.LineTo(f.X(s), f.Y(v));
        else
            surface.MoveTo(f.X(s), f.Y(v));
        started = true;
    }
}

// The tabulated points of the columns at the chosen background cross section, joined in
// temperature order.
void DrawVsTemperature(Surface& surface, const RitFrame& f, const RitPlotTable& t, int slot) {
    const RitTableView& l = t.lists;
    for (int c = 0; c < l.nSigmas; ++c) {
        if (!NearRitPoint(l.sigmas[c], l.fSigma, t.fColumnTolerance))
            continue;
        for (int k = 0; k < l.nTemps; ++k) {
            const int x = f.X(l.temps[k]);
            const int y = f.Y(t.values[k * l.nSigmas + c]);
            DrawPoint(surface, f, x, y, slot);
            if (k == 0)
                surface.MoveTo(x, y);
            else
                surface.LineTo(x, y);
        }
    }
}

// In place of the axes when no table value is to be shown.
void DrawNotice(Surface& surface, const GraphSet& set, const ViewState& view) {
    SetPlotMapping(surface, 10000, -10000, 0, 0);
    const PlotFonts fonts = CreatePlotFonts(surface);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);
    bool anyTable = false;
    for (int slot = 0; slot < view.m_nGraphs && !anyTable; ++slot) {
        RitPlotTable table;
        anyTable = GetRitPlotTable(set, view, slot, table);
    }
    const std::string text =
        !anyTable
            ? CFormat(" No resonance integral table is loaded for group %d ", view.m_nRitGroup)
        : view.m_bRitVsSigma ? " No tabulated temperature lies at the chosen temperature "
                             : " No tabulated background cross section lies at the chosen one ";
    const Size extent = surface.GetTextExtent(text);
    surface.TextOut(5000 - extent.cx / 2, 5000 + extent.cy / 2, text);
    surface.SelectFont(previousFont);
}

} // namespace

std::string RitGroupCaption(const GraphSet& set, const ViewState& view) {
    const std::vector<float>& bounds = set.m_graphs[0].pEnergyBounds;
    const int g = view.m_nRitGroup;
    if (g < 0 || static_cast<size_t>(g) + 1 >= bounds.size())
        return "";
    const double eHi = bounds[static_cast<size_t>(g)];
    const double eLo = bounds[static_cast<size_t>(g) + 1];
    if (eHi > 1000)
        return CFormat("Group %d, %.3f - %.3f keV", g, eHi / 1000, eLo / 1000);
    return CFormat("Group %d, %.3f - %.3f eV", g, eHi, eLo);
}

void DrawRitPlot(Surface& surface, GraphSet& set, const ViewState& view) {
    if (view.m_nGraphs < 1)
        return;
    RitFrame f;
    f.axes = ComputeRitPlotAxes(set, view);
    if (!f.axes.bAxes) {
        DrawNotice(surface, set, view);
        return;
    }
    const RitPlotAxes& a = f.axes;
    const int width = f.X(a.nXHi - a.nXLo);
    const int height = f.Y(a.nYLo - a.nYHi);
    SetPlotMapping(surface, width, height, f.X(a.nXLo), f.Y(a.nYLo));
    SetGraphPenWidths(surface, set, view);
    // 4 device pixels on the screen; on paper the same 4 and 5 times larger steps as the ticks
    // of the other plots, or the labels and titles of a 600 dpi page would stand on each other.
    const Size unit = surface.DPtoLP(surface.IsPrinting() ? Size{16, 20} : Size{4, 4});
    f.ux = unit.cx;
    f.uy = unit.cy;
    // The legend's lengths follow the screen viewport, also on paper.
    const Rect client = surface.GetClientRect();
    const int screenW = TruncCoord(0.8 * client.right);
    const int screenH = TruncCoord(0.8 * client.bottom);
    const int tx = screenW != 0 ? TruncCoord(std::int64_t{width} * 5.0 / screenW) : 0;
    const int ty = screenH != 0 ? TruncCoord(std::int64_t{height} * -5.0 / screenH) : 0;
    const PlotFonts fonts = CreatePlotFonts(surface);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);

    DrawAbscissa(surface, f);
    DrawValueAxis(surface, f, fonts);
    DrawCaption(surface, set, view, f);

    const LogPen previousPen = surface.SelectPen(kBlackPen);
    for (int slot = 0; slot < view.m_nGraphs && slot < kMaxGraphs; ++slot) {
        RitPlotTable table;
        if (!GetRitPlotTable(set, view, slot, table))
            continue;
        surface.SelectPen(set.m_graphs[static_cast<size_t>(slot)].logPen);
        if (a.bVsSigma)
            DrawVsSigma(surface, f, table, slot);
        else
            DrawVsTemperature(surface, f, table, slot);
    }
    if (view.m_bLegend) {
        std::array<LogPen, kMaxGraphs> pens;
        for (size_t i = 0; i < pens.size(); ++i)
            pens[i] = set.m_graphs[i].logPen;
        // The corner in double: a damaged table can put the top at the coordinate limit.
        DrawLegend(surface, set, view, TruncCoord(double(a.nXLo) * TruncCoord(a.fScaleX)),
                   TruncCoord(double(a.nYHi) * TruncCoord(a.fScaleY)), tx, ty, pens);
    }
    surface.SelectPen(previousPen);
    surface.SelectFont(previousFont);
}

} // namespace qelvar
