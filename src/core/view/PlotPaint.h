#pragma once
// The view's paint: background, then the first plot mode that applies. The same call paints the
// screen, the printer page, a print preview and every picture file.

#include <functional>

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

// The ratio plot lives in a module of its own and is plugged in here. An empty hook means the
// mode is not available yet: the paint then draws the ordinary plot (linear-scale or log-log).
// The ratio hook clears `m_bRatioDrawn` (and the ratio mode) when it gives up; the paint then
// goes on with the log-log plot.
struct PlotModeHooks {
    std::function<void(Surface&, GraphSet&, ViewState&, int nLibraries)> ratioPlot;
};

// Paints the whole picture. Writes the view members a paint computes (`m_nAxisMin`,
// `m_nAxisMax`, `m_bLinearEnergy`, `m_nLinearStep`, `m_bLinear` on the automatic switch,
// `m_bRatioDrawn`) and the pen width of every graph in use.
void OnDraw(Surface& surface, GraphSet& set, ViewState& view, int nLibraries,
            const PlotModeHooks& hooks = {});

} // namespace qelvar
