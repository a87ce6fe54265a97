#pragma once
// Steps that the log-log and linear-scale plots share: background, mapping, pens, fonts, tick
// metrics, the energy axis, the Eta/Nubar axis ticks and the Eta = 2 reference line.

#include "model/GraphRecord.h"
#include "view/GraphKinds.h"
#include "view/Surface.h"

namespace qelvar {

class GraphSet;
struct ViewState;

// Fills the background gray and selects the black pen, the white brush and the gray text
// background; returns the text background colour it replaced.
ColorRef PaintBackground(Surface& surface, const ViewState& view);

// The anisotropic mapping with the plot viewport of the screen or of the printer page.
void SetPlotMapping(Surface& surface, int windowExtX, int windowExtY, int windowOrgX,
                    int windowOrgY);

// The screen or printer line width, in logical units, into the pen of every graph in use.
void SetGraphPenWidths(Surface& surface, GraphSet& set, const ViewState& view);

// 5 device pixels in logical units, multiplied by 4 (x) and 5 (y) on a printer.
void TickMetrics(const Surface& surface, int& nTickX, int& nTickY);

struct PlotFonts {
    LogFont horizontal;
    LogFont vertical; // escapement −900: the vertical titles run up along their axis
};
PlotFonts CreatePlotFonts(const Surface& surface);

// Ticks, labels and title of the energy axis drawn along y0 (truncated per use).
void DrawEnergyAxis(Surface& surface, const ViewState& view, int nScaleX, double y0, int nTickX,
                    int nTickY);

// The energy axis along y0 from xL to xR, and the value axes the graph kinds need.
void DrawAxisLines(Surface& surface, const GraphKinds& kinds, int xL, int xR, int y0, int yT);

// Range of the Eta/Nubar axis: the Eta range, the Nubar range, or their union when both kinds
// are shown.
void RightAxisRange(const GraphSet& set, const ViewState& view, const GraphKinds& kinds, float& lo,
                    float& hi);

// Major step of the Eta/Nubar axis for the range lo..hi.
float RightAxisStep(float lo, float hi);

// Ticks and labels of the Eta/Nubar axis along x = xR; a value w lies at
// y = (w × slope + offset) × yScale.
void DrawRightAxisTicks(Surface& surface, int xR, int nTickX, float lo, float hi, float step,
                        float slope, float offset, float yScale);

// The dashed dark gray line at Eta = 2 across the whole energy axis.
void DrawEtaReferenceLine(Surface& surface, const ViewState& view, int nScaleX, float yScale,
                          float slope, float offset);

// Energy axis coordinate of an energy: log10 on a logarithmic axis, eV on a linear one.
double AxisCoordinate(const ViewState& view, float energy);
// Logical x of the energy axis coordinate u. On a logarithmic axis it is u × nScaleX; on a
// linear one it is measured from the axis start, (u − m_nAxisMin) × nScaleX, since eV bounds
// above 214 keV times a scale of up to 10000 do not fit an int. Held to the coordinate limit.
int EnergyX(const ViewState& view, double u, int nScaleX);
// The same before truncation, for sums that truncate once.
double EnergyCoordinate(const ViewState& view, double u, int nScaleX);
// Logical x of the axis start (the window origin of the plots): EnergyX of m_nAxisMin.
int AxisStartX(const ViewState& view, int nScaleX);
// x of a group's lower boundary, clipped to the axis start when it lies left of it (or is 0).
int LowerBoundX(const ViewState& view, float energyLo, int nScaleX);

} // namespace qelvar
