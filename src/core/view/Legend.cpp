/*
 * Draws the plot's legend, a row per graph with a sample line, an optional symbol and a label, and
 * supplies the symbols themselves. DrawLegend first measures the library and symbol names of all
 * graphs, then has LegendLabel pad each name to the widest one so that the columns line up.
 * Positions are computed in double and held to the coordinate limit before they reach the surface.
 * DrawSymbol takes its color from the pen in use, so the graph's pen must be selected before it is
 * called.
 */
#include "core/view/Legend.h"
#include "core/view/Mapping.h"

#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/view/PlotCommon.h"
#include "core/view/Surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qelvar {

namespace {

// Appends blanks until the text is at least as wide as asked. It can overshoot by part of a blank,
// and a text that is already wider stays as it is.
std::string Padded(const Surface& surface, std::string text, int width) {
    // A blank never widens an empty-width run forever: stop once blanks stop adding width.
    int previous = -1;
    for (int current = surface.GetTextExtent(text).cx; current < width && current > previous;
         current = surface.GetTextExtent(text).cx) {
        previous = current;
        text += ' ';
    }
    return text;
}

// With m_bRit set, only one of the two quantities is named: the temperature if m_bRitVsSigma is
// set too, otherwise the sigma. With m_bRit off both appear, so sigma 50 and temperature 300 give
// "(RIT:Sig 50 barn, T 300 K)".
std::string RitSuffix(const ViewState& view, float temp, float sigma) {
    if (view.m_bRit && view.m_bRitVsSigma)
        return CFormat("(RIT:T %d K)", TruncCoord(temp));
    if (view.m_bRit)
        return CFormat("(RIT:Sig %g barn)", static_cast<double>(sigma));
    return CFormat("(RIT:Sig %g barn, T %d K)", static_cast<double>(sigma), TruncCoord(temp));
}
} // namespace

void DrawSymbol(int x, int y, int w, int h, int slot, Surface& surface) {
    if (slot < 0 || slot >= kMaxGraphs)
        return;
    // The old brush is kept so that it can be put back at the end; the white-filled symbols
    // replace this one in between.
    const Brush previous = surface.SelectBrush(Brush{surface.GetCurrentPen().color, false});
    // Corners of a symbol at a point held to the coordinate limit stay within it too.
    auto at = [](int v, int d) { return TruncCoord(static_cast<double>(v) + d); };
    // These are half extents: a width of 10 reaches about 6 units to each side of x.
    const int hx = TruncCoord(0.6 * w);
    const int hy = TruncCoord(0.6 * h);
    const int left = at(x, -hx), right = at(x, hx), low = at(y, -hy), high = at(y, hy);
    // Some symbols are drawn with MoveTo and LineTo, which shift the current position. Restoring
    // it lets a caller that is drawing a line through its points carry on from where it was.
    const Point position = surface.GetCurrentPosition();
    switch (slot) {
    case 0:
        surface.Ellipse(left, low, right, high);
        break;
    case 1:
        surface.Rectangle(left, low, right, high);
        break;
    case 2:
        surface.Polygon({{left, low}, {right, low}, {x, high}});
        break;
    case 3:
        surface.MoveTo(left, y);
        surface.LineTo(right, y);
        surface.MoveTo(x, low);
        surface.LineTo(x, high);
        break;
    case 4:
        surface.MoveTo(left, high);
        surface.LineTo(right, low);
        surface.MoveTo(left, low);
        surface.LineTo(right, high);
        break;
    case 5:
        // The same outline as slot 0, but filled with white, which tells the two apart; slot 6
        // relates to slot 1 in the same way.
        surface.SelectBrush(kWhiteBrush);
        surface.Ellipse(left, low, right, high);
        break;
    case 6:
        surface.SelectBrush(kWhiteBrush);
        surface.Rectangle(left, low, right, high);
        break;
    case 7: {
        // A triangle pointing the opposite way to slot 2, and larger. It is drawn as three lines,
        // so it has no fill, and the last line returns to the starting corner.
        const int l = TruncCoord(0.8 * w);
        const int m = TruncCoord(0.8 * h);
        surface.MoveTo(at(x, -l), at(y, m));
        surface.LineTo(at(x, l), at(y, m));
        surface.LineTo(x, at(y, -m));
        surface.LineTo(at(x, -l), at(y, m));
        break;
    }
    default:
        break;
    }
    surface.MoveTo(position.x, position.y);
    surface.SelectBrush(previous);
}

bool ShowRitInLabel(const GraphSet& set, const ViewState& view, int slot) {
    switch (view.m_nEnergyRange) {
    // These four choices are the ones that include the resonance groups: all groups, resonance,
    // resonance with fast, and thermal with resonance. Fast alone and thermal alone fall to the
    // default.
    case 0:
    case 2:
    case 4:
    case 5:
        return true;
    case 6: {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
        const size_t index = static_cast<size_t>(graph.nFastGroups + graph.nResGroups + 1);
        // The size is tested before the element is read, so a graph with too few boundaries gives
        // false.
        return index < graph.pEnergyBounds.size() &&
               graph.pEnergyBounds[index] <= view.m_fEnergyMin;
    }
    default:
        return false;
    }
}

std::string LegendLabel(const GraphSet& set, const ViewState& view, const Surface& surface,
                        int slot, int libWidth, int symbolWidth) {
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    const RitRecord& rit = set.m_ritRecords[static_cast<size_t>(slot)];
    // The comma is part of the padded text, as it is in DrawLegend's measurement; both must change
    // together or the columns shift.
    std::string label = Padded(surface, graph.szLibName + ",", libWidth);
    label += Padded(surface, graph.szSymbol + ",", symbolWidth);
    const bool showRit = ShowRitInLabel(set, view, slot);
    if (graph.szClass != "D") {
        std::string reaction = ReactionText(graph, DescriptionStyle::kReference);
        if (showRit && graph.bRit) {
            const RitTable table =
                DescribedRitTable(DescribeReaction(graph.nReaction), DescriptionStyle::kReference);
            // A reaction described with neither table gets no suffix.
            if (table == RitTable::kAbsorption)
                reaction += RitSuffix(view, rit.fAbsTemp, rit.fAbsSigma);
            else if (table == RitTable::kFission)
                reaction += RitSuffix(view, rit.fFisTemp, rit.fFisSigma);
        }
        label += reaction;
    }
    // A graph whose RIT data counts in this range leaves out the plain temperature; its
    // conditions, if shown, are in the suffix.
    if (!(graph.bRit && showRit))
        CAppend(label, ",%dK", graph.nTemp);
    return label;
}

namespace {
// One text height as the step from row to row, rounded up to whole device pixels, so that the
// rows' positions, rounded to pixels, never come closer than the text is high.
int RowPitch(const Surface& surface, int ch) {
    const Mapping& mapping = surface.GetMapping();
    const int device = mapping.LogicalToDeviceSize(Size{0, ch}).cy;
    const int window = std::abs(mapping.windowExt.cy);
    const int viewport = std::abs(mapping.viewportExt.cy);
    // Without anisotropic scaling the text height is used as it is. The test for a zero viewport
    // also protects the division below.
    if (!mapping.bAnisotropic || viewport == 0 || device <= 0)
        return ch;
    // Adding viewport - 1 makes the integer division round up. A text 4 device pixels high, with a
    // window extent of 1000 and a viewport extent of 300, gives (4000 + 299) / 300 = 14 logical
    // units. The 64-bit product cannot overflow.
    return std::max(ch,
                    static_cast<int>((std::int64_t{device} * window + viewport - 1) / viewport));
}
} // namespace

void DrawLegend(Surface& surface, const GraphSet& set, const ViewState& view, int xLeft, int yTop,
                int nTickX, int nTickY, const std::array<LogPen, kMaxGraphs>& pens) {
    // The cap keeps the index inside pens, which has kMaxGraphs entries.
    const int graphs = std::min(view.m_nGraphs, kMaxGraphs);
    int libWidth = 0;
    int symbolWidth = 0;
    for (int i = 0; i < graphs; ++i) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(i)];
        libWidth = std::max(libWidth, surface.GetTextExtent(graph.szLibName + ",").cx);
        symbolWidth = std::max(symbolWidth, surface.GetTextExtent(graph.szSymbol + ",").cx);
    }
    // The legend may be moved any number of ticks away, and a tiny client area makes a tick
    // many logical units: the offsets are summed in double (exact here) and held to the limit.
    const double xL = xLeft;
    const double yT = yTop;
    const double legendX = view.m_nLegendX;
    // The vertical offset is turned into logical units here, while legendX stays a number of ticks
    // and is multiplied by nTickX at each use.
    const double legendY = static_cast<double>(view.m_nLegendY) * nTickY;
    int symbolX = 0;
    int symbolY = 0;
    SymbolMetrics(surface, symbolX, symbolY);
    for (int i = 0; i < graphs; ++i) {
        const std::string label = LegendLabel(set, view, surface, i, libWidth, symbolWidth);
        const int ch = RowPitch(surface, surface.GetTextExtent(label).cy);
        // Selected before the line and the symbol, since both take their color from it. The pen of
        // the last row stays selected on return.
        surface.SelectPen(pens[static_cast<size_t>(i)]);
        // Rows are placed by subtraction: with yT = 1000, a vertical offset of 100 and ch = 40,
        // row 0 lies at 900 and row 2 at 820.
        const int y = TruncCoord(yT - legendY - static_cast<double>(i) * ch);
        surface.MoveTo(TruncCoord(xL + legendX * nTickX), y);
        // The sample line is 10 ticks long, the symbol sits at its middle at 5, and the label
        // starts one tick after its end.
        surface.LineTo(TruncCoord(xL + (legendX + 10) * nTickX), y);
        if (set.m_graphs[static_cast<size_t>(i)].bSymbols || view.m_bRit)
            DrawSymbol(TruncCoord(xL + (legendX + 5) * nTickX), y, TruncCoord(1.5 * symbolX),
                       TruncCoord(1.5 * symbolY), i, surface);
        // The label's y lies half a row above its line's: in the example of row 2, at 1000 - 60 -
        // 100 = 840 against 820.
        surface.TextOut(TruncCoord(xL + (legendX + 11) * nTickX),
                        TruncCoord(yT - (i - 0.5) * ch - legendY), label);
    }
}

} // namespace qelvar
