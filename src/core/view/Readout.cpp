#include "core/view/Readout.h"

#include "core/model/ViewState.h"
#include "core/view/GraphKinds.h"
#include "core/view/LinearPlot.h"
#include "core/view/LogLogPlot.h"
#include "core/view/RatioPlot.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

// The abscissa of an energy axis coordinate: 10^a eV on a logarithmic axis, a eV on a linear.
float EnergyAt(const ViewState& view, double a) {
    return static_cast<float>(view.m_bLinearEnergy ? a : std::pow(10.0, a));
}

// The box that the window's axes fill on the screen: from the origin at the bottom left to
// the top right, the window's height being negative as logical y grows upward.
PixelBox BoxOf(const PlotWindow& window, int width, int height) {
    const Mapping mapping = ScreenPlotMapping(width, height, window.ext, window.org);
    const Point a = mapping.LogicalToDevice(window.org);
    const Point b =
        mapping.LogicalToDevice({window.org.x + window.ext.cx, window.org.y - window.ext.cy});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

ReadoutPoint KindFlags(const GraphKinds& kinds) {
    ReadoutPoint point;
    point.bShowValue = kinds.crossSection;
    point.bShowEtaNubar = kinds.eta || kinds.nubar || kinds.allNubar;
    return point;
}

// The reading of the log-log or linear plot: the energy, the value when a cross-section axis is
// drawn, the Eta/Nubar value when its axis is; both from the ordinate o.
template <typename Value, typename EtaNubar>
ReadoutPoint ReadPlot(const GraphSet& set, const ViewState& view, const PlotWindow& window,
                      Point pointer, int width, int height, Value value, EtaNubar etaNubar) {
    const GraphKinds kinds = FindGraphKinds(set, view);
    ReadoutPoint point = KindFlags(kinds);
    double a = 0;
    double o = 0;
    InvertPlotWindow(window, pointer, width, height, a, o);
    point.fEnergy = EnergyAt(view, a);
    point.bEnergySet = true;
    point.bEnergyPlot = true;
    point.box = BoxOf(window, width, height);
    if (kinds.crossSection) {
        point.fValue = static_cast<float>(value(o));
        point.bValueSet = true;
    }
    if (kinds.RightAxis()) {
        point.fEtaNubar = static_cast<float>(etaNubar(o));
        point.bEtaNubarSet = true;
    }
    return point;
}

ReadoutPoint ReadoutLinearPlot(const GraphSet& set, ViewState& view, int nLibraries, Point pointer,
                               int width, int height) {
    const LinearFrame frame = ComputeLinearFrame(set, view, nLibraries);
    return ReadPlot(
        set, view, LinearWindow(view, frame), pointer, width, height,
        [&](double o) { return o / frame.range.f; },
        [&](double o) { return (o - frame.b) / frame.a; });
}

ReadoutPoint ReadoutLogLogPlot(const GraphSet& set, ViewState& view, int nLibraries, Point pointer,
                               int width, int height) {
    PlotFrame frame;
    float fMin = 0;
    float fMax = 0;
    // Values that logarithmic axes cannot show are drawn by the linear plot, and read so.
    if (!ComputeLogLogFrame(set, view, nLibraries, frame, fMin, fMax))
        return ReadoutLinearPlot(set, view, nLibraries, pointer, width, height);
    return ReadPlot(
        set, view, LogLogWindow(view, frame), pointer, width, height,
        [](double o) { return std::pow(10.0, o); },
        [&](double o) { return (o - frame.fRightOffset) / frame.fRightSlope; });
}

ReadoutPoint ReadoutRatioPlot(const GraphSet& set, ViewState& view, int nLibraries, Point pointer,
                              int width, int height) {
    float lo = 0;
    float hi = 0;
    RatioAxis axis;
    // A span the ratio plot gives up on: the paint draws the log-log plot instead.
    if (!ComputeRatioFrame(set, view, lo, hi, axis))
        return ReadoutLogLogPlot(set, view, nLibraries, pointer, width, height);
    const GraphKinds kinds = FindGraphKinds(set, view);
    ReadoutPoint point;
    point.bShowValue = kinds.crossSection;
    // The ratio plot has no Eta/Nubar axis, so the readout has no Eta/Nubar field there.
    point.bShowEtaNubar = false;
    point.bPercent = true;
    double a = 0;
    double o = 0;
    const PlotWindow window = RatioWindow(view, axis);
    InvertPlotWindow(window, pointer, width, height, a, o);
    point.fEnergy = EnergyAt(view, a);
    point.bEnergySet = true;
    point.bEnergyPlot = true;
    point.box = BoxOf(window, width, height);
    // With no group in the window the plot draws no percentage axis to read.
    point.fValue = static_cast<float>(o);
    point.bValueSet = !axis.bEmpty;
    return point;
}

} // namespace

void InvertPlotWindow(const PlotWindow& window, Point pointer, int width, int height, double& a,
                      double& o) {
    const Mapping mapping = ScreenPlotMapping(width, height, window.ext, window.org);
    double x = 0;
    double y = 0;
    mapping.DeviceToLogicalExact(pointer, x, y);
    a = window.ext.cx != 0
            ? window.fX0 + (x - window.org.x) * (window.fX1 - window.fX0) / window.ext.cx
            : window.fX0;
    // The window height is negative: logical y grows upward from the bottom edge.
    o = window.ext.cy != 0
            ? window.fY0 + (y - window.org.y) * (window.fY1 - window.fY0) / -window.ext.cy
            : window.fY0;
}

PlotWindow RitReadoutWindow(const RitPlotAxes& axes) {
    PlotWindow window;
    window.ext = {TruncCoord(double(axes.nXHi - axes.nXLo) * double(axes.fScaleX)),
                  TruncCoord(double(axes.nYLo - axes.nYHi) * double(axes.fScaleY))};
    window.org = {TruncCoord(double(axes.nXLo) * double(axes.fScaleX)),
                  TruncCoord(double(axes.nYLo) * double(axes.fScaleY))};
    window.fX0 = axes.nXLo;
    window.fX1 = axes.nXHi;
    window.fY0 = axes.nYLo;
    window.fY1 = axes.nYHi;
    return window;
}

ReadoutPoint ReadoutRitPlot(const RitPlotAxes& axes, Point pointer, int width, int height) {
    ReadoutPoint point;
    point.bSigmaAbscissa = axes.bVsSigma;
    point.bTempAbscissa = !axes.bVsSigma;
    double a = 0;
    double o = 0;
    InvertPlotWindow(RitReadoutWindow(axes), pointer, width, height, a, o);
    point.fEnergy = static_cast<float>(axes.bVsSigma ? std::pow(10.0, a) : a);
    point.bEnergySet = true;
    point.fValue = static_cast<float>(o);
    point.bValueSet = true;
    return point;
}

ReadoutPoint ComputeReadout(const GraphSet& set, const ViewState& state, int nLibraries,
                            Point pointer, int width, int height) {
    // The bounds are recomputed as the plot computes them, on a copy: reading moves nothing.
    ViewState view = state;
    if (view.m_bRit) {
        const RitPlotAxes axes = ComputeRitPlotAxes(set, view);
        if (axes.bAxes)
            return ReadoutRitPlot(axes, pointer, width, height);
        ReadoutPoint none;
        none.bSigmaAbscissa = view.m_bRitVsSigma;
        none.bTempAbscissa = !view.m_bRitVsSigma;
        return none;
    }
    if (view.m_nGraphs < 1)
        return KindFlags(FindGraphKinds(set, view));
    if (view.m_bRatio)
        return ReadoutRatioPlot(set, view, nLibraries, pointer, width, height);
    if (view.m_bLinear)
        return ReadoutLinearPlot(set, view, nLibraries, pointer, width, height);
    return ReadoutLogLogPlot(set, view, nLibraries, pointer, width, height);
}

} // namespace qelvar
