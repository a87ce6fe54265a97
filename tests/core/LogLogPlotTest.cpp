// The paint of the log-log plot, asserted on the logical coordinates and texts it draws.
//
// Screen 1200 x 800 at 96 dpi: viewport extent (960, 640), origin (80, 750). The recording
// surface's 12-point font is 250 logical units high and every character 125 wide.

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotCommon.h"
#include "core/view/PlotPaint.h"
#include "support/PaintedPlot.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include "core/wims/LibraryReader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

using Paint = test::PaintedPlot;

// Twelve decade groups 1e7 .. 1e-5 eV, values from 2 to exactly 10 barn: energy axis E-5 to
// E+7 (nScaleX 833), decades 0 to 2 (nScaleY 5000), ticks 52 x 78.
std::vector<float> TwoToTen() {
    return {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6};
}

TEST(LogLogPlot, NoGraphPaintsTheBackgroundOnly) {
    Paint paint;
    paint.Draw(0);
    ASSERT_EQ(paint.surface.Calls().size(), 1u);
    const RecordedCall& background = paint.surface.Calls()[0];
    EXPECT_EQ(background.kind, RecordedCall::kRectangle);
    EXPECT_EQ(background.points[1], (Point{1200, 800}));
    EXPECT_EQ(background.brush.color, 0x00E0E0E0u);
    EXPECT_EQ(background.pen.style, kPenNull);
}

TEST(LogLogPlot, FrameAxesAndTitles) {
    Paint paint;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
    paint.Draw(1);
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.windowExt, (Size{9996, -10000}));
    EXPECT_EQ(m.viewportExt, (Size{960, 640}));
    EXPECT_EQ(m.viewportOrg, (Point{80, 750}));
    EXPECT_EQ(m.windowOrg, (Point{-4165, 0}));
    EXPECT_EQ(paint.view.m_nAxisMin, -5);
    EXPECT_EQ(paint.view.m_nAxisMax, 7);
    // Pen of the graph: 2 device pixels = 21 logical units.
    EXPECT_EQ(paint.set.m_graphs[0].logPen.width, 21);

    EXPECT_TRUE(paint.surface.HasLine({-4165, 0}, {5831, 0}));      // energy axis
    EXPECT_TRUE(paint.surface.HasLine({-4165, 0}, {-4165, 10000})); // left axis
    // Decade labels end at the major tick (2 tick widths left of the axis).
    EXPECT_EQ(paint.At("E+0  "), (Point{-4165 - 104 - 625, 0}));
    EXPECT_EQ(paint.At("E+2  "), (Point{-4894, 10000}));
    EXPECT_EQ(paint.surface.CountText("E+3  "), 0);
    EXPECT_TRUE(paint.surface.HasLine({-4165, 10000}, {-4165 - 104, 10000}));
    // Minor tick of 2 in the first decade: trunc(log10(2) × 5000) = 1505.
    EXPECT_TRUE(paint.surface.HasLine({-4165, 1505}, {-4165 - 52, 1505}));

    // Energy labels: 12 intervals, so every second one and the last.
    EXPECT_EQ(paint.At("E-5"), (Point{-4165, -156}));
    EXPECT_EQ(paint.surface.CountText("E-4"), 0);
    EXPECT_EQ(paint.At("E+7"), (Point{5831, -156}));
    EXPECT_TRUE(paint.surface.HasLine({0, 0}, {0, -156}));
    EXPECT_TRUE(paint.surface.HasLine({250, 0}, {250, -78})); // trunc(log10(2) × 833)
    EXPECT_EQ(paint.At(" Energy in eV "), (Point{833 - 875, -468}));

    const RecordedCall* title = paint.surface.FindText(" Cross Section in barns ");
    ASSERT_NE(title, nullptr);
    // x = xL − 2 ticks − 1.25 × width(" E+00 ") lies left of the view: held at its edge.
    EXPECT_EQ(title->points[0],
              (Point{std::max(paint.surface.DPtoLP(Point{0, 0}).x, -5206), 2437}));
    EXPECT_EQ(title->font.lfEscapement, -900);
    EXPECT_EQ(title->font.lfWeight, 600);
    EXPECT_EQ(title->font.lfFaceName, "Times New Roman");
    EXPECT_EQ(title->bkColor, 0x00E0E0E0u);
    EXPECT_EQ(paint.surface.CountText(" Eta "), 0);
}

TEST(LogLogPlot, TheEnergyAxisInTheUnitOfAUserRangeWhenAsked) {
    // The same 1e-5 .. 1e7 eV axis labelled in keV and MeV: the same places, other names.
    const struct {
        int nPower;
        const char* szTitle;
        const char* szFirst;
        const char* szLast;
    } cases[] = {
        {0, " Energy in eV ", "E-5", "E+7"},
        {3, " Energy in keV ", "E-8", "E+4"},
        {6, " Energy in MeV ", "E-11", "E+1"},
    };
    for (const auto& c : cases) {
        Paint paint;
        paint.view.m_nEnergyAxisPower = c.nPower;
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
        paint.Draw(1);
        EXPECT_EQ(paint.At(c.szFirst), (Point{-4165, -156})) << c.nPower;
        EXPECT_EQ(paint.At(c.szLast), (Point{5831, -156})) << c.nPower;
        EXPECT_EQ(paint.surface.CountText(c.szTitle), 1) << c.nPower;
    }
    // A linear energy axis names its eV points in the unit too.
    ViewState view;
    view.m_bLinearEnergy = true;
    view.m_nEnergyAxisPower = 3;
    EXPECT_EQ(EnergyAxisLabel(view, 250), "0.25");
    EXPECT_EQ(EnergyAxisLabel(view, 20000), "20");
    view.m_nEnergyAxisPower = 0;
    EXPECT_EQ(EnergyAxisLabel(view, 250), "250");
}

TEST(LogLogPlot, DecadeRules) {
    struct Case {
        const char* name;
        float low, high;
        const char* lowest;
        const char* belowLowest;
        const char* highest;
        const char* aboveHighest;
    } cases[] = {
        {"maximum exactly 10 gets a spare decade", 2, 10, "E+0  ", "E-1  ", "E+2  ", "E+3  "},
        {"minimum exactly 0.01 gets a spare decade", 0.01f, 0.5f, "E-3  ", "E-4  ", "E+0  ",
         "E+1  "},
        {"maximum 0.5", 0.02f, 0.5f, "E-2  ", "E-3  ", "E+0  ", "E+1  "},
    };
    for (const Case& c : cases) {
        Paint paint;
        std::vector<float> values(12, c.low);
        values[5] = c.high;
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), values, 4, 4);
        paint.Draw(1);
        EXPECT_EQ(paint.surface.CountText(c.lowest), 1) << c.name;
        EXPECT_EQ(paint.surface.CountText(c.belowLowest), 0) << c.name;
        EXPECT_EQ(paint.surface.CountText(c.highest), 1) << c.name;
        EXPECT_EQ(paint.surface.CountText(c.aboveHighest), 0) << c.name;
    }
}

TEST(LogLogPlot, EnergyLabelThinning) {
    struct Case {
        int top, bottom;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {7, 0, {"E+0", "E+2", "E+4", "E+6", "E+7"}, {"E+1", "E+3", "E+5"}},
        {4, 0, {"E+0", "E+1", "E+2", "E+3", "E+4"}, {}},
    };
    for (const Case& c : cases) {
        Paint paint;
        const int groups = c.top - c.bottom;
        SetGraph(paint.set, 0, kTotal, DecadeBounds(c.top, c.bottom),
                 std::vector<float>(static_cast<size_t>(groups), 3), 1, 1);
        paint.Draw(1);
        ASSERT_EQ(paint.view.m_nAxisMax - paint.view.m_nAxisMin, groups);
        for (const char* text : c.shown)
            EXPECT_EQ(paint.surface.CountText(text), 1) << text;
        for (const char* text : c.hidden)
            EXPECT_EQ(paint.surface.CountText(text), 0) << text;
    }
}

TEST(LogLogPlot, StepsRisersAndASkippedGroupBridged) {
    Paint paint;
    std::vector<float> values = TwoToTen();
    values[2] = -1; // not drawable on a log axis: skipped, and bridged by a straight line
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), values, 4, 4);
    paint.Draw(1);
    const LogPen pen = paint.set.m_graphs[0].logPen;
    // Group 0 at 10 barn from E+7 to E+6; riser to group 1 at 2 barn.
    EXPECT_TRUE(paint.surface.HasLine({5831, 5000}, {4998, 5000}));
    EXPECT_TRUE(paint.surface.HasLine({4998, 5000}, {4998, 1505}));
    EXPECT_TRUE(paint.surface.HasLine({4998, 1505}, {4165, 1505}));
    // Group 2 is skipped: from the end of group 1 straight to the start of group 3.
    EXPECT_TRUE(paint.surface.HasLine({4165, 1505}, {3332, 5000}));
    for (const RecordedCall& line : paint.surface.Lines()) {
        if (line.points[0] == (Point{4165, 1505})) {
            EXPECT_EQ(line.pen.color, pen.color);
        }
    }
    // The last group's lower boundary (1e-5 in single precision) is clipped to the axis start.
    EXPECT_TRUE(paint.surface.HasLine({-3332, 3890}, {-4165, 3890}));
    EXPECT_EQ(paint.surface.CountText("@"), 0);
}

TEST(LogLogPlot, NegativeFirstGroupIsFlaggedPerSlot) {
    Paint paint;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
    std::vector<float> values = TwoToTen();
    values[0] = -3;
    SetGraph(paint.set, 1, kTotal, DecadeBounds(7, -5), values, 4, 4);
    paint.Draw(2);
    const RecordedCall* marker = paint.surface.FindText("@");
    ASSERT_NE(marker, nullptr);
    // log10(min 2 + 0.2 × slot 1) × 5000 = 1712.
    EXPECT_EQ(marker->points[0], (Point{5831, 1712}));
    EXPECT_EQ(marker->textColor, paint.set.m_graphs[1].logPen.color);
    EXPECT_EQ(paint.surface.GetTextColor(), 0u);
}

TEST(LogLogPlot, OnlyNubarGraphs) {
    Paint paint;
    std::vector<float> values(12, 2.4f);
    values[1] = 2.6f;
    SetGraph(paint.set, 0, kNubar, DecadeBounds(7, -5), values, 4, 4);
    paint.Draw(1);
    EXPECT_EQ(paint.surface.CountText(" Cross Section in barns "), 0);
    EXPECT_FALSE(paint.surface.HasLine({-4165, 0}, {-4165, 10000}));
    const RecordedCall* title = paint.surface.FindText(" Nubar ");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.lfEscapement, -900);
    // Range 2.25 .. 2.75 on decades 0 to 1: step 0.25, labels with two decimals.
    EXPECT_EQ(paint.surface.CountText("2.25"), 1);
    EXPECT_EQ(paint.surface.CountText("2.50"), 1);
    EXPECT_EQ(paint.surface.CountText("2.75"), 1);
    EXPECT_TRUE(paint.surface.HasLine({5831, 0}, {5831, 10000})); // right axis
    // 2.25 at the bottom: label centred on its tick (half a text height above).
    EXPECT_EQ(paint.At("2.25"), (Point{5831 + 3 * 52, 125}));
    // No dashed Eta line without an Eta graph.
    for (const RecordedCall& line : paint.surface.Lines())
        EXPECT_NE(line.pen.color, 0x00404040u);
}

TEST(LogLogPlot, EtaAndNubarTogether) {
    Paint paint;
    std::vector<float> eta(12, 1.2f);
    eta[4] = 2.3f;
    std::vector<float> nubar(12, 2.4f);
    nubar[4] = 2.9f;
    SetGraph(paint.set, 0, kEta, DecadeBounds(7, -5), eta, 4, 4);
    SetGraph(paint.set, 1, kNubar, DecadeBounds(7, -5), nubar, 4, 4);
    paint.Draw(2);
    EXPECT_NE(paint.surface.FindText("Nubar or Eta "), nullptr);
    // Union: Eta 1.0 .. 2.5 and Nubar 2.25 .. 3.0 give 1.0 .. 3.0, step 0.5.
    EXPECT_EQ(paint.surface.CountText("1.0"), 1);
    EXPECT_EQ(paint.surface.CountText("3.0"), 1);
    EXPECT_EQ(paint.surface.CountText("3.5"), 0);
    // Nu-fission values 1.2 .. 2.9 give decades 0 to 1; slope 1 / 2, offset 1 − 1.5: Eta = 2
    // sits at 0.5 decades = 5000. Dashes of 5 device pixels (52 logical) from the axis start.
    std::vector<RecordedCall> dashes;
    for (const RecordedCall& line : paint.surface.Lines())
        if (line.pen.color == 0x00404040u)
            dashes.push_back(line);
    ASSERT_GT(dashes.size(), 50u);
    EXPECT_EQ(dashes[0].points[0], (Point{-4165, 5000}));
    EXPECT_EQ(dashes[0].points[1].y, 5000);
    EXPECT_NEAR(dashes[0].points[1].x - dashes[0].points[0].x, 52, 1);
    EXPECT_NEAR(dashes[1].points[0].x - dashes[0].points[0].x, 104, 1);
    EXPECT_LT(dashes.back().points[0].x, 5831);
    EXPECT_EQ(dashes[0].pen.width, 10); // one device pixel
}

TEST(LogLogPlot, EtaTitleStaysInsideAShortAxisAndClearOfItsLabels) {
    // Eta 1.0 .. 1.1 gives the axis 1.00 .. 1.25: one step of 0.25, so the title's usual place
    // (two steps above the bottom) lies above the plot. In both plots the title runs up from
    // its start and ends inside the frame, right of the widest label.
    for (const bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "log-log");
        Paint paint;
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
        std::vector<float> eta(12, 1.0f);
        eta[3] = 1.1f;
        SetGraph(paint.set, 1, kEta, DecadeBounds(7, -5), eta, 4, 4);
        paint.view.m_bLinear = linear;
        paint.Draw(2);
        const RecordedCall* title = paint.surface.FindText(" Eta ");
        ASSERT_NE(title, nullptr);
        const Mapping& m = paint.surface.GetMapping();
        const int titleLength =
            m.LogicalToDeviceSize({paint.surface.GetTextExtent(" Eta ").cx, 0}).cx;
        const Point start = m.LogicalToDevice(title->points[0]);
        // The frame: 1200 x 800 client, viewport (80, 750) to (1040, 110).
        EXPECT_LE(start.y, 750);
        EXPECT_GE(start.y - titleLength, 110);
        int labelsEnd = 0;
        for (const char* label : {"1.00", "1.25"}) {
            const RecordedCall* call = paint.surface.FindText(label);
            ASSERT_NE(call, nullptr) << label;
            labelsEnd =
                std::max(labelsEnd, call->points[0].x + paint.surface.GetTextExtent(label).cx);
        }
        EXPECT_EQ(paint.surface.CountText("1.50"), 0);
        EXPECT_GT(title->points[0].x, labelsEnd);
    }
}

TEST(LogLogPlot, PrinterVariant) {
    Paint paint(RecordingSurface(4961, 7016, true, 600, 297)); // A4
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
    paint.Draw(1);
    const RecordedCall& background = paint.surface.Calls()[0];
    EXPECT_EQ(background.points[0], (Point{300, 300}));
    EXPECT_EQ(background.points[1], (Point{4200, 4800}));
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.viewportExt, (Size{3000, 3600})); // 5 x 6 inches
    EXPECT_EQ(m.viewportOrg, (Point{900, 4800})); // 1.5 inches; (297 / 25 − 3) inches
    // Ticks: trunc(9996 × 5 / 3000) × 4 = 64, trunc(10000 × 5 / 3600) × 5 = 65.
    EXPECT_TRUE(paint.surface.HasLine({0, 0}, {0, -130}));
    EXPECT_TRUE(paint.surface.HasLine({-4165, 10000}, {-4165 - 128, 10000}));
    // Pens 3 printer pixels wide: 3 × 9996 / 3000 = 10.
    EXPECT_EQ(paint.set.m_graphs[0].logPen.width, 10);
}

TEST(LogLogPlot, SymbolsEveryStepStaggeredBySlotAndStepBelowOneIsOne) {
    for (int step : {5, 0, -3}) {
        Paint paint;
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
        SetGraph(paint.set, 1, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
        paint.set.m_graphs[0].bSymbols = true;
        paint.set.m_graphs[1].bSymbols = true;
        paint.view.m_nSymbolStep = step;
        paint.Draw(2);
        int discs = 0, squares = 0;
        for (const RecordedCall& call : paint.surface.Calls()) {
            discs += call.kind == RecordedCall::kEllipse;
            squares += call.kind == RecordedCall::kRectangle && !call.brush.bNull &&
                       call.brush.color == paint.set.m_graphs[1].logPen.color;
        }
        if (step == 5) {
            EXPECT_EQ(discs, 3);   // groups 0, 5, 10
            EXPECT_EQ(squares, 3); // groups 0, 4, 9
        } else {
            EXPECT_EQ(discs, 12) << step;
            EXPECT_EQ(squares, 12) << step;
        }
    }
}

TEST(LogLogPlot, ZeroMinimumHandsOverToTheLinearPlotAndStaysThere) {
    Paint paint;
    std::vector<float> values = TwoToTen();
    values[3] = 0;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), values, 4, 4);
    paint.Draw(1);
    EXPECT_TRUE(paint.view.m_bLinear);
    EXPECT_NE(paint.surface.FindText("0 "), nullptr); // the linear plot's zero label
    EXPECT_EQ(paint.surface.CountText("E+0  "), 0);
}

TEST(LogLogPlot, ZeroMinimumAboveTheLinearLimitDrawsLinearWithoutLatching) {
    Paint paint;
    std::vector<float> values = TwoToTen();
    values[3] = 0;
    values[0] = 25000;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), values, 4, 4);
    paint.Draw(1);
    EXPECT_FALSE(paint.view.m_bLinear);
    EXPECT_NE(paint.surface.FindText("0 "), nullptr);
}

TEST(LogLogPlot, NoGroupInTheWindowHandsOverToTheLinearPlot) {
    Paint paint;
    SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
    paint.view.m_nEnergyRange = 6; // 200 MeV to 3 GeV: above the top boundary
    paint.view.m_fEnergyMin = 2e8f;
    paint.view.m_fEnergyMax = 3e9f;
    paint.Draw(1);
    EXPECT_TRUE(paint.view.m_bLinear);
    EXPECT_EQ(paint.view.m_nAxisMin, 8);
    EXPECT_EQ(paint.view.m_nAxisMax, 10);
    EXPECT_NE(paint.surface.FindText(" Energy in eV "), nullptr);
}

} // namespace
} // namespace qelvar

namespace qelvar {
namespace {

// A user range of 1 eV far up the energy axis: on the linear energy axis (scale 10000 per eV)
// x is measured from the axis start, so eV bounds times the scale never overflow an int. The
// demo library's boundary at 302.5 keV is inside the second range and draws its step there.
TEST(LogLogPlot, NarrowHighUserRangeIsMeasuredFromTheAxisStart) {
    struct Case {
        float lo, hi;
    };
    for (const Case c : {Case{300000, 300001}, Case{302500, 302501}}) {
        SCOPED_TRACE(c.lo);
        GraphSet set;
        RecordingMessages messages;
        GraphRecord& graph = set.m_graphs[0];
        graph.szLibPath = QELVAR_DEMO_DIR "/demo.lib";
        graph.nReaction = kTotal;
        ASSERT_EQ(ReadGraphFile(graph.szLibPath, graph, RitRecord{}, 92235, -1, messages),
                  ReadStatus::kLoaded);
        ViewState view;
        view.m_nGraphs = 1;
        view.m_bLegend = true;
        view.m_nEnergyRange = 6;
        view.m_fEnergyMin = c.lo;
        view.m_fEnergyMax = c.hi;
        RecordingSurface surface;
        OnDraw(surface, set, view, 1, messages);
        ASSERT_TRUE(view.m_bLinearEnergy);
        EXPECT_EQ(surface.GetMapping().windowOrg.x, 0);
        EXPECT_EQ(surface.GetMapping().windowExt.cx, 10000);
        const std::string first = std::to_string(static_cast<int>(c.lo));
        const std::string last = std::to_string(static_cast<int>(c.hi));
        ASSERT_NE(surface.FindText(first), nullptr);
        ASSERT_NE(surface.FindText(last), nullptr);
        EXPECT_EQ(surface.FindText(first)->points[0].x, 0);
        EXPECT_EQ(surface.FindText(last)->points[0].x, 10000);
        // Ticks and titles reach a little left and right of the axis, nothing further.
        for (const RecordedCall& call : surface.Calls())
            for (const Point& p : call.points)
                EXPECT_TRUE(p.x >= -2000 && p.x <= 12000) << p.x;
    }
}

// A client area of a few pixels makes a tick tens of thousands of logical units; a legend
// moved far by the arrow keys then multiplies those by its offsets. The sums stay defined and
// every point within the coordinate limit, in both plots.
TEST(LogLogPlot, TinyClientAreaWithAFarMovedLegend) {
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "log-log");
        Paint paint(RecordingSurface(2, 3));
        SetGraph(paint.set, 0, kTotal, DecadeBounds(7, -5), TwoToTen(), 4, 4);
        paint.set.m_graphs[0].bSymbols = true;
        paint.view.m_bLegend = true;
        paint.view.m_bLinear = linear;
        paint.view.m_nLegendX = 1 + 5 * 30000;
        paint.view.m_nLegendY = -5 * 30000;
        paint.Draw(1);
        ASSERT_NE(paint.surface.FindText("E+7"), nullptr);
        for (const RecordedCall& call : paint.surface.Calls())
            for (const Point& p : call.points)
                ASSERT_TRUE(std::abs(p.x) <= kCoordLimit && std::abs(p.y) <= kCoordLimit);
    }
}

} // namespace
} // namespace qelvar
