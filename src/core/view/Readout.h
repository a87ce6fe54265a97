#pragma once
// The coordinates readout: the plot shown, inverted for a pointer at a client pixel. Each plot
// is inverted through the same bounds and the same logical window that it maps with, so that a
// pixel reads back what was drawn there.

#include "core/view/Mapping.h"
#include "core/view/PlotCommon.h"
#include "core/view/RitPlotAxes.h"
#include <string>

namespace qelvar {

class GraphSet;
struct ViewState;

// The axes' box of a plot in client pixels, edges included: left <= right, top <= bottom.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    // x held to the box's horizontal span.
    int ClampX(int x) const { return x < left ? left : (x > right ? right : x); }
};

// What the view hands to the readout dialog for one pointer position: the dialog's flags, and
// the values that the plot sets (a value not set leaves the dialog's field as it was).
struct ReadoutPoint {
    bool bShowEtaNubar = false;
    bool bShowValue = false; // the plot has a cross-section axis
    bool bPercent = false;   // the ratio plot
    bool bSigmaAbscissa = false;
    bool bTempAbscissa = false;
    bool bEnergySet = false;
    bool bValueSet = false;
    bool bEtaNubarSet = false;
    float fEnergy = 0; // eV, or barn / K in the table plot
    float fValue = 0;  // barn, or percent in the ratio plot
    float fEtaNubar = 0;
    // The log-log, linear and ratio plots: the abscissa is energy, and `box` holds the axes.
    bool bEnergyPlot = false;
    PixelBox box;
    // The scattering matrix plot: the status bar's text for the cell under the pointer.
    std::string strMatrixHover;
};

// The axis coordinates (abscissa `a`, ordinate `o`) under the pointer at client pixel `pointer`
// of a client area of width x height pixels, for a plot that fills `window` on the screen.
// Outside the axes the coordinates are extrapolated.
void InvertPlotWindow(const PlotWindow& window, Point pointer, int width, int height, double& a,
                      double& o);

// The readout of the plot that the view state shows, in the paint's order: table plot, ratio
// plot, linear plot, log-log plot (with the log-log plot's hand-over to the linear plot and the
// ratio plot's hand-back followed as the paint follows them). The view is not changed.
ReadoutPoint ComputeReadout(const GraphSet& set, const ViewState& view, int nLibraries,
                            Point pointer, int width, int height);

// The table plot's window from the axes its paint maps (ComputeRitPlotAxes): extent
// (trunc((X hi − X lo) × Sx), trunc((Y lo − Y hi) × Sy)), origin (trunc(X lo × Sx),
// trunc(Y lo × Sy)).
PlotWindow RitReadoutWindow(const RitPlotAxes& axes);

// The readout of the table plot: abscissa 10^a barn (against background cross section) or
// a K, value o barn; no Eta/Nubar field.
ReadoutPoint ReadoutRitPlot(const RitPlotAxes& axes, Point pointer, int width, int height);

} // namespace qelvar
