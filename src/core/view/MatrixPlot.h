#pragma once
// The scattering matrix plot: the P0 matrix of one graph as a heat map, from-group down and
// to-group across with group 0 at the top left, on a logarithmic colour scale with its colour
// bar in barn; zero cells (and cells that are not positive finite numbers) are left blank.
// The energy bounds stand on both axes every few groups, the thermal block's temperature in
// the caption. Drawn in the plot viewport of the other plots (screen and printed page), on a
// logical window of kMatrixWindow units each way with y growing upward.

#include "core/graphs/ScatterMatrix.h"
#include "core/model/GraphRecord.h"
#include "core/view/Mapping.h"
#include "core/view/Readout.h"

#include <string>

namespace qelvar {

class GraphSet;
class Messages;
class Surface;
struct ViewState;

inline constexpr int kMatrixWindow = 10000;
// The matrix fills x 0..kMatrixRight and y 0..kMatrixWindow; the colour bar stands right of it.
inline constexpr int kMatrixRight = 8000;
inline constexpr int kBarLeft = 8500;
inline constexpr int kBarRight = 8900;

// The graph whose matrix the plot shows: the first graph in use with scattering rows (a Total
// or Scattering graph); -1 when there is none.
int MatrixGraphIndex(const GraphSet& set, const ViewState& view);

// Logical left/right x of column `to`'s cell edge and top y of row `from`'s, for a matrix of
// `groups` groups (edge `groups` is the right or bottom end).
int MatrixColumnX(int to, int groups);
int MatrixRowY(int from, int groups);

// The colour of a value on the logarithmic scale from lo to hi (lo <= v <= hi; values outside
// are held to the ends): dark blue at lo through green to yellow at hi.
ColorRef MatrixColor(float value, float lo, float hi);

// Groups between two energy labels of an axis: 1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000,
// ..., the smallest that puts at most 10 labels on it.
int MatrixLabelStep(int groups);

// "U-235 (SMALL) P0 scattering matrix, thermal groups at 293 K".
std::string MatrixCaption(const GraphRecord& graph);

// View > Scattering Matrix: switches the plot on (when a graph has scattering rows; otherwise
// the user is told and nothing changes) or off, back to the mode shown before. True when the
// picture changed.
bool ToggleMatrixView(const GraphSet& set, ViewState& view, Messages& messages);
// The command is enabled while the plot is on or a graph in use has scattering rows.
bool CanShowMatrix(const GraphSet& set, const ViewState& view);
inline constexpr const char* kNoMatrixMessage =
    "The scattering matrix is that of a Total or Scattering graph: no graph in use has "
    "scattering rows";

// Draws the plot of graph MatrixGraphIndex; without one, a one-line notice.
void DrawMatrixPlot(Surface& surface, const GraphSet& set, const ViewState& view);

// The cell under the pointer at client pixel `pointer` of a width x height client area.
struct MatrixCell {
    bool bInside = false;
    int from = -1, to = -1;
    float value = 0;
    float fromHigh = 0, fromLow = 0, toHigh = 0, toLow = 0; // eV
};
MatrixCell MatrixCellAt(const GraphSet& set, const ViewState& view, Point pointer, int width,
                        int height);

// "From group 30 (1.3 - 1.15 eV) to group 31 (1.15 - 1.123 eV): 0.0123 barn"; empty outside.
std::string MatrixHoverText(const MatrixCell& cell);

// The readout of the coordinates window: the to-group's upper energy as the energy (the
// abscissa of every plot over energy) and the cell's value in barn.
ReadoutPoint ReadoutMatrixPlot(const GraphSet& set, const ViewState& view, Point pointer, int width,
                               int height);

} // namespace qelvar
