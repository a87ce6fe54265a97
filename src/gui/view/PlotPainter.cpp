#include "view/PlotPainter.h"

#include "render/PlotRender.h"

#include <QPaintDevice>
#include <QPainter>

namespace qelvar {

void PaintPlot(QPainter& painter, const QRect& area, GraphSet& graphs, ViewState& view,
               int nLibraries, Messages& messages) {
    PlotScene scene;
    scene.pSet = &graphs;
    scene.pView = &view;
    scene.nLibraries = nLibraries;
    scene.pMessages = &messages;
    const QPaintDevice* device = painter.device();
    PaintScreen(painter, scene, area.width(), area.height(), device->logicalDpiX(),
                device->logicalDpiY());
}

} // namespace qelvar
