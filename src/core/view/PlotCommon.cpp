/*
 * Supplies the drawing steps and coordinate arithmetic for plots over an energy axis, on the
 * screen and on paper. SetPlotMapping comes before the steps that convert pixels to logical units,
 * such as TickMetrics and SetGraphPenWidths, because they read the mapping it leaves on the
 * surface. Energies pass through AxisCoordinate and then EnergyX, so ticks, axis ends and group
 * bounds share one truncation. The right axis is built in order: RightAxisRange, RightAxisStep,
 * DrawRightAxisTicks, and then DrawRightAxisTitle, which needs the label width the ticks return.
 */
#include "core/view/PlotCommon.h"
#include "core/view/Mapping.h"

#include "core/view/AxisRange.h"

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qelvar {

// Works in device pixels, so it must run before SetPlotMapping changes the mapping. The returned
// colour lets the caller put the text background back.
ColorRef PaintBackground(Surface& surface, const ViewState& view) {
    // Keeps the low 8 bits, since a colour channel holds 0 to 255; a setting of 256 would wrap to
    // 0, black.
    const int g = view.m_nGray & 0xFF;
    const ColorRef gray = Rgb(g, g, g);
    // The null pen keeps the filled rectangle from getting a border.
    surface.SelectPen(kNullPen);
    surface.SelectBrush(Brush{gray, false});
    if (surface.IsPrinting()) {
        const int px = surface.GetDeviceCaps(DeviceCap::kLogPixelsX);
        const int py = surface.GetDeviceCaps(DeviceCap::kLogPixelsY);
        surface.Rectangle(TruncCoord(0.5 * px), TruncCoord(0.5 * py), 7 * px, 8 * py);
    } else {
        const Rect client = surface.GetClientRect();
        surface.Rectangle(client.left, client.top, client.right, client.bottom);
    }
    surface.SelectPen(kBlackPen);
    surface.SelectBrush(kWhiteBrush);
    return surface.SetBkColor(gray);
}

void SetPlotMapping(Surface& surface, int windowExtX, int windowExtY, int windowOrgX,
                    int windowOrgY) {
    surface.SetMapModeAnisotropic();
    surface.SetWindowExt(windowExtX, windowExtY);
    if (surface.IsPrinting()) {
        const int px = surface.GetDeviceCaps(DeviceCap::kLogPixelsX);
        const int py = surface.GetDeviceCaps(DeviceCap::kLogPixelsY);
        // Whole inches, by integer division: a height of 279 mm gives 11, which puts the viewport
        // origin, the plot's lower left corner, 8 inches down.
        const int inches = surface.GetDeviceCaps(DeviceCap::kVertSize) / 25;
        surface.SetViewportExt(5 * px, 6 * py);
        surface.SetViewportOrg(TruncCoord(1.5 * px), (inches - 3) * py);
    } else {
        const Rect client = surface.GetClientRect();
        // Only the viewport half of this mapping is used, so the window arguments stay empty.
        // Sharing ScreenPlotMapping with the pointer readout keeps the two in step.
        const Mapping screen = ScreenPlotMapping(client.right, client.bottom, {}, {});
        surface.SetViewportExt(screen.viewportExt.cx, screen.viewportExt.cy);
        surface.SetViewportOrg(screen.viewportOrg.x, screen.viewportOrg.y);
    }
    surface.SetWindowOrg(windowOrgX, windowOrgY);
}

// The width is the difference of two truncated positions, not a fixed 10000, so the window ends
// exactly where the last tick falls. For decades -5 to 7 the scale is 833, the origin -4165 and
// the width 5831 + 4165 = 9996.
PlotWindow EnergyAxisWindow(const ViewState& view, int nScaleX, int windowExtY, int windowOrgY,
                            double fY0, double fY1) {
    PlotWindow window;
    window.org = {AxisStartX(view, nScaleX), windowOrgY};
    window.ext = {EnergyX(view, view.m_nAxisMax, nScaleX) - window.org.x, windowExtY};
    window.fX0 = view.m_nAxisMin;
    window.fX1 = view.m_nAxisMax;
    window.fY0 = fY0;
    window.fY1 = fY1;
    return window;
}

void SetPlotMapping(Surface& surface, const PlotWindow& window) {
    SetPlotMapping(surface, window.ext.cx, window.ext.cy, window.org.x, window.org.y);
}

// Overwrites the pens stored in the graph set with widths valid for the current mapping only. Call
// it after SetPlotMapping on each paint, or a width meant for the printer would carry over to the
// screen.
void SetGraphPenWidths(Surface& surface, GraphSet& set, const ViewState& view) {
    const int w = surface.IsPrinting() ? view.m_nPrintLineWidth : view.m_nScreenLineWidth;
    const Size logical = surface.DPtoLP(Size{w, w});
    for (int s = 0; s < view.m_nGraphs && s < kMaxGraphs; ++s)
        set.m_graphs[static_cast<size_t>(s)].logPen.width = logical.cx;
}

// Needs a mapping with nonzero viewport extents. Multiplying before dividing keeps precision: a
// window of 10000 over 800 pixels gives 62. The -5 cancels the negative window height of a plot
// whose y grows upward, so nTickY comes out positive.
void TickMetrics(const Surface& surface, int& nTickX, int& nTickY) {
    const Size window = surface.GetWindowExt();
    const Size viewport = surface.GetViewportExt();
    nTickX = window.cx * 5 / viewport.cx;
    nTickY = window.cy * -5 / viewport.cy;
    if (surface.IsPrinting()) {
        nTickX *= 4;
        nTickY *= 5;
    }
}

// Point sizes are in tenths, so 120 is 12 points, and the escapement is in tenths of a degree. The
// vertical font is a copy, so that the two differ in direction alone.
PlotFonts CreatePlotFonts(const Surface& surface) {
    PlotFonts fonts;
    fonts.horizontal = surface.CreatePointFont(120, "Times New Roman");
    fonts.horizontal.lfWeight = 600;
    fonts.vertical = fonts.horizontal;
    fonts.vertical.lfEscapement = -900;
    return fonts;
}

void DrawEnergyAxis(Surface& surface, const ViewState& view, int nScaleX, double y0, int nTickY,
                    int nTitleDrop) {
    const bool linear = view.m_bLinearEnergy;
    // A step of zero or less would keep the loop below from ending, so it falls back to 1. A
    // logarithmic axis advances by one decade.
    const int step = linear ? (view.m_nLinearStep > 0 ? view.m_nLinearStep : 1) : 1;
    const int n = (view.m_nAxisMax - view.m_nAxisMin) / step;
    int k = 0;
    for (int p = view.m_nAxisMin; p <= view.m_nAxisMax; p += step, ++k) {
        const int x = EnergyX(view, p, nScaleX);
        surface.MoveTo(x, TruncCoord(y0));
        surface.LineTo(x, TruncCoord(y0 - 2.0 * nTickY));
        // With more than four intervals every second tick is labelled, and the axis end as well.
        // Decades -4 to 7 label k = 0, 2, ... 10 and also 7, where k is 11.
        if (n <= 4 || p == view.m_nAxisMax || k % 2 == 0)
            surface.TextOut(x, TruncCoord(y0 - 2.0 * nTickY),
                            linear ? CFormat("%d", p) : CFormat("E%+d", p));
        if (p < view.m_nAxisMax) {
            // Four short ticks per interval: at 2, 4, 6 and 8 times the decade on a logarithmic
            // axis, or at 0.2 to 0.8 of the step on a linear one. None follow the axis end.
            for (int j = 2; j <= 8; j += 2) {
                const int xj = linear ? EnergyX(view, step * j * 0.1 + p, nScaleX)
                                      : EnergyX(view, std::log10(j) + p, nScaleX);
                surface.MoveTo(xj, TruncCoord(y0));
                surface.LineTo(xj, TruncCoord(y0 - nTickY));
            }
        }
    }
    const std::string title = " Energy in eV ";
    const int width = surface.GetTextExtent(title).cx;
    const double middle = 0.5 * (view.m_nAxisMax - view.m_nAxisMin) + view.m_nAxisMin;
    surface.TextOut(TruncCoord(EnergyCoordinate(view, middle, nScaleX) - 0.5 * width),
                    TruncCoord(y0 - static_cast<double>(nTitleDrop) * nTickY), title);
}

// The thresholds are on twice the range: 0 to 4 gives d = 8 and a step of 1. A range of 1000
// starts at 2, which would mean 500 ticks, and is raised to 20 for 50.
float RightAxisStep(float lo, float hi) {
    const float d = 2 * (hi - lo);
    float step = d > 12 ? 2.0f : d > 6 ? 1.0f : d > 3 ? 0.5f : 0.25f;
    // Far beyond the ranges of Eta and Nubar (a divisor just above the guard in a damaged
    // library) the axis keeps to about a hundred ticks instead of millions.
    if (std::isfinite(hi - lo))
        while ((hi - lo) / step > 100)
            step *= 10;
    return step;
}

int DrawRightAxisTicks(Surface& surface, int xR, int nTickX, float lo, float hi, float step,
                       float slope, float offset, float yScale) {
    int widest = 0;
    // A step of zero would never advance w; the negated test also catches NaN.
    if (!(step > 0))
        return widest;
    const float minor = 0.2f * step;
    const int n = TruncCoord((hi - lo) / step);
    for (float w = lo; w <= hi; w += step) {
        const float y = (w * slope + offset) * yScale;
        surface.MoveTo(xR, TruncCoord(y));
        surface.LineTo(xR + 3 * nTickX, TruncCoord(y));
        // Two decimals are needed for a step of 0.25, which one decimal would round.
        const std::string label = step >= 0.5f ? CFormat("%.1f", static_cast<double>(w))
                                               : CFormat("%.2f", static_cast<double>(w));
        const Size extent = surface.GetTextExtent(label);
        widest = std::max(widest, extent.cx);
        surface.TextOut(xR + 3 * nTickX, TruncCoord(0.5f * static_cast<float>(extent.cy) + y),
                        label);
        // Minor ticks are drawn only while there are at most 10 major steps, and the test on wj
        // below stops them at hi when the range is not a multiple of the step.
        if (n <= 10 && w != hi) {
            for (int j = 1; j <= 4; ++j) {
                const float wj = w + static_cast<float>(j) * minor;
                const int yj = TruncCoord((wj * slope + offset) * yScale);
                surface.MoveTo(xR, yj);
                if (wj <= hi)
                    surface.LineTo(xR + 2 * nTickX, yj);
            }
        }
    }
    return widest;
}

void DrawRightAxisTitle(Surface& surface, const PlotFonts& fonts, const char* title, int xR,
                        int nTickX, int widestLabel, int yPreferred, int y0, int yT) {
    surface.SelectFont(fonts.vertical);
    // The text's length runs along y: measured across, it is turned into vertical units.
    const Mapping& mapping = surface.GetMapping();
    // The two axes have different scales, so the length goes from logical x to device pixels and
    // back as logical y. The absolute value drops the sign of the flipped y axis.
    const int device = mapping.LogicalToDeviceSize(Size{surface.GetTextExtent(title).cx, 0}).cx;
    const int length = std::abs(mapping.DeviceToLogicalSize(Size{0, device}).cy);
    const int low = std::min(y0, yT);
    const int high = std::max(y0, yT);
    // With the axis from 0 to 10000, a length of 4000 and a preferred start of 7000, the title
    // starts at 6000. One longer than the axis starts at its low end, since the outer max wins.
    const int y = std::max(low, std::min(yPreferred, high - length));
    surface.TextOut(xR + 3 * nTickX + widestLabel + nTickX, y, title);
    surface.SelectFont(fonts.horizontal);
}

void DrawEtaReferenceLine(Surface& surface, const ViewState& view, int nScaleX, float yScale,
                          float slope, float offset) {
    const Size window = surface.GetWindowExt();
    const Size viewport = surface.GetViewportExt();
    const LogPen previous =
        surface.SelectPen(LogPen{kPenSolid, window.cx / viewport.cx, 0x00404040});
    // Places the value 2 with the formula DrawRightAxisTicks uses, so slope, offset and yScale
    // must be the same in both calls.
    const int y = TruncCoord((2 * slope + offset) * yScale);
    // Five device pixels in axis units, the length of each dash and each gap. A window of 9996
    // over 800 pixels at scale 833 gives 0.075 decade. The test below matters because a step of
    // zero would never end the loop.
    const double dl = static_cast<double>(window.cx) * 5 / viewport.cx / nScaleX;
    if (dl > 0) {
        for (double u = view.m_nAxisMin; u < view.m_nAxisMax;) {
            surface.MoveTo(EnergyX(view, u, nScaleX), y);
            u += dl;
            surface.LineTo(EnergyX(view, u, nScaleX), y);
            u += dl;
        }
    }
    surface.SelectPen(previous);
}

// On a logarithmic axis the energy must be positive; LowerBoundX returns before reaching this for
// a bound of 0.
double AxisCoordinate(const ViewState& view, float energy) {
    return view.m_bLinearEnergy ? static_cast<double>(energy)
                                : std::log10(static_cast<double>(energy));
}

double EnergyCoordinate(const ViewState& view, double u, int nScaleX) {
    const double from = view.m_bLinearEnergy ? view.m_nAxisMin : 0.0;
    return (u - from) * nScaleX;
}

int EnergyX(const ViewState& view, double u, int nScaleX) {
    return TruncCoord(EnergyCoordinate(view, u, nScaleX));
}

int AxisStartX(const ViewState& view, int nScaleX) {
    return EnergyX(view, view.m_nAxisMin, nScaleX);
}

// Needs m_nAxisMax above m_nAxisMin. Twelve decades give 833, the fraction being dropped.
int EnergyScaleX(const ViewState& view) {
    return TruncCoord(10000.0 / (view.m_nAxisMax - view.m_nAxisMin));
}

int LowerBoundX(const ViewState& view, float energyLo, int nScaleX) {
    const int xL = AxisStartX(view, nScaleX);
    if (energyLo == 0)
        return xL;
    // Compares energies rather than logarithms, so a bound below the axis is caught before any
    // log10 is taken.
    if (view.m_bLinearEnergy ? energyLo < static_cast<float>(view.m_nAxisMin)
                             : static_cast<double>(energyLo) < std::pow(10.0, view.m_nAxisMin))
        return xL;
    return EnergyX(view, AxisCoordinate(view, energyLo), nScaleX);
}

void DrawAxisLines(Surface& surface, const GraphKinds& kinds, int xL, int xR, int y0, int yT) {
    surface.MoveTo(xL, y0);
    surface.LineTo(xR, y0);
    if (kinds.crossSection) {
        surface.MoveTo(xL, y0);
        surface.LineTo(xL, yT);
    }
    if (kinds.RightAxis()) {
        surface.MoveTo(xR, y0);
        surface.LineTo(xR, yT);
    }
}

// Leaves 0 to 0 when neither kind is shown.
void RightAxisRange(const GraphSet& set, const ViewState& view, const GraphKinds& kinds, float& lo,
                    float& hi) {
    lo = hi = 0;
    if (kinds.eta)
        GetEtaRange(set, view, lo, hi);
    if (!kinds.nubar)
        return;
    float lo2 = 0;
    float hi2 = 0;
    GetNubarRange(set, view, lo2, hi2);
    // With Nubar alone its range is copied, not merged: merging with the initial zeros would pull
    // lo down to 0.
    if (!kinds.eta) {
        lo = lo2;
        hi = hi2;
        return;
    }
    if (hi < hi2)
        hi = hi2;
    if (lo > lo2)
        lo = lo2;
}

} // namespace qelvar
