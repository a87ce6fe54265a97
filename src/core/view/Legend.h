#pragma once
// Plot symbols, the legend and the rule for resonance table values in a graph's label. The
// plots call them with their own scales, so both follow the plot's logical coordinates.

#include "core/model/GraphRecord.h"

#include <array>
#include <string>

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

// The symbol of `slot` (0..7) centred at (x, y) for the size (w, h), in the colour of the pen
// currently selected; a slot outside 0..7 draws nothing. The pen position is kept.
void DrawSymbol(int x, int y, int w, int h, int slot, Surface& surface);

// True when the label of `slot` shows the resonance table point it was read at.
bool ShowRitInLabel(const GraphSet& set, const ViewState& view, int slot);

// The legend text of one graph, padded so the symbol and reaction columns line up.
std::string LegendLabel(const GraphSet& set, const ViewState& view, const Surface& surface,
                        int slot, int libWidth, int symbolWidth);

// One row per graph in use, in the upper left corner of the plot, whose axis start and top lie
// at the logical (xLeft, yTop): a line sample, the symbol (when the graph has symbols, or always
// in the table plot) and the label, offset by the legend position in ticks. The pen is left
// selected at the last graph's.
void DrawLegend(Surface& surface, const GraphSet& set, const ViewState& view, int xLeft, int yTop,
                int nTickX, int nTickY, const std::array<LogPen, kMaxGraphs>& pens);

} // namespace qelvar
