#pragma once
// The printed page, one layout for every print path (Print, Print Preview, Print to File and
// qelvar-cli render --print as PDF or PNG): the page is laid out at kPageDpi whatever the
// device's resolution, and the painter scales it onto the device. The plots count their tick
// lengths and label offsets in device pixels (5 pixels, 4 and 5 times that on paper), which
// puts labels and titles apart at this resolution as on the screen; at 600 dpi and more they
// shrink beside 12-point text and run into each other. Pens are at least 0.5 pt wide on paper.
// A page too small for the picture is laid out larger and shrunk onto it (PageFitScale).

#include "render/QPainterSurface.h"

class QPaintDevice;

namespace qelvar {

inline constexpr int kPageDpi = 300;

// The facts of a paged device as the printed page sees them: printing flag set, kPageDpi, the
// page (or the larger one that shrinks onto it) as the client rectangle and as VERTSIZE and
// HORZSIZE, and the painter's scale from those pixels to the device's.
DeviceFacts PrintedPageFacts(const QPaintDevice& device);

} // namespace qelvar
