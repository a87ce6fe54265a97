#pragma once
// The graphs on a linear value axis. Small values are magnified by a power of ten so the axis
// works with whole numbers, while the labels show the true values. Draws on a surface that the
// paint has already filled with the background.

#include "core/view/PlotCommon.h"

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

// The vertical range of the linear plot, shared with the coordinates readout.
struct LinearRange {
    float f = 1;     // magnification
    int nTop = 0;    // T, magnified units
    int nBottom = 0; // B (0 or negative)
    float syF = 1;   // logical units per magnified unit, at least 1
};
LinearRange ComputeLinearRange(float fMin, float fMax);

// What one paint of the linear plot computes before it draws: the value range, the energy axis
// scale (the energy axis itself is written into `view`) and the Eta/Nubar mapping w → a × w + b
// in magnified units with its range and major step.
struct LinearFrame {
    LinearRange range;
    int nScaleX = 1;
    float a = 0, b = 0;
    float lo = 0, hi = 0;
    float step = 0.25f;
};
LinearFrame ComputeLinearFrame(const GraphSet& set, ViewState& view, int nLibraries);
// Its logical window, the ordinate in magnified units.
PlotWindow LinearWindow(const ViewState& view, const LinearFrame& frame);

// Step between labelled ticks above zero (s) and below zero (m).
int LinearLabelStep(int nTop, float f);
int LinearNegativeStep(int nBottom);

void DrawLinearPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries);

} // namespace qelvar
