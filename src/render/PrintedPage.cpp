#include "render/PrintedPage.h"

#include "core/view/PageLayout.h"

#include <QPaintDevice>

#include <cmath>

namespace qelvar {

DeviceFacts PrintedPageFacts(const QPaintDevice& device) {
    // A device without a resolution (an image of 0 dots per metre) is taken as one at the
    // page's own; an empty one draws nothing, unshrunk.
    const double dpiX = device.logicalDpiX() > 0 ? device.logicalDpiX() : kPageDpi;
    const double dpiY = device.logicalDpiY() > 0 ? device.logicalDpiY() : kPageDpi;
    const double widthInches = device.width() / dpiX;
    const double heightInches = device.height() / dpiY;
    double fit = PageFitScale(widthInches, heightInches);
    if (!(fit > 0))
        fit = 1;
    DeviceFacts facts;
    facts.bPrinting = true;
    facts.nLogPixelsX = kPageDpi;
    facts.nLogPixelsY = kPageDpi;
    facts.fScaleX = dpiX / kPageDpi * fit;
    facts.fScaleY = dpiY / kPageDpi * fit;
    facts.client = Rect{0, 0, static_cast<int>(std::lround(widthInches / fit * kPageDpi)),
                        static_cast<int>(std::lround(heightInches / fit * kPageDpi))};
    facts.nHorzSizeMm =
        fit == 1 ? device.widthMM() : static_cast<int>(std::lround(widthInches / fit * 25.4));
    facts.nVertSizeMm =
        fit == 1 ? device.heightMM() : static_cast<int>(std::lround(heightInches / fit * 25.4));
    facts.fMinPenWidth = kPageDpi / 144.0; // 0.5 pt
    return facts;
}

} // namespace qelvar
