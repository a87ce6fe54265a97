/*
 * Tracks one drag from Press to Release and turns its two end columns into an energy span. The
 * axes' box is remembered at the press, so Band and Release hold the pointer to the same limits.
 */
#include "core/view/ZoomDrag.h"

#include <algorithm>
#include <cstdlib>

namespace qelvar {

bool ZoomDrag::Press(const ReadoutPoint& at, Point pointer) {
    m_bActive = at.bEnergyPlot && at.box.Contains(pointer);
    m_ptPress = pointer;
    m_box = at.box;
    return m_bActive;
}

PixelBox ZoomDrag::Band(Point pointer) const {
    const int x = m_box.ClampX(pointer.x);
    return {std::min(m_ptPress.x, x), m_box.top, std::max(m_ptPress.x, x), m_box.bottom};
}

bool ZoomDrag::Release(Point pointer, Point& from, Point& to) {
    if (!m_bActive)
        return false;
    m_bActive = false;
    from = m_ptPress;
    // Only the column follows the pointer; the row stays that of the press, inside the axes.
    to = {m_box.ClampX(pointer.x), m_ptPress.y};
    // From column 100, a release at 103 is a click and one at 104 zooms.
    return std::abs(to.x - from.x) >= kZoomDragPixels;
}

bool ZoomSpanAt(const GraphSet& set, const ViewState& view, int nLibraries, Point from, Point to,
                int width, int height, float& fLow, float& fHigh) {
    const ReadoutPoint a = ComputeReadout(set, view, nLibraries, from, width, height);
    const ReadoutPoint b = ComputeReadout(set, view, nLibraries, to, width, height);
    if (!a.bEnergyPlot || !b.bEnergyPlot)
        return false;
    fLow = std::min(a.fEnergy, b.fEnergy);
    fHigh = std::max(a.fEnergy, b.fEnergy);
    return true;
}

} // namespace qelvar
