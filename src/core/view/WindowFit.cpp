#include "core/view/WindowFit.h"

#include "core/view/Mapping.h"

#include <algorithm>

namespace qelvar {

ScreenRect FitInside(ScreenRect window, const ScreenRect& area) {
    window.width = std::min(window.width, area.width);
    window.height = std::min(window.height, area.height);
    window.x = std::clamp(window.x, area.x, area.x + area.width - window.width);
    window.y = std::clamp(window.y, area.y, area.y + area.height - window.height);
    return window;
}

int PlotRightAxisX(int clientWidth) {
    // The same viewport the plots draw in; its size does not depend on the window extent.
    const Mapping mapping = ScreenPlotMapping(clientWidth, 1, Size{1, 1}, Point{0, 0});
    return mapping.viewportOrg.x + mapping.viewportExt.cx;
}

} // namespace qelvar
