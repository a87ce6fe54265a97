#include "core/view/StepPlot.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphRecord.h"
#include "core/model/ViewState.h"
#include "core/view/Legend.h"
#include "core/view/Mapping.h"
#include "core/view/PlotCommon.h"
#include "core/view/Surface.h"

namespace qelvar {

namespace {

struct StepDrawer {
    Surface& surface;
    const StepRule& rule;
    int slot;
    bool bSymbols;
    bool drawn = false;

    void Group(int g, int xHi, int xLo, int y) {
        if (drawn)
            surface.LineTo(xHi, y);
        else
            surface.MoveTo(xHi, y);
        const bool symbol = bSymbols && (!drawn || (g != 0 && (g + slot) % rule.nSymbolStep == 0));
        if (rule.bSymbolBeforeFlat) {
            if (symbol) {
                Symbol(xHi, xLo, y);
                surface.MoveTo(xHi, y);
            }
            surface.LineTo(xLo, y);
        } else {
            surface.LineTo(xLo, y);
            if (symbol) {
                Symbol(xHi, xLo, y);
                surface.MoveTo(xLo, y);
            }
        }
        drawn = true;
    }

    void Symbol(int xHi, int xLo, int y) {
        DrawSymbol(TruncCoord(xHi - 0.5 * (xHi - xLo)), y, TruncCoord(1.5 * rule.nSymbolX),
                   TruncCoord(1.5 * rule.nSymbolY), slot, surface);
    }
};

} // namespace

void DrawSteps(Surface& surface, const ViewState& view, const GraphRecord& graph, int slot,
               const StepRule& rule, const StepY& yOf) {
    if (!graph.IsLoaded())
        return;
    StepDrawer drawer{surface, rule, slot, graph.bSymbols};
    bool visible = false;
    for (int g = 0; g < graph.Groups(); ++g) {
        const float eHi = graph.pEnergyBounds[static_cast<size_t>(g)];
        const double uHi = AxisCoordinate(view, eHi);
        if (!(view.m_nAxisMin <= uHi && uHi <= view.m_nAxisMax + rule.fBeyond))
            continue;
        visible = true;
        int y = 0;
        if (!yOf(g, y))
            continue;
        drawer.Group(
            g, EnergyX(view, uHi, rule.nScaleX),
            LowerBoundX(view, graph.pEnergyBounds[static_cast<size_t>(g + 1)], rule.nScaleX), y);
    }
    if (visible)
        return;
    const int j = GroupHoldingAxisEnd(graph, view, rule.fBeyond);
    int y = 0;
    if (j >= 0 && yOf(j, y))
        drawer.Group(
            j, EnergyX(view, view.m_nAxisMax, rule.nScaleX),
            LowerBoundX(view, graph.pEnergyBounds[static_cast<size_t>(j + 1)], rule.nScaleX), y);
}

} // namespace qelvar
