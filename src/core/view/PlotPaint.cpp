#include "view/PlotPaint.h"

#include "model/ViewState.h"
#include "view/LinearPlot.h"
#include "view/LogLogPlot.h"
#include "view/PlotCommon.h"
#include "view/Surface.h"

namespace qelvar {

void OnDraw(Surface& surface, GraphSet& set, ViewState& view, int nLibraries,
            const PlotModeHooks& hooks) {
    const ColorRef previousBk = PaintBackground(surface, view);
    if (view.m_bRit && hooks.ritPlot) {
        hooks.ritPlot(surface, set, view, nLibraries);
        return;
    }
    if (view.m_bRatio && hooks.ratioPlot) {
        view.m_bRatioDrawn = true;
        hooks.ratioPlot(surface, set, view, nLibraries);
        if (view.m_bRatioDrawn) {
            surface.SetBkColor(previousBk);
            return;
        }
    } else if (view.m_bLinear) {
        DrawLinearPlot(surface, set, view, nLibraries);
        surface.SetBkColor(previousBk);
        return;
    }
    DrawLogLogPlot(surface, set, view, nLibraries);
    surface.SetBkColor(previousBk);
}

} // namespace qelvar
