// The step line of the three plots over energy, through the recording surface: which groups a
// plot counts as visible at the end of its energy axis (the log-log plot's 0.00001, the linear
// plot's 0.1 with its clip), and a range inside one wide group.

#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/Mapping.h"
#include "core/view/PlotPaint.h"
#include "support/PaintedPlot.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

constexpr ColorRef kGraphColor = 0x00C00000;

struct Paint : test::PaintedPlot {
    // The lines of graph 0 (the only ones in its colour).
    std::vector<RecordedCall> GraphLines() const {
        std::vector<RecordedCall> lines;
        for (const RecordedCall& line : surface.Lines())
            if (line.pen.color == kGraphColor)
                lines.push_back(line);
        return lines;
    }
    bool HasFlatAt(int y) const {
        for (const RecordedCall& line : GraphLines())
            if (line.points[0].y == y && line.points[1].y == y &&
                line.points[0].x != line.points[1].x)
                return true;
        return false;
    }
    int RightmostX() const {
        int right = -kCoordLimit;
        for (const RecordedCall& line : GraphLines())
            right = std::max({right, line.points[0].x, line.points[1].x});
        return right;
    }
};

float Decade(double exponent) {
    return static_cast<float>(std::pow(10.0, exponent));
}

// A user range from 1 eV to 1 MeV: the axis ends at E+6 (nScaleX 1666, xR 9996). The three
// groups at the top have the upper boundaries given (decades), with values 7, 5 and 3 barn;
// the rest of the groups 2 barn down to 1 eV.
void SetEdgeGraph(Paint& paint, std::vector<double> top, bool bLinear) {
    std::vector<float> bounds;
    for (double exponent : top)
        bounds.push_back(Decade(exponent));
    for (float e : {1e5f, 1e4f, 1e3f, 100.0f, 10.0f, 1.0f})
        bounds.push_back(e);
    SetGraph(paint.set, 0, kTotal, bounds, {7, 5, 3, 2, 2, 2, 2, 2}, 3, 3);
    paint.set.m_graphs[0].logPen.color = kGraphColor;
    paint.view.m_nEnergyRange = 6;
    paint.view.m_fEnergyMin = 1;
    paint.view.m_fEnergyMax = 1e6f;
    paint.view.m_bLinear = bLinear;
}

TEST(StepPlot, LogLogStepsEndWithinAPixelOfTheAxisEnd) {
    Paint paint;
    SetEdgeGraph(paint, {6.15, 6.05, 6.000005}, false);
    paint.Draw(1);
    ASSERT_FALSE(paint.view.m_bLinear);
    ASSERT_EQ(paint.view.m_nAxisMax, 6);
    // Decades 0 to 1: nScaleY 10000. 0.000005 past the end is visible, its riser at the axis
    // end; 0.05 past it is not (a tolerance of 0.1 would draw its step from x = 10079, 8
    // pixels past the axis).
    EXPECT_TRUE(paint.HasFlatAt(TruncCoord(std::log10(3.0) * 10000)));
    EXPECT_FALSE(paint.HasFlatAt(TruncCoord(std::log10(5.0) * 10000)));
    EXPECT_FALSE(paint.HasFlatAt(TruncCoord(std::log10(7.0) * 10000)));
    EXPECT_EQ(paint.RightmostX(), 9996);
}

TEST(StepPlot, LinearStepsCountUpToATenthPastTheEndAndStopAtTheFrame) {
    Paint paint;
    SetEdgeGraph(paint, {6.15, 6.05, 5.9}, true);
    paint.Draw(1);
    ASSERT_EQ(paint.view.m_nAxisMax, 6);
    // Values up to 5 in the range: T = 6. 0.05 past the end is visible and clipped at the
    // frame: its flat part runs from the axis end to 5.9; 0.15 past it is not visible.
    const float syF = 10000.0f / 6;
    EXPECT_TRUE(paint.HasFlatAt(TruncCoord(syF * 5.0f)));
    EXPECT_TRUE(paint.surface.HasLine({9996, TruncCoord(syF * 5.0f)},
                                      {TruncCoord(5.9 * 1666), TruncCoord(syF * 5.0f)}));
    EXPECT_FALSE(paint.HasFlatAt(TruncCoord(syF * 7.0f)));
    EXPECT_EQ(paint.RightmostX(), 9996);
}

// A user range of 5.0 to 5.01 eV lies inside the decade group from 10 down to 1 eV (group 6,
// 3 barn): no upper boundary in the window, but that group holds it and is drawn across.
TEST(StepPlot, ARangeInsideOneGroupDrawsThatGroupAcross) {
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode == 0 ? "log-log" : mode == 1 ? "linear" : "ratio");
        Paint paint;
        const std::vector<float> values = {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6};
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), values, 4, 4);
        paint.set.m_graphs[0].logPen.color = kGraphColor;
        std::vector<float> other = values;
        other[6] = 3.3f; // +10 % against graph 0
        SetGraph(paint.set, 1, kTotal, DecadeBounds(7, -5), other, 4, 4);
        paint.view.m_nEnergyRange = 6;
        paint.view.m_fEnergyMin = 5.0f;
        paint.view.m_fEnergyMax = 5.01f;
        paint.view.m_bLinear = mode == 1;
        paint.view.m_bRatio = mode == 2;
        paint.Draw(2);
        EXPECT_EQ(paint.view.m_bLinear, mode == 1);
        EXPECT_TRUE(paint.view.m_bLinearEnergy);
        EXPECT_EQ(paint.view.m_nAxisMin, 5);
        EXPECT_EQ(paint.view.m_nAxisMax, 6);
        EXPECT_EQ(paint.surface.FindText(" No group of the graphs lies in the energy range "),
                  nullptr);
        // One flat line across the window, from the axis end to its start.
        const std::vector<RecordedCall> lines = paint.GraphLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].points[0].x, 10000);
        EXPECT_EQ(lines[0].points[1].x, 0);
        EXPECT_EQ(lines[0].points[0].y, lines[0].points[1].y);
    }
}

} // namespace
} // namespace qelvar
