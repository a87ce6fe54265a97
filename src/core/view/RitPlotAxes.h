#pragma once
// The axes of the resonance integral table plot: which table of which graph it reads, the
// bounds of the abscissa (decades of the background cross section, or kelvin) and of the
// value axis (barn), and the scales. The paint and the coordinates readout both take them
// from ComputeRitPlotAxes, so what is drawn and what is read cannot disagree.

#include "core/model/GraphRecord.h"
#include "core/model/RitChoice.h"
#include "core/wims/RitInterpolation.h"

namespace qelvar {

class GraphSet;
struct ViewState;

// Column tolerance against temperature: a background cross section within this of the chosen
// one selects its column (barn). Rows against background cross section: AtRitTemperature.
constexpr double kAbsColumnTolerance = 0.9;
constexpr double kFisColumnTolerance = 0.1;

// The table of the shown group of one slot, as the plot reads it.
struct RitPlotTable {
    RitTableView lists;            // lists, chosen point and brackets of the field set in use
    const float* values = nullptr; // lists.nTemps x lists.nSigmas, row = temperature
    double fColumnTolerance = kFisColumnTolerance;
};

// The field set the plot uses for all graphs: absorption when graph 0 is an Absorption graph,
// fission otherwise.
const RitTableFields& RitPlotFields(const GraphSet& set);

// The table of group m_nRitGroup of `slot`. False when the slot is not drawn: not in use,
// without tables, of a type whose tables are not filled, or without a loaded table of the
// size of its lists for that group.
bool GetRitPlotTable(const GraphSet& set, const ViewState& view, int slot, RitPlotTable& table);

// Bounds over the tables of the graphs drawn, as (high, low). False when no graph gives a
// point (the outputs are then left as they were). Background cross sections that are not
// positive and finite have no place on the logarithmic axis and are left out.
bool GetRitSigmaAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo);
bool GetRitTemperatureAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo);
// The values of the rows at the chosen temperature (against background cross section) or of
// the columns at the chosen background cross section (against temperature).
bool GetRitValueAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo);

// Whole-barn bounds around min..max on a step of 1, 5 or 10; never equal. Values beyond
// ±kCoordLimit (a damaged table) are held there.
void FitValueAxis(float fMin, float fMax, int& nLo, int& nHi);
// The value axis tick step: 0 gives 1; 3..5 give 5, 6..10 give 10, 11..20 give 20, 21..50
// give 50; 1, 2 and anything above 50 stay.
void RoundTickStep(int& nStep);

// What one paint of the table plot maps, for the paint and the coordinates readout. A point
// at abscissa a (log10 of the background cross section, or K) and value v (barn) lies at the
// logical point (trunc(a × fScaleX), trunc(v × fScaleY)); the logical window spans
// nXLo × fScaleX .. nXHi × fScaleX and nYLo × fScaleY .. nYHi × fScaleY on the viewport of
// the other plots.
struct RitPlotAxes {
    bool bAxes = false;   // false: no table value to show, the plot draws a notice instead
    bool bVsSigma = true; // abscissa: decades of the background cross section, else K
    int nXLo = 0, nXHi = 1;
    int nYLo = 0, nYHi = 1;
    // trunc(10000 / span) of each axis, at least 1 (a span above 10000, from damaged tables,
    // would otherwise give a scale of 0).
    float fScaleX = 1;
    float fScaleY = 1;
};
// Abscissa bounds that would coincide (all background cross sections in one decade band) are
// one decade, or one tick step of the temperature axis, apart.
RitPlotAxes ComputeRitPlotAxes(const GraphSet& set, const ViewState& view);

// Step of the temperature axis ticks: 100 K, ten times more while the axis would have more
// than a hundred of them (a damaged table).
int RitTemperatureStep(int nLo, int nHi);

} // namespace qelvar
