#pragma once
// The view's picture into image, SVG and PDF files, painted through the QPainter surface:
// the screen picture of a client area of a given size, or the printer page.

#include "core/view/PlotPaint.h"
#include "render/QPainterSurface.h"

#include <QImage>

#include <string>

class QPaintDevice;
class QPainter;

namespace qelvar {

class GraphSet;
class Messages;
struct ViewState;

// What a picture shows: the graph set and view state are painted as they are; the paint
// writes its computed members back into them. The paint's warnings (the ratio plot's) go to
// `pMessages`; without one they are dropped.
struct PlotScene {
    GraphSet* pSet = nullptr;
    ViewState* pView = nullptr;
    int nLibraries = 0;
    Messages* pMessages = nullptr;
};

// The screen picture of a client area of width x height pixels at 96 dpi.
QImage RenderScreenImage(const PlotScene& scene, int width, int height);

// Paints the screen picture onto an active painter of a device of that size.
void PaintScreen(QPainter& painter, const PlotScene& scene, int width, int height, int dpiX,
                 int dpiY);
// The facts of a paged device as the printed page sees them (PrintedPageFacts).
DeviceFacts PageFacts(const QPaintDevice& device);
// Paints the printer page onto an active painter of a paged device.
void PaintPage(QPainter& painter, const QPaintDevice& device, const PlotScene& scene);

// Writers by file kind, through the one picture writer (PictureFile.h); false with the
// system's reason in `error` when the file cannot be written, the earlier file then intact.
bool WriteScreenPng(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error);
bool WriteScreenSvg(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error);
bool WriteScreenPdf(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error);

} // namespace qelvar
