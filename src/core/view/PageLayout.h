#pragma once
// Where the plot stands on a printed page. The plot is 5 x 6 inches; on a page tall enough it
// stands 1.5 inches from the left with its bottom (page height in whole inches − 3) inches
// down, the background gray from (0.5, 0.5) to (7, 8) inches. The picture around it (labels
// and titles) needs kPageMarginLeft .. kPageMarginBottom inches beside the plot; on a page
// where the picture would leave the paper at that place (a landscape page) it is centred in
// that direction instead, with the background around the plot as on an 11-inch page. A page
// too small for the picture at all gets it shrunk by PageFitScale, keeping its proportions.

#include "core/view/Surface.h"

namespace qelvar {

inline constexpr double kPagePlotWidth = 5;
inline constexpr double kPagePlotHeight = 6;
inline constexpr double kPageMarginLeft = 1.5;
inline constexpr double kPageMarginRight = 1.25;
inline constexpr double kPageMarginTop = 0.5;
inline constexpr double kPageMarginBottom = 1.25;

// Device rectangles of one printed page.
struct PagePlace {
    Point plotOrg; // the plot's lower left corner: the viewport origin
    Size plotExt;  // 5 x 6 inches
    Rect background;
};

// The place on a page of pageWidth x pageHeight device pixels at dpiX x dpiY, whose height the
// device reports as vertSizeMm millimetres.
PagePlace ComputePagePlace(int dpiX, int dpiY, int pageWidth, int pageHeight, int vertSizeMm);
// The same from the surface's device facts (its client rectangle is the page).
PagePlace ComputePagePlace(const Surface& surface);

// 1 when the picture fits a page of these inches, else the factor that makes it fit.
double PageFitScale(double pageWidthInches, double pageHeightInches);

} // namespace qelvar
