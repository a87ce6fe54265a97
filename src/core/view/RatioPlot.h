#pragma once
// The ratio plot: every graph in use as the percentage deviation of its group values from the
// reference graph's, 100 × (value / reference − 1), as a step plot over energy. When the
// percentages span more than 9900 it warns and hands back to the ordinary plot.

#include "core/view/PlotCommon.h"

namespace qelvar {

class GraphSet;
class Messages;
class Surface;
struct ViewState;

// The percentage of graph `slot` against graph `reference` in group j, with the values of the
// graph's own type of data. False when the group is left out: the reference value is 0 for
// Fission, NuFission, Eta or Nubar (where both values 0 give −100), both values are 0 for
// the other types, the percentage is not a number, or either graph lacks the group or the
// arrays of that type (a guard, never read through).
bool GetRatioPercent(const GraphSet& set, int slot, int reference, int j, float& percent);

// Smallest and largest percentage over the graphs in use, over the groups whose upper boundary
// lies in the energy window up to 0.1 beyond its end. Starts at lo = 1e38, hi = 1e-38; returns
// the number of percentages taken in.
int GetRatioRange(const GraphSet& set, const ViewState& view, float& lo, float& hi);

// Above this span of percentages the ratio plot is not drawn.
inline constexpr float kRatioSpanLimit = 9900.0f;

// Bottom B (0 or negative) and top T (0 or positive) of the percentage axis, and the major
// tick step O for the axis range R = T − B.
int RatioAxisBottom(float lo);
int RatioAxisTop(float hi);
int RatioTickStep(int range);

// The percentage axis of one paint. `bEmpty`: no group lies in the energy window, and the axis
// is the placeholder 0 to 1.
struct RatioAxis {
    int nBottom = 0;
    int nTop = 1;
    int nStep = 1;
    int nScaleY = 10000; // logical units per percent
    bool bEmpty = false;
};

// The axis for the range lo..hi found over `count` percentages; false when the span is above
// kRatioSpanLimit (or not a number), the case of the warning.
bool ComputeRatioAxis(float lo, float hi, int count, RatioAxis& axis);

// Its logical window with the energy axis of `view` at EnergyScaleX units per axis unit.
PlotWindow RatioWindow(const ViewState& view, const RatioAxis& axis);

// What one paint of the ratio plot computes before drawing, for the paint and the readout: the
// energy axis (written into `view`), the percentage range lo..hi and the axis; false when the
// span is too large (the case of the warning).
bool ComputeRatioFrame(const GraphSet& set, ViewState& view, float& lo, float& hi, RatioAxis& axis);

// Draws the whole ratio plot on the prepared surface. Nothing with no graph in use. When the
// span is too large it shows the two warnings through `messages`, clears `m_bRatio` and
// `m_bRatioDrawn`, and draws nothing: the paint then draws the log-log plot. Writes the
// energy axis, `m_bAnyNubar` and the pen width of every graph in use.
void DrawRatioPlot(Surface& surface, GraphSet& set, ViewState& view, Messages& messages);

} // namespace qelvar
