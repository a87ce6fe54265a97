#include "view/ViewCommands.h"

#include "graphs/GraphSet.h"
#include "graphs/GraphValues.h"
#include "util/Messages.h"

#include <algorithm>

namespace qelvar {

bool OnLegend(ViewState& view) {
    view.m_bLegend = !view.m_bLegend;
    return true;
}

bool OnLinearScale(ViewState& view) {
    view.m_bLinear = !view.m_bLinear;
    return true;
}

bool OnLegendDown(ViewState& view) {
    view.m_nLegendY += 5;
    return true;
}

bool OnLegendUp(ViewState& view) {
    view.m_nLegendY -= 5;
    return true;
}

bool OnLegendLeft(ViewState& view) {
    view.m_nLegendX = std::max(1, view.m_nLegendX - 5);
    return true;
}

bool OnLegendRight(ViewState& view) {
    view.m_nLegendX += 5;
    return true;
}

bool OnLegendHome(ViewState& view) {
    view.m_nLegendX = 1;
    view.m_nLegendY = 0;
    return true;
}

bool OnRitVsSigma(ViewState& view) {
    if (!view.m_bRit || view.m_bRitVsSigma)
        return false;
    view.m_bRitVsSigma = true;
    return true;
}

bool OnRitVsTemperature(ViewState& view) {
    if (!view.m_bRit || !view.m_bRitVsSigma)
        return false;
    view.m_bRitVsSigma = false;
    return true;
}

bool OnRitNextGroup(const GraphSet& set, ViewState& view) {
    const GraphRecord& first = set.m_graphs[0];
    view.m_nRitGroup += 1;
    if (view.m_nRitGroup >= first.nFastGroups + first.nResGroups)
        view.m_nRitGroup = first.nFastGroups;
    return true;
}

bool OnRitPreviousGroup(const GraphSet& set, ViewState& view) {
    const GraphRecord& first = set.m_graphs[0];
    view.m_nRitGroup -= 1;
    if (view.m_nRitGroup <= first.nFastGroups - 1)
        view.m_nRitGroup = first.nFastGroups + first.nResGroups - 1;
    return true;
}

LinearScaleUi UpdateLinearScale(const GraphSet& set, ViewState& view, int nLibraries) {
    float fMin = 0;
    float fMax = 0;
    GetValueRange(set, view, nLibraries, fMin, fMax);
    LinearScaleUi ui;
    if (fMax > kLinearScaleLimit) {
        ui.bEnabled = false;
        if (view.m_bLinear) {
            view.m_bLinear = false;
            ui.bInvalidate = true;
        }
    }
    ui.bChecked = view.m_bLinear;
    return ui;
}

bool OnEnergyRangeOk(ViewState& view, const EnergyRangeChoice& choice, Messages& messages) {
    int range = -1;
    if (choice.bAllGroups)
        range = 0;
    else if (choice.bFast)
        range = 1;
    else if (choice.bResonance)
        range = 2;
    else if (choice.bThermal)
        range = 3;
    else if (choice.bResonanceFast)
        range = 4;
    else if (choice.bThermalResonance)
        range = 5;
    if (range >= 0) {
        view.m_nEnergyRange = range;
        return true;
    }
    const float factor = choice.bKeV ? 1000.0f : choice.bMeV ? 1000000.0f : 1.0f;
    const float fMin = choice.fMinEnergy * factor;
    const float fMax = choice.fMaxEnergy * factor;
    if (!(fMax >= fMin)) {
        messages.Tell("Check Energy Maximum and Minimum");
        return false;
    }
    view.m_nEnergyRange = 6;
    view.m_fEnergyMin = fMin;
    view.m_fEnergyMax = fMax;
    return true;
}

int SymbolStep(const ViewState& view) {
    return std::max(1, view.m_nSymbolStep);
}

} // namespace qelvar
