#include "core/view/PlotPaint.h"

#include "core/model/ViewState.h"
#include "core/view/LinearPlot.h"
#include "core/view/LogLogPlot.h"
#include "core/view/PlotCommon.h"
#include "core/view/RatioPlot.h"
#include "core/view/RitPlot.h"
#include "core/view/Surface.h"

namespace qelvar {

void OnDraw(Surface& surface, GraphSet& set, ViewState& view, int nLibraries, Messages& messages) {
    const ColorRef previousBk = PaintBackground(surface, view);
    if (view.m_bRit) {
        DrawRitPlot(surface, set, view);
        surface.SetBkColor(previousBk);
        return;
    }
    if (view.m_bRatio) {
        view.m_bRatioDrawn = true;
        DrawRatioPlot(surface, set, view, messages);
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
