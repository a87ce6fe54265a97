/*
 * Applies the view commands directly to the ViewState and reports through the return value whether
 * a redraw is due. Most of them change one or two fields. The linear scale rule also writes to the
 * view: refreshing its menu state can switch the linear mode off. The Energy Range handler checks
 * the bounds before it stores anything, so a refused range leaves the view unchanged.
 */
#include "core/view/ViewCommands.h"

#include "core/graphs/GraphValues.h"
#include "core/model/GraphRecord.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/EnergyRangeChoice.h"

#include <algorithm>

namespace qelvar {

bool MoveLegend(ViewState& view, LegendMove move) {
    switch (move) {
    case LegendMove::kDown:
        view.m_nLegendY += 5;
        break;
    case LegendMove::kUp:
        view.m_nLegendY -= 5;
        break;
    case LegendMove::kLeft:
        // From 3, a step left would give -2 and stops at 1; the other directions have no bound.
        view.m_nLegendX = std::max(1, view.m_nLegendX - 5);
        break;
    case LegendMove::kRight:
        view.m_nLegendX += 5;
        break;
    case LegendMove::kHome:
        view.m_nLegendX = 1;
        view.m_nLegendY = 0;
        break;
    }
    return true;
}

bool ToggleLegend(ViewState& view) {
    view.m_bLegend = !view.m_bLegend;
    return true;
}

bool ToggleLinearScale(ViewState& view) {
    view.m_bLinear = !view.m_bLinear;
    return true;
}

bool SetRitAbscissa(ViewState& view, bool bVsSigma) {
    // Outside the table mode, or with the abscissa already chosen, nothing changes and no redraw
    // is asked for.
    if (!view.m_bRit || view.m_bRitVsSigma == bVsSigma)
        return false;
    view.m_bRitVsSigma = bVsSigma;
    return true;
}

bool StepRitGroup(ViewState& view, const GraphRecord& graph0, int nStep) {
    // Without resonance groups the wrap would leave the group outside the tables.
    if (graph0.nResGroups <= 0)
        return false;
    const int first = graph0.nFastGroups;
    const int last = graph0.nFastGroups + graph0.nResGroups - 1;
    // With 14 fast and 13 resonance groups the range is 14 to 26: +1 from 26 gives 27 and wraps to
    // 14, -1 from 14 gives 13 and wraps to 26.
    int group = view.m_nRitGroup + nStep;
    if (nStep > 0 && group > last)
        group = first;
    else if (nStep < 0 && group < first)
        group = last;
    view.m_nRitGroup = group;
    return true;
}

LinearScaleState LinearScaleStateFor(float fMaxValue, ViewState& view) {
    LinearScaleState state;
    // A maximum of exactly the limit still allows the linear axis. When the maximum falls again
    // the command is enabled, but the mode stays off until it is toggled.
    if (fMaxValue > kLinearScaleLimit) {
        state.bEnabled = false;
        if (view.m_bLinear) {
            view.m_bLinear = false;
            state.bRedraw = true;
        }
    }
    state.bChecked = view.m_bLinear;
    return state;
}

LinearScaleState UpdateLinearScaleState(const GraphSet& graphs, ViewState& view, int nLibraries) {
    float fMin = 0;
    float fMax = 0;
    GetValueRange(graphs, view, nLibraries, fMin, fMax);
    return LinearScaleStateFor(fMax, view);
}

bool OnEnergyRangeDialogClosed(bool bOk, const EnergyRangeChoice& choice, ViewState& view,
                               Messages& messages) {
    if (!bOk)
        return false;
    const int range = choice.ChosenRange();
    if (range != kUserDefinedRange) {
        view.m_nEnergyRange = range;
        return true;
    }
    const float factor = choice.UnitFactor();
    const float fMin = choice.m_fMinEnergy * factor;
    const float fMax = choice.m_fMaxEnergy * factor;
    // Written as a negation so that a NaN bound is refused too; equal bounds pass.
    if (!(fMax >= fMin)) {
        messages.Tell("Check Energy Maximum and Minimum");
        return false;
    }
    view.m_nEnergyRange = range;
    view.m_fEnergyMin = fMin;
    view.m_fEnergyMax = fMax;
    return true;
}

int SymbolStep(const ViewState& view) {
    return std::max(1, view.m_nSymbolStep);
}

} // namespace qelvar
