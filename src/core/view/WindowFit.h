#pragma once
// Where a window opens so that the user sees all of it: inside the available area of the
// screen that holds the main window, and, for the coordinates readout, clear of the Eta/Nubar
// labels at the right of the plot. Rectangles are in screen pixels, frame included.

namespace qelvar {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// `window` shrunk to fit `area` where it is larger, then moved the least distance that puts
// it wholly inside.
ScreenRect FitInside(ScreenRect window, const ScreenRect& area);

// The x of the plot's right axis in a client area `clientWidth` pixels wide: the Eta/Nubar
// labels lie to its right.
int PlotRightAxisX(int clientWidth);

} // namespace qelvar
