#pragma once
// The default picture: group-wise step plots on logarithmic axes, with the Eta/Nubar axis on
// the right. Hands over to the linear-scale plot when the values cannot be drawn on logarithmic
// axes (a minimum of exactly 0, or no group inside the energy window).

#include "core/view/PlotCommon.h"
#include "core/view/PlotFrame.h"

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

// The frame of one paint: the energy axis (written into `view`), the decades, the scales and
// the Eta/Nubar mapping; the tick metrics are the paint's. False when the values cannot be
// drawn on logarithmic axes: the paint then hands over to the linear plot. `fMin`, `fMax`: the
// value range, the minimum raised to 1 when negative.
bool ComputeLogLogFrame(const GraphSet& set, ViewState& view, int nLibraries, PlotFrame& frame,
                        float& fMin, float& fMax);
// The logical window of the frame: energy axis by decade range.
PlotWindow LogLogWindow(const ViewState& view, const PlotFrame& frame);

void DrawLogLogPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries);

} // namespace qelvar
