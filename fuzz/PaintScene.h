#pragma once
// A picture the view could be asked to paint, decoded from fuzz input: up to 8 graphs with any
// group structure, boundaries and values, and every plot mode, energy range, legend position
// and client size that the commands and dialogs can reach.

#include "FuzzSupport.h"

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"

namespace qelvar::fuzz {

struct PaintScene {
    GraphSet set;
    ViewState view;
    int nWidth = 1200; // client area, pixels
    int nHeight = 800;
    bool bPrinting = false;
    int nDpi = 96;
    int nVertSizeMm = 297;
};

void DecodePaintScene(ByteReader& in, PaintScene& scene);

} // namespace qelvar::fuzz
