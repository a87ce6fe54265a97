#pragma once
// The one drawing entry of the view: everything the view shows is painted from here, from
// scratch, on every paint.

#include <QRect>

class QPainter;

namespace qelvar {

class GraphSet;
struct ViewState;

// Fills `area` with the background gray and draws the graphs in use. Sets the energy axis
// bounds in `view`, as every paint does before anything reads them.
void PaintPlot(QPainter& painter, const QRect& area, const GraphSet& graphs, ViewState& view,
               int nLibraries);

} // namespace qelvar
