#include "view/Legend.h"
#include "view/Mapping.h"

#include "model/GraphSet.h"
#include "model/ReactionType.h"
#include "model/ViewState.h"
#include "util/CFormat.h"
#include "view/Surface.h"

#include <algorithm>

namespace qelvar {

namespace {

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
    const Brush previous = surface.SelectBrush(Brush{surface.GetCurrentPen().color, false});
    const int hx = TruncCoord(0.6 * w);
    const int hy = TruncCoord(0.6 * h);
    const Point position = surface.GetCurrentPosition();
    switch (slot) {
    case 0:
        surface.Ellipse(x - hx, y - hy, x + hx, y + hy);
        break;
    case 1:
        surface.Rectangle(x - hx, y - hy, x + hx, y + hy);
        break;
    case 2:
        surface.Polygon({{x - hx, y - hy}, {x + hx, y - hy}, {x, y + hy}});
        break;
    case 3:
        surface.MoveTo(x - hx, y);
        surface.LineTo(x + hx, y);
        surface.MoveTo(x, y - hy);
        surface.LineTo(x, y + hy);
        break;
    case 4:
        surface.MoveTo(x - hx, y + hy);
        surface.LineTo(x + hx, y - hy);
        surface.MoveTo(x - hx, y - hy);
        surface.LineTo(x + hx, y + hy);
        break;
    case 5:
        surface.SelectBrush(kWhiteBrush);
        surface.Ellipse(x - hx, y - hy, x + hx, y + hy);
        break;
    case 6:
        surface.SelectBrush(kWhiteBrush);
        surface.Rectangle(x - hx, y - hy, x + hx, y + hy);
        break;
    case 7: {
        const int l = TruncCoord(0.8 * w);
        const int m = TruncCoord(0.8 * h);
        surface.MoveTo(x - l, y + m);
        surface.LineTo(x + l, y + m);
        surface.LineTo(x, y - m);
        surface.LineTo(x - l, y + m);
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
    case 0:
    case 2:
    case 4:
    case 5:
        return true;
    case 6: {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
        const size_t index = static_cast<size_t>(graph.nFastGroups + graph.nResGroups + 1);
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
    std::string label = Padded(surface, graph.szLibName + ",", libWidth);
    label += Padded(surface, graph.szSymbol + ",", symbolWidth);
    const bool showRit = ShowRitInLabel(set, view, slot);
    if (graph.szClass != "D") {
        std::string reaction = ReactionTypeName(graph.nReaction);
        const std::string name = reaction;
        if (name == "Scattering" && graph.bOutScattering)
            reaction = "Out Scat";
        if (showRit && graph.bRit) {
            if (name == "Absorption" || name == "Eta" || name == "Abs_Fis" || name == "Total")
                reaction += RitSuffix(view, rit.fAbsTemp, rit.fAbsSigma);
            else if (name == "Fission" || name == "NuFission")
                reaction += RitSuffix(view, rit.fFisTemp, rit.fFisSigma);
        }
        label += reaction;
    }
    if (!(graph.bRit && showRit))
        CAppend(label, ",%dK", graph.nTemp);
    return label;
}

void DrawLegend(Surface& surface, const GraphSet& set, const ViewState& view, int axisMin,
                int xScale, int top, int yScale, int nTickX, int nTickY,
                const std::array<LogPen, kMaxGraphs>& pens) {
    const int graphs = std::min(view.m_nGraphs, kMaxGraphs);
    int libWidth = 0;
    int symbolWidth = 0;
    for (int i = 0; i < graphs; ++i) {
        const GraphRecord& graph = set.m_graphs[static_cast<size_t>(i)];
        libWidth = std::max(libWidth, surface.GetTextExtent(graph.szLibName + ",").cx);
        symbolWidth = std::max(symbolWidth, surface.GetTextExtent(graph.szSymbol + ",").cx);
    }
    const int xL = axisMin * xScale;
    const int yT = top * yScale;
    for (int i = 0; i < graphs; ++i) {
        const std::string label = LegendLabel(set, view, surface, i, libWidth, symbolWidth);
        const int ch = surface.GetTextExtent(label).cy;
        surface.SelectPen(pens[static_cast<size_t>(i)]);
        const int y = yT - view.m_nLegendY * nTickY - i * ch;
        surface.MoveTo(xL + view.m_nLegendX * nTickX, y);
        surface.LineTo(xL + (view.m_nLegendX + 10) * nTickX, y);
        if (set.m_graphs[static_cast<size_t>(i)].bSymbols || view.m_bRit)
            DrawSymbol(xL + (view.m_nLegendX + 5) * nTickX, y, TruncCoord(1.5 * nTickX),
                       TruncCoord(1.5 * nTickY), i, surface);
        surface.TextOut(xL + (view.m_nLegendX + 11) * nTickX,
                        TruncCoord(yT - (i - 0.5) * ch - view.m_nLegendY * nTickY), label);
    }
}

} // namespace qelvar
