#pragma once
// The mapping that Save as BITMAP sets on the context it hands to the image-saving module:
// the energy axis in thousandths of its unit across, a value axis by the plot mode down, in a
// viewport of 0.8 of the client area whose origin is 100 pixels from the left and 50 above
// the bottom.

#include "core/view/Mapping.h"

namespace qelvar {

class GraphSet;
struct ViewState;

// Bottom, top and scale of the value axis of the mapping.
struct BitmapValueAxis {
    int nBottom = 0;
    int nTop = 0;
    int nScale = 1;
    friend bool operator==(const BitmapValueAxis&, const BitmapValueAxis&) = default;
};

// Ratio mode, from the percentages lo..hi: both ends outward to tens, then beyond the next
// hundred (or thousand, past 1000 in magnitude); scale 1, 10 or 100 by the span.
BitmapValueAxis RatioBitmapAxis(float lo, float hi);
// Linear mode: the maximum brought to 1 or more by powers of ten, the top rounded up to 10,
// the next hundred or the next thousand; scale 10000 / top.
BitmapValueAxis LinearBitmapAxis(float fMin, float fMax);
// Log-log: the decades of the values (a negative minimum counts as 1); scale 1000.
BitmapValueAxis LogBitmapAxis(float fMin, float fMax);

// Sets the energy axis (m_nAxisMin, m_nAxisMax) and returns the mapping for a client area of
// width x height pixels, by the mode flags: ratio (from the ratio plot's percentage range),
// linear, else log-log. The table plot flag is not consulted.
Mapping SaveBitmapMapping(const GraphSet& set, ViewState& view, int nLibraries, int width,
                          int height);

} // namespace qelvar
