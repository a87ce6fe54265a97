/*
 * Both entries gather the caller's graphs, view and messages into one PlotScene and hand it to the
 * renderer. The scene holds pointers, so what the renderer writes lands in the caller's own
 * objects.
 */
#include "gui/common/PlotPainter.h"

#include "render/PlotRender.h"

#include <QPaintDevice>
#include <QPainter>

namespace qelvar {

namespace {

// The screen and the page show one scene.
PlotScene Scene(GraphSet& graphs, ViewState& view, int nLibraries, Messages& messages) {
    PlotScene scene;
    scene.pSet = &graphs;
    scene.pView = &view;
    scene.nLibraries = nLibraries;
    scene.pMessages = &messages;
    return scene;
}

} // namespace

void PaintPlot(QPainter& painter, const QRect& area, GraphSet& graphs, ViewState& view,
               int nLibraries, Messages& messages) {
    const PlotScene scene = Scene(graphs, view, nLibraries, messages);
    const QPaintDevice* device = painter.device();
    // Only the width and height of `area` go on; the picture's position comes from the painter's
    // own origin.
    PaintScreen(painter, scene, area.width(), area.height(), device->logicalDpiX(),
                device->logicalDpiY());
}

void PaintPlotPage(QPainter& painter, const QPaintDevice& printer, GraphSet& graphs,
                   ViewState& view, int nLibraries, Messages& messages) {
    PaintPage(painter, printer, Scene(graphs, view, nLibraries, messages));
}

} // namespace qelvar
