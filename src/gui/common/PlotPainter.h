#pragma once
// The one drawing entry of the view: everything the view shows is painted from here, from
// scratch, on every paint.

#include <QRect>

class QPaintDevice;
class QPainter;

namespace qelvar {

class GraphSet;
class Messages;
struct ViewState;

// Paints the view's picture for a client area: the plot of the graphs in use, in the mode the
// view state chooses. The paint writes what it computes (axis bounds, pen widths, the automatic
// switch to the linear plot) back into `graphs` and `view`, as every paint does before
// anything reads them. The paint's warnings go to `messages`.
void PaintPlot(QPainter& painter, const QRect& area, GraphSet& graphs, ViewState& view,
               int nLibraries, Messages& messages);

// The same picture as the printed page, in each plot mode's printing variant, on an active
// painter of a printer (or of the print preview).
void PaintPlotPage(QPainter& painter, const QPaintDevice& printer, GraphSet& graphs,
                   ViewState& view, int nLibraries, Messages& messages);

} // namespace qelvar
