// The linear-scale plot: its vertical range rules and the picture they give.

#include "core/view/LinearPlot.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/view/PlotPaint.h"
#include "support/PaintedPlot.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include "core/util/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

TEST(LinearRange, Examples) {
    struct Case {
        const char* name;
        float low, high;
        float f;
        int top, bottom, step;
    } cases[] = {
        {"0 to 0.035 barn", 0, 0.035f, 100, 4, 0, 5},
        {"-3.5 to 250", -3.5f, 250, 1, 300, -6, 40},
        {"maximum exactly 20", 0, 20, 1, 30, 0, 5},
        {"maximum 1000 goes up a full step", 0, 1000, 1, 2000, 0, 300},
        {"small negative values keep the magnification", -0.002f, 0.5f, 10, 6, -1, 1},
        {"no library: maximum 0 is never magnified", 0, 0, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const LinearRange range = ComputeLinearRange(c.low, c.high);
        EXPECT_FLOAT_EQ(range.f, c.f) << c.name;
        EXPECT_EQ(range.nTop, c.top) << c.name;
        EXPECT_EQ(range.nBottom, c.bottom) << c.name;
        EXPECT_EQ(LinearLabelStep(range.nTop, range.f), c.step) << c.name;
        EXPECT_FLOAT_EQ(range.syF, 10000.0f / static_cast<float>(c.top - c.bottom)) << c.name;
    }
    EXPECT_EQ(LinearNegativeStep(-6), 1);
    EXPECT_EQ(LinearNegativeStep(-40), 2);
    EXPECT_EQ(LinearNegativeStep(-70), 5);
    EXPECT_EQ(LinearNegativeStep(-300), 40);
}

using Paint = test::PaintedPlot;

TEST(LinearPlot, SmallValuesAreMagnifiedButLabelledTrue) {
    Paint paint;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5),
             {0.035f, 0.01f, 0, 0.02f, 0.03f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, 4,
             4);
    paint.Draw(1);
    ASSERT_TRUE(paint.view.m_bLinear);
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.windowExt, (Size{9996, -10000})); // R = 4, syF = 2500
    EXPECT_EQ(m.windowOrg, (Point{-4165, 0}));
    // The one tick above zero, at 1 (magnified): "0.01 ", half a text height above it.
    const RecordedCall* label = paint.surface.FindText("0.01 ");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->points[0], (Point{-4165 - 104 - 625, 2625}));
    EXPECT_TRUE(paint.surface.HasLine({-4165, 2500}, {-4165 - 156, 2500}));
    const RecordedCall* zero = paint.surface.FindText("0 ");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->points[0], (Point{-4165 - 156 - 250, 125}));
    // Fewer than four ticks: minor ticks every fifth of a step (s = 5) from 0 below T = 4.
    EXPECT_TRUE(paint.surface.HasLine({-4165, 2500}, {-4165 - 104, 2500}));
    EXPECT_TRUE(paint.surface.HasLine({-4165, 7500}, {-4165 - 104, 7500}));
    // A zero value lies on the zero line: group 2 from E+5 to E+4.
    EXPECT_TRUE(paint.surface.HasLine({4165, 0}, {3332, 0}));
    // Title: x = xL − 7 ticks − width("55555") (here left of the view, so held at its edge),
    // y = 0.5 R syF − wt / 4.
    const RecordedCall* title = paint.surface.FindText(" Cross Section in barns ");
    ASSERT_NE(title, nullptr);
    const int edge = paint.surface.DPtoLP(Point{0, 0}).x;
    EXPECT_EQ(title->points[0], (Point{std::max(edge, -4165 - 364 - 625), 5000 - 750}));
}

TEST(LinearPlot, CurvesStopAtTheFrame) {
    // A user range of 0.5 to 1 eV: a linear energy axis from 0 to 1 eV, on which the group
    // from 1.0625 eV down counts as visible (up to the axis end + 0.1) but is drawn from the
    // axis end only.
    Paint paint;
    SetGraph(paint.set, 0, kTotal, {1.0625f, 0.875f, 0.75f, 0.5f, 0.25f, 0.125f, 1e-5f},
             {2, 2, 2, 2, 2, 2}, 2, 2);
    paint.view.m_nEnergyRange = 6;
    paint.view.m_fEnergyMin = 0.5f;
    paint.view.m_fEnergyMax = 1;
    paint.view.m_bLinear = true;
    paint.Draw(1);
    ASSERT_TRUE(paint.view.m_bLinearEnergy);
    ASSERT_EQ(paint.view.m_nAxisMax, 1);
    const int y = static_cast<int>(10000.0f / 3 * 2); // T = 3
    EXPECT_TRUE(paint.surface.HasLine({10000, y}, {8750, y}));
    // Every graph line lies inside the frame, x from 0 to 10000 and y from 0 to T syF, and
    // the clip is set to the frame before the graphs and reset after them.
    const std::vector<RecordedCall>& calls = paint.surface.Calls();
    size_t clipOn = calls.size(), clipOff = calls.size();
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].kind == RecordedCall::kClip)
            (calls[i].points.empty() ? clipOff : clipOn) = i;
    ASSERT_LT(clipOn, clipOff);
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(calls[clipOn].points[0], m.LogicalToDevice({0, 9999}));
    EXPECT_EQ(calls[clipOn].points[1], m.LogicalToDevice({10000, 0}));
    int graphLines = 0;
    for (size_t i = clipOn; i < clipOff; ++i) {
        if (calls[i].kind != RecordedCall::kLine)
            continue;
        ++graphLines;
        for (const Point& p : calls[i].points) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 10000);
        }
    }
    EXPECT_EQ(graphLines, 11); // six steps and five risers
}

TEST(LinearPlot, NegativeValuesGetTheirOwnLabels) {
    struct Case {
        float low;
        std::vector<const char*> shown, hidden;
        int bottom, top;
    } cases[] = {
        // T = 300, B = −6, s = 40: −B is below a quarter step, so no labels below zero.
        {-3.5f, {"0 ", "40 ", "280 "}, {"-6.00  ", "-1.00  ", "320 "}, -6, 300},
        // min −30, max 250: B = −40, m = 2, labels from −40 up to −2.
        {-30, {"-40.00  ", "-2.00  ", "0 ", "280 "}, {"-42.00  ", "0.00  "}, -40, 300},
    };
    for (const Case& c : cases) {
        Paint paint;
        std::vector<float> values(12, 100);
        values[0] = 250;
        values[5] = c.low;
        SetGraph(paint.set, 0, kAbsFis, DecadeBounds(7, -5), values, 4, 4);
        paint.view.m_bLinear = true;
        paint.Draw(1);
        for (const char* text : c.shown)
            EXPECT_EQ(paint.surface.CountText(text), 1) << c.low << " [" << text << "]";
        for (const char* text : c.hidden)
            EXPECT_EQ(paint.surface.CountText(text), 0) << c.low << " [" << text << "]";
        const float syF = 10000.0f / static_cast<float>(c.top - c.bottom);
        EXPECT_EQ(paint.surface.GetMapping().windowOrg.y,
                  static_cast<int>(static_cast<float>(c.bottom) * syF));
        // The negative group (E+2 to E+1) is drawn below the zero line.
        const int y = static_cast<int>(syF * c.low);
        EXPECT_TRUE(paint.surface.HasLine({1666, y}, {833, y})) << c.low;
    }
}

TEST(LinearPlot, EtaAxisStartsAtTheZeroLineWithNegativeCrossSections) {
    Paint paint;
    std::vector<float> values(12, 100);
    values[0] = 250;
    values[5] = -3.5f;
    SetGraph(paint.set, 0, kAbsFis, DecadeBounds(7, -5), values, 4, 4);
    std::vector<float> eta(12, 1.2f);
    eta[4] = 2.3f;
    SetGraph(paint.set, 1, kEta, DecadeBounds(7, -5), eta, 4, 4);
    paint.view.m_bLinear = true;
    paint.Draw(2);
    // Eta 1.0 .. 2.5: a = T / 1.5, b = T − 2.5 a; 1.0 lies on the zero line.
    const RecordedCall* low = paint.surface.FindText("1.00");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->points[0].y, 125); // zero line plus half a text height
    EXPECT_NE(paint.surface.FindText(" Eta "), nullptr);
}

} // namespace
} // namespace qelvar
