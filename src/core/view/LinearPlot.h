#pragma once
// The graphs on a linear value axis. Small values are magnified by a power of ten so the axis
// works with whole numbers, while the labels show the true values. Draws on a surface that the
// paint has already filled with the background.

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

// Step between labelled ticks above zero (s) and below zero (m).
int LinearLabelStep(int nTop, float f);
int LinearNegativeStep(int nBottom);

void DrawLinearPlot(Surface& surface, GraphSet& set, ViewState& view, int nLibraries);

} // namespace qelvar
