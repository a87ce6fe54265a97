#pragma once
// The view's paint: background, then the first plot mode that applies. The same call paints the
// screen, the printer page, a print preview and every picture file.

#include <functional>

namespace qelvar {

class GraphSet;
class Messages;
class Surface;
struct ViewState;

// The resonance integral table plot lives in a module of its own and is plugged in here. An
// empty hook means the mode is not available yet: the paint then draws the other plots.
struct PlotModeHooks {
    std::function<void(Surface&, GraphSet&, ViewState&, int nLibraries)> ritPlot;
};

// Paints the whole picture. Writes the view members a paint computes (`m_nAxisMin`,
// `m_nAxisMax`, `m_bLinearEnergy`, `m_nLinearStep`, `m_bLinear` on the automatic switch,
// `m_bRatioDrawn`, and `m_bRatio` when the ratio plot gives up) and the pen width of every
// graph in use. The ratio plot's warnings go to `messages`.
void OnDraw(Surface& surface, GraphSet& set, ViewState& view, int nLibraries, Messages& messages,
            const PlotModeHooks& hooks = {});

} // namespace qelvar
