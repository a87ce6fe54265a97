/*
 * Paints one graph's scattering rows as a heat map with energy axes and a colour bar, and turns a
 * pointer position back into the cell under it. DrawMatrixPlot and MatrixCellAt both pick the
 * graph with MatrixGraphIndex and build its matrix anew on each call, so nothing is kept between a
 * paint and a readout. Both take the cell edges from MatrixColumnX and MatrixRowY, which is what
 * keeps the readout on the cell that was painted. Of the view, only m_bMatrix is changed here, by
 * ToggleMatrixView.
 */
#include "core/view/MatrixPlot.h"

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/view/PlotCommon.h"
#include "core/view/Surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qelvar {

namespace {

// Stops of the colour scale, low to high: dark enough at the low end to stand out on white,
// light at the high end, monotone in lightness so a printed gray copy keeps the order.
constexpr std::array<std::array<int, 3>, 5> kStops{
    {{68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};

constexpr int kBarStrips = 64;

std::string EnergyLabel(float energy) {
    return CFormat("%.3g", static_cast<double>(energy));
}

// Centres on the matrix, not on the whole window with the colour bar. The extent is that of the
// font selected at the call, so select the font first.
void Caption(Surface& surface, const std::string& text, int y) {
    const Size extent = surface.GetTextExtent(text);
    surface.TextOut((kMatrixRight - extent.cx) / 2, y, text);
}

// Labels group edges rather than group centres, the same edge g on both axes. The loop includes g
// == groups, so pEnergyBounds must hold groups + 1 entries.
void DrawAxes(Surface& surface, const GraphRecord& graph, int groups, int tickX, int tickY) {
    const int step = MatrixLabelStep(groups);
    for (int g = 0; g <= groups; g += step) {
        const float energy = graph.pEnergyBounds[static_cast<size_t>(g)];
        const std::string label = EnergyLabel(energy);
        const Size extent = surface.GetTextExtent(label);
        const int x = MatrixColumnX(g, groups);
        surface.MoveTo(x, 0);
        surface.LineTo(x, -tickY);
        surface.TextOut(x - extent.cx / 2, -tickY - tickY / 2, label);
        const int y = MatrixRowY(g, groups);
        surface.MoveTo(0, y);
        surface.LineTo(-tickX, y);
        surface.TextOut(-tickX - tickX / 2 - extent.cx, y + extent.cy / 2, label);
    }
}

// Needs 0 < lo <= hi, since both go through log10; DrawMatrixPlot calls it only when PositiveRange
// found such values.
void DrawColorBar(Surface& surface, float lo, float hi, int tickX) {
    for (int i = 0; i < kBarStrips; ++i) {
        // Each strip takes the colour of its middle, evenly spaced in log10: with lo 1 and hi 100,
        // t = 0.5 stands for 10.
        const double t = (i + 0.5) / kBarStrips;
        const float v = static_cast<float>(
            std::pow(10.0, std::log10(lo) + t * (std::log10(hi) - std::log10(lo))));
        // Neighbouring strips compute their common edge by the same formula, so rounding leaves no
        // gap between them.
        const int y0 = kMatrixWindow * i / kBarStrips, y1 = kMatrixWindow * (i + 1) / kBarStrips;
        surface.FillSolidRect(Rect{kBarLeft, y1, kBarRight, y0}, MatrixColor(v, lo, hi));
    }
    // With the null brush, Rectangle draws only the frame; a filled one would cover the strips.
    surface.SelectBrush(kNullBrush);
    surface.Rectangle(kBarLeft, kMatrixWindow, kBarRight, 0);
    surface.SelectBrush(kWhiteBrush);
    const double lLo = std::log10(lo), lHi = std::log10(hi);
    // Powers of ten inside the range get a tick; the 1e-9 keeps an end that is itself a power of
    // ten from being lost to rounding. For 0.002 to 30, first is -2 and last is 1.
    const int first = static_cast<int>(std::ceil(lLo - 1e-9));
    const int last = static_cast<int>(std::floor(lHi + 1e-9));
    const int decades = last - first + 1;
    // Rounds up so that at most 10 ticks are drawn: 25 decades give (25 + 9) / 10 = 3, hence 9
    // ticks.
    const int every = decades > 10 ? (decades + 9) / 10 : 1;
    for (int d = first; d <= last; d += every) {
        // When lo equals hi the division would be by zero; the tick then goes to the top, matching
        // MatrixColor, which gives such a value the high end colour.
        const int y =
            lHi > lLo ? TruncCoord((d - lLo) / (lHi - lLo) * kMatrixWindow) : kMatrixWindow;
        surface.MoveTo(kBarRight, y);
        surface.LineTo(kBarRight + tickX, y);
        const std::string label = CFormat("%g", std::pow(10.0, d));
        surface.TextOut(kBarRight + 2 * tickX, y + surface.GetTextExtent(label).cy / 2, label);
    }
    // Zero here means that no power of ten lies in the range, as for 2 to 5, where first is 1 and
    // last is 0. A range of 0.5 to 3 is also narrow but still gets its tick at 1.
    if (decades < 1) {
        // Less than a decade: the two ends are labelled instead.
        for (float v : {lo, hi}) {
            const std::string label = ShortestFloat(v);
            const int y = v == hi ? kMatrixWindow : 0;
            surface.TextOut(kBarRight + 2 * tickX, y + surface.GetTextExtent(label).cy / 2, label);
        }
    }
    const std::string unit = "barn";
    surface.TextOut(kBarLeft, kMatrixWindow + surface.GetTextExtent(unit).cy + tickX / 2, unit);
}

} // namespace

int MatrixGraphIndex(const GraphSet& set, const ViewState& view) {
    for (int g = 0; g < view.m_nGraphs && g < kMaxGraphs; ++g) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(g)];
        if (graph.IsLoaded() && !graph.pScatter.empty())
            return g;
    }
    return -1;
}

// Switching off works even if the graphs have changed and none has scattering rows any more; only
// switching on needs one. CanShowMatrix tests the same condition, so the command is enabled
// exactly when this would succeed.
bool ToggleMatrixView(const GraphSet& set, ViewState& view, Messages& messages) {
    if (!view.m_bMatrix && MatrixGraphIndex(set, view) < 0) {
        messages.Tell(kNoMatrixMessage);
        return false;
    }
    view.m_bMatrix = !view.m_bMatrix;
    return true;
}

bool CanShowMatrix(const GraphSet& set, const ViewState& view) {
    return view.m_bMatrix || MatrixGraphIndex(set, view) >= 0;
}

// Multiplies before dividing, in long long so that the product cannot overflow int. Three groups
// give the edges 0, 2666, 5333 and 8000; the widths differ by a unit, but the last edge lands on
// kMatrixRight.
int MatrixColumnX(int to, int groups) {
    return groups > 0 ? static_cast<int>(static_cast<long long>(to) * kMatrixRight / groups) : 0;
}

// Subtracts from the top because y grows upward while rows count downward: three groups give
// 10000, 6667, 3334 and 0.
int MatrixRowY(int from, int groups) {
    return groups > 0 ? kMatrixWindow -
                            static_cast<int>(static_cast<long long>(from) * kMatrixWindow / groups)
                      : kMatrixWindow;
}

ColorRef MatrixColor(float value, float lo, float hi) {
    // Stays 1, the high end colour, when the scale has no width (lo equals hi) or the value has no
    // logarithm.
    double t = 1;
    if (hi > lo && value > 0)
        t = (std::log10(value) - std::log10(lo)) / (std::log10(hi) - std::log10(lo));
    t = std::clamp(t, 0.0, 1.0);
    const double at = t * (kStops.size() - 1);
    // Held to the last but one stop so that i + 1 stays in the table: at t = 1, at is 4, i is 3
    // and f is 1, which yields the last stop exactly. For 100 on a scale of 1 to 10000, t is 0.5
    // and the result is the middle stop.
    const size_t i = std::min(static_cast<size_t>(at), kStops.size() - 2);
    const double f = at - static_cast<double>(i);
    auto mix = [&](int c) {
        return static_cast<int>(std::lround(kStops[i][static_cast<size_t>(c)] * (1 - f) +
                                            kStops[i + 1][static_cast<size_t>(c)] * f));
    };
    return Rgb(mix(0), mix(1), mix(2));
}

// The division drops the remainder: 109 groups pass with step 10, since 109 / 10 is 10. 69 groups
// skip step 5 (13) and get 10; 1968 groups skip 100 (19) and get 200.
int MatrixLabelStep(int groups) {
    for (int step : {1, 2, 5, 10, 20, 25, 50})
        if (groups / step <= 10)
            return step;
    // Beyond the usual structures: 100, 200, 500, 1000, ...
    for (long long decade = 100;; decade *= 10)
        for (long long step : {decade, 2 * decade, 5 * decade})
            if (groups / step <= 10)
                return static_cast<int>(step);
}

std::string MatrixCaption(const GraphRecord& graph) {
    std::string text = (graph.szName.empty() ? graph.szSymbol : graph.szName);
    if (!graph.szLibName.empty())
        text += " (" + graph.szLibName + ")";
    text += " P0 scattering matrix";
    if (graph.nThermalGroups > 0)
        text += CFormat(", thermal groups at %d K", graph.nTemp);
    if (graph.bOutScattering)
        text += ", within-group terms left out";
    return text;
}

// Sets the mapping first, because fonts, tick sizes and text extents are then all worked out in
// its logical units. The font found at entry is put back on both ways out.
void DrawMatrixPlot(Surface& surface, const GraphSet& set, const ViewState& view) {
    SetPlotMapping(surface, kMatrixWindow, -kMatrixWindow, 0, 0);
    const PlotFonts fonts = CreatePlotFonts(surface);
    const LogFont previousFont = surface.SelectFont(fonts.horizontal);
    int tickX = 0, tickY = 0;
    TickMetrics(surface, tickX, tickY);
    const int index = MatrixGraphIndex(set, view);
    if (index < 0) {
        Caption(surface,
                "No graph shows scattering rows: the matrix is that of a Total or "
                "Scattering graph",
                kMatrixWindow / 2);
        surface.SelectFont(previousFont);
        return;
    }
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(index)];
    const ScatterMatrix m = BuildScatterMatrix(graph);
    const int n = m.nGroups;
    // White shows through wherever the loop below skips a cell, so a blank cell cannot be mistaken
    // for a low value, which is dark.
    surface.FillSolidRect(Rect{0, kMatrixWindow, kMatrixRight, 0}, 0x00FFFFFF);
    float lo = 0, hi = 0;
    const bool any = m.PositiveRange(lo, hi);
    if (any)
        for (int from = 0; from < n; ++from)
            for (int to = m.rows[static_cast<size_t>(from)].first;
                 to < m.rows[static_cast<size_t>(from)].End(); ++to) {
                const float v = m.At(from, to);
                // Written as !(v > 0) so that NaN is skipped as well as zero and negative values.
                if (!(v > 0) || !std::isfinite(v))
                    continue;
                surface.FillSolidRect(Rect{MatrixColumnX(to, n), MatrixRowY(from, n),
                                           MatrixColumnX(to + 1, n), MatrixRowY(from + 1, n)},
                                      MatrixColor(v, lo, hi));
            }
    // The frame comes after the cells, which would otherwise paint over it, and with the null
    // brush so that it does not fill them in.
    surface.SelectBrush(kNullBrush);
    surface.Rectangle(0, kMatrixWindow, kMatrixRight, 0);
    surface.SelectBrush(kWhiteBrush);
    const LogFont labels = surface.CreatePointFont(90, "Times New Roman");
    // DrawAxes and DrawColorBar measure and print in the current font, so the smaller one must be
    // selected before them.
    surface.SelectFont(labels);
    DrawAxes(surface, graph, n, tickX, tickY);
    if (any)
        DrawColorBar(surface, lo, hi, tickX);
    surface.SelectFont(fonts.horizontal);
    const Size line = surface.GetTextExtent("Ag");
    // The line height is that of the heavier caption font. The title starts three lines above the
    // frame and the smaller note one and a half, so the two do not overlap.
    Caption(surface, MatrixCaption(graph), kMatrixWindow + 3 * line.cy);
    surface.SelectFont(labels);
    Caption(surface,
            "from group down, to group across; upper group energies in eV" +
                std::string(any ? "" : "; every cell is 0"),
            kMatrixWindow + line.cy + line.cy / 2);
    surface.SelectFont(previousFont);
}

MatrixCell MatrixCellAt(const GraphSet& set, const ViewState& view, Point pointer, int width,
                        int height) {
    MatrixCell cell;
    const int index = MatrixGraphIndex(set, view);
    if (index < 0)
        return cell;
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(index)];
    const int n = graph.Groups();
    // Row and column g read bounds g and g + 1, so n groups need n + 1 bounds; with fewer, the
    // pointer counts as outside.
    if (n < 1 || graph.pEnergyBounds.size() < static_cast<size_t>(n) + 1)
        return cell;
    // Must use the same window as DrawMatrixPlot and the client size of the painted area, or the
    // pointer maps to another cell.
    const Mapping mapping =
        ScreenPlotMapping(width, height, {kMatrixWindow, -kMatrixWindow}, {0, 0});
    double x = 0, y = 0;
    mapping.DeviceToLogicalExact(pointer, x, y);
    // Each cell owns its left and top edges. The right and bottom ends of the matrix are therefore
    // outside, and the top line belongs to row 0.
    if (x < 0 || x >= kMatrixRight || y <= 0 || y > kMatrixWindow)
        return cell;
    // This is a first estimate from untruncated widths, which the loops below correct. With 3
    // groups, x = 2666.5 gives 0.9999 and so column 0, but column 1 is painted from 2666 on, so to
    // becomes 1.
    int to = static_cast<int>(x * n / kMatrixRight);
    int from = static_cast<int>((kMatrixWindow - y) * n / kMatrixWindow);
    // The cell edges are truncated as the paint truncates them.
    while (to > 0 && MatrixColumnX(to, n) > x)
        --to;
    while (to + 1 < n && MatrixColumnX(to + 1, n) <= x)
        ++to;
    while (from > 0 && MatrixRowY(from, n) < y)
        --from;
    // A row reaches from just above the next row's top edge up to its own, hence >= here: with 3
    // groups, y = 6667 belongs to row 1.
    while (from + 1 < n && MatrixRowY(from + 1, n) >= y)
        ++from;
    const ScatterMatrix m = BuildScatterMatrix(graph);
    cell.bInside = true;
    cell.from = from;
    cell.to = to;
    cell.value = m.At(from, to);
    cell.fromHigh = graph.pEnergyBounds[static_cast<size_t>(from)];
    cell.fromLow = graph.pEnergyBounds[static_cast<size_t>(from) + 1];
    cell.toHigh = graph.pEnergyBounds[static_cast<size_t>(to)];
    cell.toLow = graph.pEnergyBounds[static_cast<size_t>(to) + 1];
    return cell;
}

// Prints the group indices as stored, counted from 0, and the energies in the shortest form rather
// than the axes' three digits.
std::string MatrixHoverText(const MatrixCell& cell) {
    if (!cell.bInside)
        return {};
    auto group = [](int g, float high, float low) {
        return CFormat("group %d (", g) + ShortestFloat(high) + " - " + ShortestFloat(low) + " eV)";
    };
    return "From " + group(cell.from, cell.fromHigh, cell.fromLow) + " to " +
           group(cell.to, cell.toHigh, cell.toLow) + ": " + ShortestFloat(cell.value) + " barn";
}

// Outside the matrix only bShowValue is set here; callers must test bEnergySet and bValueSet
// before using the numbers.
ReadoutPoint ReadoutMatrixPlot(const GraphSet& set, const ViewState& view, Point pointer, int width,
                               int height) {
    ReadoutPoint point;
    point.bShowValue = true;
    const MatrixCell cell = MatrixCellAt(set, view, pointer, width, height);
    if (!cell.bInside)
        return point;
    point.strMatrixHover = MatrixHoverText(cell);
    point.fEnergy = cell.toHigh;
    point.bEnergySet = true;
    point.fValue = cell.value;
    point.bValueSet = true;
    return point;
}

} // namespace qelvar
