#pragma once
// The default picture: group-wise step plots on logarithmic axes, with the Eta/Nubar axis on
// the right. Hands over to the linear-scale plot when the values cannot be drawn on logarithmic
// axes (a minimum of exactly 0, or no group inside the energy window).

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

void DrawLogLogPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries);

} // namespace qelvar
