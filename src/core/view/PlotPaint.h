#pragma once
// The view's paint: background, then the first plot mode that applies. The same call paints the
// screen, the printer page, a print preview and every picture file.

namespace qelvar {

class GraphSet;
class Messages;
class Surface;
struct ViewState;

// Paints the whole picture. Writes the view members a paint computes (`m_nAxisMin`,
// `m_nAxisMax`, `m_bLinearEnergy`, `m_nLinearStep`, `m_bLinear` on the automatic switch,
// `m_bRatioDrawn`, and `m_bRatio` when the ratio plot gives up) and the pen width of every
// graph in use. The ratio plot's warnings go to `messages`.
void OnDraw(Surface& surface, GraphSet& set, ViewState& view, int nLibraries, Messages& messages);

} // namespace qelvar
