#pragma once
// One paint of a graph set and view state on the recording surface, as the view paints: what
// the plot tests draw and then read back.

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotPaint.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace qelvar::test {

struct PaintedPlot {
    GraphSet set;
    ViewState view;
    RecordingSurface surface;
    explicit PaintedPlot(RecordingSurface s = RecordingSurface()) : surface(std::move(s)) {}
    void Draw(int graphs) {
        view.m_nGraphs = graphs;
        RecordingMessages messages;
        OnDraw(surface, set, view, 1, messages);
    }
    // Where `text` was drawn; a failure, and a point far off, when it was not.
    Point At(const std::string& text) const {
        const RecordedCall* call = surface.FindText(text);
        EXPECT_NE(call, nullptr) << "no text \"" << text << "\"";
        return call ? call->points[0] : Point{-99999, -99999};
    }
};

} // namespace qelvar::test
