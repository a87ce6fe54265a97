#pragma once
// Zoom by mouse: a drag of the left button across the axes of the log-log, linear or ratio
// plot selects an energy span; the rubber band covers the axes' height between the column
// pressed and the column the pointer is at, held inside the axes.

#include "core/view/Readout.h"

namespace qelvar {

class GraphSet;
struct ViewState;

// A release closer than this to the press (pixels along the energy axis) is a click, which
// zooms nothing.
inline constexpr int kZoomDragPixels = 4;

class ZoomDrag {
public:
    // A press of the left button at `pointer`, with the readout of the plot there: a drag
    // starts when the plot has an energy axis and the pointer lies inside its axes.
    bool Press(const ReadoutPoint& at, Point pointer);
    bool Active() const { return m_bActive; }
    // The rubber band for the pointer at `pointer`.
    PixelBox Band(Point pointer) const;
    // Ends the drag. True when the pointer moved far enough to zoom; `from` and `to` are then
    // the pressed and released pixels, held inside the axes.
    bool Release(Point pointer, Point& from, Point& to);
    // Drops the drag (the button was taken by something else).
    void Cancel() { m_bActive = false; }

private:
    bool m_bActive = false;
    Point m_ptPress;
    PixelBox m_box;
};

// The energy span between the columns of `from` and `to` in eV, low first, each read as the
// coordinates readout reads its pixel; false when the plot shown has no energy axis.
bool ZoomSpanAt(const GraphSet& set, const ViewState& view, int nLibraries, Point from, Point to,
                int width, int height, float& fLow, float& fHigh);

} // namespace qelvar
