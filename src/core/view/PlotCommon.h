#pragma once
// Steps that the log-log and linear-scale plots share: background, mapping, pens, fonts, tick
// metrics, the energy axis, the Eta/Nubar axis ticks and the Eta = 2 reference line.

#include "core/model/GraphRecord.h"
#include "core/view/GraphKinds.h"
#include "core/view/Surface.h"
#include <string>
#include <vector>

namespace qelvar {

class GraphSet;
struct ViewState;

// The smallest client area on the screen that holds the whole picture: the viewport leaves
// 80 pixels left of the plot, 0.2 x width - 80 right of it for the Eta/Nubar labels and
// title, 0.2 x height - 50 above it and 50 below it for the energy labels and title.
inline constexpr int kMinClientWidth = 800;
inline constexpr int kMinClientHeight = 400;

// Fills the background gray and selects the black pen, the white brush and the gray text
// background; returns the text background colour it replaced.
ColorRef PaintBackground(Surface& surface, const ViewState& view);

// The logical window a plot fills, and the axis coordinates at its edges: abscissa fX0 at the
// left and fX1 at the right, ordinate fY0 at the bottom and fY1 at the top. The plot maps with
// it and the coordinates readout inverts it.
struct PlotWindow {
    Size ext{1, -1};
    Point org;
    double fX0 = 0, fX1 = 1;
    double fY0 = 0, fY1 = 1;
};

// The window of a plot over the view's energy axis at `nScaleX` logical units per axis unit,
// with the ordinate from fY0 (at logical `windowOrgY`) over `windowExtY` (negative) to fY1.
PlotWindow EnergyAxisWindow(const ViewState& view, int nScaleX, int windowExtY, int windowOrgY,
                            double fY0, double fY1);

// The anisotropic mapping with the plot viewport of the screen or of the printer page.
void SetPlotMapping(Surface& surface, int windowExtX, int windowExtY, int windowOrgX,
                    int windowOrgY);
void SetPlotMapping(Surface& surface, const PlotWindow& window);

// The screen or printer line width, in logical units, into the pen of every graph in use.
void SetGraphPenWidths(Surface& surface, GraphSet& set, const ViewState& view);

// 5 device pixels in logical units, multiplied by 4 (x) and 5 (y) on a printer.
void TickMetrics(const Surface& surface, int& nTickX, int& nTickY);
// The unit of the plot symbols (1.5 units in size): the tick metrics on the screen; on paper
// the length of 5 screen pixels (5/96 inch), so that symbols stand beside 12-point text in the
// proportion they have on the screen instead of growing with the printer's tick factors.
void SymbolMetrics(const Surface& surface, int& nUnitX, int& nUnitY);

struct PlotFonts {
    LogFont horizontal;
    LogFont vertical; // escapement −900: the vertical titles run up along their axis
};
PlotFonts CreatePlotFonts(const Surface& surface);

// The energy axis title, " Energy in eV " (or keV, MeV, as m_nEnergyAxisPower asks), and the
// label of the axis point p (a decade exponent of eV on a log axis, eV on a linear one) in that
// unit: "E+2" for 100 keV on a log axis, "0.25" for 250 eV on a linear one.
std::string EnergyAxisTitle(const ViewState& view);
std::string EnergyAxisLabel(const ViewState& view, int p);

// Ticks, labels and title of the energy axis drawn along y0 (truncated per use); the title's
// top lies `nTitleDrop` tick heights below the axis.
void DrawEnergyAxis(Surface& surface, const ViewState& view, int nScaleX, double y0, int nTickY,
                    int nTitleDrop = 6);

// The energy axis along y0 from xL to xR, and the value axes the graph kinds need.
void DrawAxisLines(Surface& surface, const GraphKinds& kinds, int xL, int xR, int y0, int yT);

// Range of the Eta/Nubar axis: the Eta range, the Nubar range, or their union when both kinds
// are shown.
void RightAxisRange(const GraphSet& set, const ViewState& view, const GraphKinds& kinds, float& lo,
                    float& hi);

// Major step of the Eta/Nubar axis for the range lo..hi.
float RightAxisStep(float lo, float hi);

// Ticks and labels of the Eta/Nubar axis along x = xR; a value w lies at
// y = (w × slope + offset) × yScale. Returns the width of the widest label drawn.
int DrawRightAxisTicks(Surface& surface, int xR, int nTickX, float lo, float hi, float step,
                       float slope, float offset, float yScale);

// The Eta/Nubar axis title in the vertical font, running up from its start. It stands one tick
// right of the widest label drawn, so it covers none, and starts at `yPreferred` unless it
// would then reach above the top of the plot (yT): it is moved down to end there, though not
// below the energy axis (y0).
void DrawRightAxisTitle(Surface& surface, const PlotFonts& fonts, const char* title, int xR,
                        int nTickX, int widestLabel, int yPreferred, int y0, int yT);

// The extent of a text in the current font turned up by 90 degrees (the vertical titles): its
// thickness along x and its length along y, in logical units.
Size TurnedTextExtent(const Surface& surface, const std::string& text);

// The logical x of a vertical title (in the current font) left of the labels of its axis,
// whose leftmost edge is `labelsLeft`: `preferred` unless the title would then reach the
// labels, and never left of the picture's edge.
int LeftTitleX(const Surface& surface, const std::string& title, int preferred, int labelsLeft);

// Which of a row of axis labels are drawn: the labels at `starts` with `widths` (logical x,
// left to right) that the caller offers (`offered`), less those that would touch the one
// drawn before them or the last one, which is always drawn. Labels stand a blank apart.
std::vector<bool> ThinLabels(const Surface& surface, const std::vector<int>& starts,
                             const std::vector<int>& widths, const std::vector<bool>& offered);

// The logical y of the top of a text below an axis (in the current font): `preferred` unless
// that leaves the picture at its bottom edge, where it is raised to end at the edge.
int TextTopInside(const Surface& surface, const std::string& text, int preferred);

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
// Logical units per unit of the energy axis, about 10000 over the axis span: the nScaleX of
// every plot over energy and of their readout.
int EnergyScaleX(const ViewState& view);
// x of a group's lower boundary, clipped to the axis start when it lies left of it (or is 0).
int LowerBoundX(const ViewState& view, float energyLo, int nScaleX);

} // namespace qelvar
