/*
 * Works out, in device pixels, where the plot and its gray background stand on a printed page, and
 * by how much the picture must shrink on a small one. ComputePagePlace starts from the nominal
 * place, lets PictureStart settle each direction independently, and derives the background from
 * the result.
 */
#include "core/view/PageLayout.h"

#include <algorithm>

namespace qelvar {

namespace {

constexpr double kPictureWidth = kPageMarginLeft + kPagePlotWidth + kPageMarginRight;
constexpr double kPictureHeight = kPageMarginTop + kPagePlotHeight + kPageMarginBottom;

// The picture's start along one direction of the page: where the nominal place puts it when it
// lies on the page there, else centred.
int PictureStart(int nominal, int picture, int page) {
    if (nominal >= 0 && nominal + picture <= page)
        return nominal;
    // Negative when the picture is larger than the page, so that it overhangs both sides equally.
    return (page - picture) / 2;
}

int Inches(double inches, int dpi) {
    return TruncCoord(inches * dpi);
}

} // namespace

PagePlace ComputePagePlace(int dpiX, int dpiY, int pageWidth, int pageHeight, int vertSizeMm) {
    // The division works in whole inches: 279 mm gives 11, so the plot's bottom lies 8 inches
    // down.
    const Point nominal{TruncCoord(1.5 * dpiX), (vertSizeMm / 25 - 3) * dpiY};
    PagePlace place;
    place.plotExt = {5 * dpiX, 6 * dpiY};
    const int marginLeft = Inches(kPageMarginLeft, dpiX);
    const int marginTop = Inches(kPageMarginTop, dpiY);
    const int left = PictureStart(nominal.x - marginLeft, Inches(kPictureWidth, dpiX), pageWidth);
    // At 100 dpi on a landscape page 850 pixels and 216 mm high, the nominal top is 500 - 600 - 50
    // = -150, so the picture is centred at (850 - 775) / 2 = 37.
    const int top = PictureStart(nominal.y - place.plotExt.cy - marginTop,
                                 Inches(kPictureHeight, dpiY), pageHeight);
    place.plotOrg = {left + marginLeft, top + marginTop + place.plotExt.cy};
    if (place.plotOrg == nominal) {
        place.background = {TruncCoord(0.5 * dpiX), TruncCoord(0.5 * dpiY), 7 * dpiX, 8 * dpiY};
        return place;
    }
    // Moved: the background stands around the plot as it does on an 11-inch page.
    const Point plotTopLeft{place.plotOrg.x, place.plotOrg.y - place.plotExt.cy};
    place.background = {plotTopLeft.x - dpiX, plotTopLeft.y - TruncCoord(1.5 * dpiY),
                        plotTopLeft.x + TruncCoord(5.5 * dpiX), place.plotOrg.y};
    return place;
}

PagePlace ComputePagePlace(const Surface& surface) {
    const Rect page = surface.GetClientRect();
    return ComputePagePlace(surface.GetDeviceCaps(DeviceCap::kLogPixelsX),
                            surface.GetDeviceCaps(DeviceCap::kLogPixelsY), page.right - page.left,
                            page.bottom - page.top, surface.GetDeviceCaps(DeviceCap::kVertSize));
}

double PageFitScale(double pageWidthInches, double pageHeightInches) {
    // One factor serves both directions, which keeps the proportions: 8.5 x 6.2 inches gives 6.2 /
    // 7.75 = 0.8.
    return std::min({1.0, pageWidthInches / kPictureWidth, pageHeightInches / kPictureHeight});
}

} // namespace qelvar
