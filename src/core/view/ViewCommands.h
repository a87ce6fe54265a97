#pragma once
// The view's small commands as operations on its state. Each returns true when the picture
// must be repainted (the window then invalidates its whole client area).

#include "view/ViewState.h"

namespace qelvar {

class GraphSet;
class Messages;

bool OnLegend(ViewState& view);      // toggles the legend
bool OnLinearScale(ViewState& view); // toggles the linear-scale plot
bool OnLegendDown(ViewState& view);
bool OnLegendUp(ViewState& view);
bool OnLegendLeft(ViewState& view); // never left of offset 1
bool OnLegendRight(ViewState& view);
bool OnLegendHome(ViewState& view);
// S and T: the abscissa of the resonance integral table plot; only while that plot is on, and
// true only when they changed something.
bool OnRitVsSigma(ViewState& view);
bool OnRitVsTemperature(ViewState& view);
// N and P: the next or previous resonance group of graph 0, wrapping inside its resonance
// groups.
bool OnRitNextGroup(const GraphSet& set, ViewState& view);
bool OnRitPreviousGroup(const GraphSet& set, ViewState& view);

// State of the Linear Scale menu item and button, evaluated whenever the toolkit refreshes
// them. Above a plotted maximum of 19000 the command is disabled and the linear mode leaves.
struct LinearScaleUi {
    bool bEnabled = true;
    bool bChecked = false;
    bool bInvalidate = false;
};
LinearScaleUi UpdateLinearScale(const GraphSet& set, ViewState& view, int nLibraries);
constexpr float kLinearScaleLimit = 19000.0f;

// What the Energy Range dialog hands back on OK.
struct EnergyRangeChoice {
    bool bAllGroups = false, bThermal = false, bResonance = false, bFast = false;
    bool bUserDefined = false;
    bool bMeV = false, bKeV = false, bEV = false;
    bool bThermalResonance = false, bResonanceFast = false;
    float fMinEnergy = 0, fMaxEnergy = 0; // in the chosen unit
};
// Applies the choice. A user range whose maximum lies below its minimum is refused with
// "Check Energy Maximum and Minimum" and leaves the view's range as it was.
bool OnEnergyRangeOk(ViewState& view, const EnergyRangeChoice& choice, Messages& messages);

// The symbol step as a divisor: a step below 1 counts as 1.
int SymbolStep(const ViewState& view);

} // namespace qelvar
