#pragma once
// The small view commands bound to menu items and single keys: the legend offsets (arrows,
// Home), the legend and linear-scale toggles with the Linear Scale state rule, the resonance
// table keys S, T, N and P, and the end of the Energy Range command. Each returns whether the
// view must be redrawn.

namespace qelvar {

class EnergyRangeChoice;
class GraphSet;
class Messages;
struct GraphRecord;
struct ViewState;

// Above this plotted value the linear value axis is not offered.
inline constexpr float kLinearScaleLimit = 19000.0f;

enum class LegendMove { kDown, kUp, kLeft, kRight, kHome };

// Down/Up move by 5 units, Left stops at 1, Home puts the legend back at (1, 0).
bool MoveLegend(ViewState& view, LegendMove move);

bool ToggleLegend(ViewState& view);
bool ToggleLinearScale(ViewState& view);

// S (`bVsSigma` true) and T: only in the resonance integral table mode; true when the
// abscissa changed.
bool SetRitAbscissa(ViewState& view, bool bVsSigma);

// N (`nStep` +1) and P (-1): steps `m_nRitGroup` through the resonance groups of graph 0,
// wrapping at both ends. A graph 0 without resonance groups leaves the group as it is.
bool StepRitGroup(ViewState& view, const GraphRecord& graph0, int nStep);

struct LinearScaleState {
    bool bEnabled = true;
    bool bChecked = false;
    bool bRedraw = false; // the rule has just switched the linear mode off
};

// Evaluated whenever the command's menu item or button is refreshed: a plotted maximum above
// kLinearScaleLimit disables the command and switches the linear mode off.
LinearScaleState UpdateLinearScaleState(const GraphSet& graphs, ViewState& view, int nLibraries);
LinearScaleState LinearScaleStateFor(float fMaxValue, ViewState& view);

// The Energy Range command after its dialog closed (`bOk` false: Cancel or the close box).
// Stores the choice and, for a user range, the bounds in eV. A maximum below the minimum is
// told with "Check Energy Maximum and Minimum", asks for no redraw and leaves the view's range
// as it was: a reversed range would reach the next paint otherwise.
bool OnEnergyRangeDialogClosed(bool bOk, const EnergyRangeChoice& choice, ViewState& view,
                               Messages& messages);

// The symbol step as a divisor: a step below 1 counts as 1.
int SymbolStep(const ViewState& view);

} // namespace qelvar
