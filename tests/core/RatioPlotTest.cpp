// The ratio plot, asserted on the logical coordinates and texts it draws.
//
// Screen 1200 x 800 at 96 dpi: viewport extent (960, 640), origin (80, 750). Twelve decade
// groups 1e7 .. 1e-5 eV give the energy axis E-5 to E+7 (nScaleX 833, xL = -4165), and every
// percentage axis below has a window height of 10000, so ticks are 52 x 78 and the recording
// surface's 12-point font is 250 high with characters 125 wide.

#include "core/view/RatioPlot.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotPaint.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

constexpr int kXL = -4165;
constexpr int kXR = 5831;
constexpr int kTickX = 52;
constexpr int kTickY = 78;

// x of the upper and the lower boundary of decade group j.
int XHi(int j) {
    return (7 - j) * 833;
}
int XLo(int j) {
    return j == 11 ? kXL : (6 - j) * 833;
}

struct Paint {
    GraphSet set;
    ViewState view;
    RecordingSurface surface;
    RecordingMessages messages;
    void Draw(int graphs, int reference = 0) {
        view.m_nGraphs = graphs;
        view.m_nReference = reference;
        view.m_bRatio = true;
        OnDraw(surface, set, view, 1, messages);
    }
    Point At(const std::string& text) const {
        const RecordedCall* call = surface.FindText(text);
        EXPECT_NE(call, nullptr) << "no text \"" << text << "\"";
        return call ? call->points[0] : Point{-99999, -99999};
    }
    // Lines drawn with the pen of this colour.
    std::vector<RecordedCall> LinesOf(ColorRef color) const {
        std::vector<RecordedCall> lines;
        for (const RecordedCall& call : surface.Lines())
            if (call.pen.color == color)
                lines.push_back(call);
        return lines;
    }
};

void Twelve(GraphSet& set, int slot, int reaction, std::vector<float> values) {
    values.resize(12, values.empty() ? 1.0f : values.back());
    SetGraph(set, slot, reaction, DecadeBounds(7, -5), values, 4, 4);
}

TEST(RatioAxis, BottomTopAndTickStepRules) {
    struct Bottom {
        float lo;
        int b;
    } bottoms[] = {{0, 0},
                   {3, 0},
                   {-0.5f, -1},
                   {-1, -1},
                   {-1.5f, -2},
                   {-3, -5},
                   {-5, -5},
                   {-7, -10},
                   {-10, -10},
                   {-10.5f, -20},
                   {-23.4f, -36},
                   {-100, -118},
                   {-1e30f, -kCoordLimit - 4}};
    for (const Bottom& c : bottoms)
        EXPECT_EQ(RatioAxisBottom(c.lo), c.b) << c.lo;
    struct Top {
        float hi;
        int t;
    } tops[] = {
        {0.0005f, 0}, {0.0009f, 0}, {0.5f, 1},     {1, 1},        {2, 2},
        {4, 5},       {12, 20},     {100, 100},    {100.5f, 120}, {150, 160},
        {480, 500},   {600, 600},   {600.6f, 700}, {9900, 9900},  {1e30f, kCoordLimit - 64}};
    for (const Top& c : tops)
        EXPECT_EQ(RatioAxisTop(c.hi), c.t) << c.hi;
    struct Step {
        int range;
        int step;
    } steps[] = {{1, 1},      {9, 1},      {10, 2},      {25, 5},      {49, 5},
                 {50, 10},    {100, 20},   {200, 50},    {500, 100},   {1000, 200},
                 {2000, 500}, {4999, 500}, {5000, 1000}, {9900, 1000}, {1 << 27, 10000000}};
    for (const Step& c : steps)
        EXPECT_EQ(RatioTickStep(c.range), c.step) << c.range;
}

TEST(RatioAxis, SpanLimitAndDegenerateRanges) {
    RatioAxis axis;
    EXPECT_TRUE(ComputeRatioAxis(-100, 9800, 2, axis)); // exactly 9900
    EXPECT_FALSE(ComputeRatioAxis(0, 9900.5f, 2, axis));
    EXPECT_FALSE(ComputeRatioAxis(0, INFINITY, 2, axis));
    EXPECT_FALSE(ComputeRatioAxis(INFINITY, INFINITY, 1, axis)); // a span that is not a number
    ASSERT_TRUE(ComputeRatioAxis(0, 0, 3, axis));                // one value: 0 to 1
    EXPECT_EQ(axis.nBottom, 0);
    EXPECT_EQ(axis.nTop, 1);
    EXPECT_EQ(axis.nStep, 1);
    EXPECT_EQ(axis.nScaleY, 10000);
    // 0 to 0.0005 would give B = T = 0: the axis is held at one percent.
    ASSERT_TRUE(ComputeRatioAxis(0, 0.0005f, 2, axis));
    EXPECT_EQ(axis.nTop, 1);
    // No group in the window.
    ASSERT_TRUE(ComputeRatioAxis(1e38f, 1e-38f, 0, axis));
    EXPECT_TRUE(axis.bEmpty);
}

TEST(RatioPlot, OwnReferenceIsAFlatLineOnTheEnergyAxis) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {3, 5, 8, 2, 9, 4, 7});
    paint.set.m_graphs[0].logPen.color = Rgb(200, 0, 0);
    paint.Draw(1);
    EXPECT_TRUE(paint.view.m_bRatioDrawn);
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.windowExt, (Size{9996, -10000}));
    EXPECT_EQ(m.windowOrg, (Point{kXL, 0}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, 0}, {kXR, 0}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, 0}, {kXL, 10000}));
    // B = 0, T = 1, O = 1: ticks and labels at 0 and 1 only, four minor ticks between.
    EXPECT_EQ(paint.At("0   "), (Point{kXL - 3 * kTickX - 500, 125}));
    EXPECT_EQ(paint.At("1   "), (Point{kXL - 3 * kTickX - 500, 10125}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, 2000}, {kXL - 2 * kTickX, 2000}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, 8000}, {kXL - 2 * kTickX, 8000}));
    const std::vector<RecordedCall> lines = paint.LinesOf(Rgb(200, 0, 0));
    ASSERT_EQ(lines.size(), 23u); // 12 steps and 11 risers
    for (const RecordedCall& line : lines) {
        EXPECT_EQ(line.points[0].y, 0);
        EXPECT_EQ(line.points[1].y, 0);
    }
    EXPECT_EQ(lines.front().points[0], (Point{XHi(0), 0}));
    EXPECT_EQ(lines.back().points[1], (Point{kXL, 0}));
    EXPECT_TRUE(paint.messages.m_entries.empty());
}

TEST(RatioPlot, MinusThreeToTwelvePercent) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {25});
    Twelve(paint.set, 1, kAbsorption, {24.25f, 25, 26, 28, 25});
    paint.set.m_graphs[1].logPen.color = Rgb(0, 0, 200);
    paint.Draw(2);
    // B = -5, T = 20, R = 25, nScaleY = 400, O = 5.
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.windowExt, (Size{9996, -10000}));
    EXPECT_EQ(m.windowOrg, (Point{kXL, -2000}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, -2000}, {kXR, -2000}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, -2000}, {kXL, 8000}));
    const int labelX = kXL - 3 * kTickX;
    for (int p : {-5, 0, 5, 10, 15, 20}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(paint.surface.HasLine({kXL, p * 400}, {labelX, p * 400}));
        for (int w = 1; w <= 4 && p < 20; ++w)
            EXPECT_TRUE(paint.surface.HasLine({kXL, (p + w) * 400}, {kXL - 104, (p + w) * 400}));
    }
    EXPECT_EQ(paint.At("-5  "), (Point{labelX - 500, -2000 + 125}));
    EXPECT_EQ(paint.At("20  "), (Point{labelX - 500, 8000 + 125}));
    EXPECT_EQ(paint.surface.CountText("0   "), 2); // drawn by both passes
    EXPECT_EQ(paint.surface.CountText("25  "), 0);
    EXPECT_EQ(paint.surface.CountText("-10 "), 0);
    EXPECT_FALSE(paint.surface.HasLine({kXL, -2080}, {kXL - 104, -2080})); // none below B
    EXPECT_FALSE(paint.surface.HasLine({kXL, 8080}, {kXL - 104, 8080}));   // none above T
    // U = 5 < 6: the title starts at B.
    const RecordedCall* title = paint.surface.FindText(" ((Sigma/Ref.Sigma)-1) x 100 ");
    ASSERT_NE(title, nullptr);
    // 15 ticks left of the axis, or further left, clear of the labels, but inside the view.
    EXPECT_LE(title->points[0].x, kXL - 15 * kTickX);
    EXPECT_GE(title->points[0].x, paint.surface.DPtoLP(Point{0, 0}).x);
    EXPECT_EQ(title->points[0].y, -2000);
    EXPECT_EQ(title->font.lfEscapement, -900);
    // The energy axis along B, its title 7 ticks below it or lower, clear below the labels,
    // and inside the view.
    EXPECT_TRUE(paint.surface.HasLine({0, -2000}, {0, -2000 - 2 * kTickY}));
    EXPECT_EQ(paint.At("E-5"), (Point{kXL, -2000 - 2 * kTickY}));
    const int height = paint.surface.GetTextExtent(" Energy in eV ").cy;
    const Point energy = paint.At(" Energy in eV ");
    EXPECT_EQ(energy.x, 833 - 875);
    EXPECT_LT(energy.y, -2000 - 2 * kTickY);
    EXPECT_GE(energy.y - height, paint.surface.DPtoLP(Point{0, 800}).y);
    // The steps of graph 2: -3 %, 0 %, 4 %, 12 %, then 0 %.
    EXPECT_TRUE(paint.surface.HasLine({XHi(0), -1200}, {XLo(0), -1200}));
    EXPECT_TRUE(paint.surface.HasLine({XLo(0), -1200}, {XHi(1), 0}));
    EXPECT_TRUE(paint.surface.HasLine({XHi(2), 1600}, {XLo(2), 1600}));
    EXPECT_TRUE(paint.surface.HasLine({XHi(3), 4800}, {XLo(3), 4800}));
    EXPECT_FALSE(paint.view.m_bAnyNubar);
}

TEST(RatioPlot, PrintedPageUsesThePrinterViewportAndTicks) {
    Paint paint;
    paint.surface = RecordingSurface(794, 1123, true, 96, 297); // A4
    Twelve(paint.set, 0, kAbsorption, {25});
    Twelve(paint.set, 1, kAbsorption, {24.25f, 25, 26, 28, 25});
    paint.Draw(2);
    const Mapping& m = paint.surface.GetMapping();
    EXPECT_EQ(m.viewportExt, (Size{480, 576}));
    EXPECT_EQ(m.viewportOrg, (Point{144, 768}));
    EXPECT_EQ(m.windowOrg, (Point{kXL, -2000}));
    // 5 device pixels: 104 x 86 logical units, times 4 and 5 on paper.
    EXPECT_EQ(paint.At("E-5"), (Point{kXL, -2000 - 2 * 430}));
    EXPECT_TRUE(paint.surface.HasLine({kXL, 0}, {kXL - 3 * 416, 0}));
    EXPECT_EQ(paint.set.m_graphs[0].logPen.width, 62); // 3 device pixels: 3 x 9996 / 480
}

TEST(RatioPlot, TitleFollowsTheKindOfData) {
    struct Case {
        int reaction;
        const char* title;
        bool bAnyNubar;
    } cases[] = {{kEta, " ((Eta/Ref.Eta)-1) x 100 ", false},
                 {kNubar, " ((Nubar/Ref.Nubar)-1) x 100 ", true},
                 {kFission, " ((Sigma/Ref.Sigma)-1) x 100 ", false}};
    for (const Case& c : cases) {
        Paint paint;
        Twelve(paint.set, 0, c.reaction, {2.5f});
        Twelve(paint.set, 1, c.reaction, {2.4f, 2.6f, 2.5f});
        paint.Draw(2);
        EXPECT_EQ(paint.surface.CountText(c.title), 1) << c.title;
        EXPECT_EQ(paint.view.m_bAnyNubar, c.bAnyNubar) << c.title;
    }
}

TEST(RatioPlot, ZeroRuleAndBothZeroLeaveGaps) {
    Paint paint;
    // Reference without fission in groups 1 and 3; the graph has none in group 3 either.
    Twelve(paint.set, 0, kFission, {2, 0, 2, 0, 2});
    Twelve(paint.set, 1, kFission, {3, 1, 2, 0, 1, 2});
    paint.set.m_graphs[1].logPen.color = Rgb(0, 0, 200);
    paint.Draw(2);
    // Percentages 50, (left out), 0, (left out: both 0, no deviation), -50, 0 ...:
    // B = -68 (lo -50), T = 50, R = 118, nScaleY = 84.
    EXPECT_EQ(paint.surface.GetMapping().windowOrg, (Point{kXL, -68 * 84}));
    EXPECT_TRUE(paint.surface.HasLine({XHi(0), 50 * 84}, {XLo(0), 50 * 84}));
    // Groups 1 and 3 are left out: the line jumps diagonally across each.
    EXPECT_TRUE(paint.surface.HasLine({XLo(0), 50 * 84}, {XHi(2), 0}));
    EXPECT_TRUE(paint.surface.HasLine({XLo(2), 0}, {XHi(4), -50 * 84}));
    for (const Point& end : {Point{XHi(3), -100 * 84}, Point{XLo(3), -100 * 84}})
        for (const RecordedCall& line : paint.surface.Lines())
            EXPECT_NE(line.points[1], end);
    EXPECT_EQ(paint.LinesOf(Rgb(0, 0, 200)).size(), 19u); // 10 steps, 9 joins
}

TEST(RatioPlot, BothZeroInCrossSectionsIsLeftOut) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {2, 0, 2});
    Twelve(paint.set, 1, kAbsorption, {3, 0, 2});
    paint.set.m_graphs[1].logPen.color = Rgb(0, 0, 200);
    paint.Draw(2);
    // 50 %, (no percentage), 0 %: no -100 in the range, so B = 0, T = 50, nScaleY = 200.
    EXPECT_EQ(paint.surface.GetMapping().windowOrg, (Point{kXL, 0}));
    EXPECT_TRUE(paint.surface.HasLine({XLo(0), 10000}, {XHi(2), 0}));
    EXPECT_EQ(paint.LinesOf(Rgb(0, 0, 200)).size(), 21u);
}

TEST(RatioPlot, SpanOfExactly9900IsDrawnAndAboveItWarns) {
    Paint drawn;
    Twelve(drawn.set, 0, kAbsorption, {200});
    Twelve(drawn.set, 1, kAbsorption, {200, 20000, 200});
    drawn.Draw(2);
    EXPECT_TRUE(drawn.view.m_bRatio);
    EXPECT_TRUE(drawn.messages.m_entries.empty());
    EXPECT_EQ(drawn.surface.GetMapping().windowExt, (Size{9996, -9900}));
    EXPECT_EQ(drawn.surface.CountText("9000"), 1);

    Paint warned;
    Twelve(warned.set, 0, kAbsorption, {200});
    Twelve(warned.set, 1, kAbsorption, {200, 20001, 200});
    warned.Draw(2);
    ASSERT_EQ(warned.messages.m_entries.size(), 2u);
    EXPECT_EQ(warned.messages.m_entries[0].text,
              " Ratio gives very high percentage: 9.900500e+03 ");
    EXPECT_EQ(warned.messages.m_entries[0].caption, " Ratio plot Warning ");
    EXPECT_EQ(warned.messages.m_entries[0].buttons, MessageButtons::kOk);
    EXPECT_EQ(warned.messages.m_entries[1].text,
              " Change the Denominator or switch off the Ratio Option");
    EXPECT_EQ(warned.messages.m_entries[1].caption, kAppTitle);
    EXPECT_FALSE(warned.view.m_bRatio);
    EXPECT_FALSE(warned.view.m_bRatioDrawn);
    // The same paint goes on with the log-log plot, whatever the linear mode says.
    EXPECT_EQ(warned.surface.CountText(" ((Sigma/Ref.Sigma)-1) x 100 "), 0);
    EXPECT_NE(warned.surface.FindText("E+2  "), nullptr);
}

TEST(RatioPlot, ZeroReferenceInACrossSectionWarns) {
    Paint paint;
    paint.view.m_bLinear = true;
    Twelve(paint.set, 0, kTotal, {2, 0, 2});
    Twelve(paint.set, 1, kTotal, {2, 1, 2});
    paint.Draw(2);
    ASSERT_EQ(paint.messages.m_entries.size(), 2u);
    EXPECT_EQ(paint.messages.m_entries[0].text, " Ratio gives very high percentage: inf ");
    EXPECT_FALSE(paint.view.m_bRatio);
    EXPECT_NE(paint.surface.FindText(" Energy in eV "), nullptr); // the ordinary plot
}

TEST(RatioPlot, NoGroupInTheWindowSaysSo) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {3, 5, 8});
    paint.view.m_nEnergyRange = 6; // 200 MeV to 3 GeV: above the top boundary
    paint.view.m_fEnergyMin = 2e8f;
    paint.view.m_fEnergyMax = 3e9f;
    paint.Draw(1);
    EXPECT_TRUE(paint.view.m_bRatioDrawn);
    EXPECT_NE(paint.surface.FindText(" No group of the graphs lies in the energy range "), nullptr);
    EXPECT_EQ(paint.surface.Lines().size(), 0u);
    EXPECT_EQ(paint.surface.CountText(" ((Sigma/Ref.Sigma)-1) x 100 "), 0);
}

TEST(RatioPlot, NoGraphDrawsOnlyTheBackground) {
    Paint paint;
    paint.Draw(0);
    EXPECT_EQ(paint.surface.Calls().size(), 1u);
    EXPECT_TRUE(paint.view.m_bRatioDrawn);
}

TEST(RatioPlot, NeverReadsPastTheReferenceOrThroughAnAbsentArray) {
    // A reference with six groups only, and one without an absorption array: the graph's
    // groups beyond what the reference holds are left out.
    Paint shorter;
    SetGraph(shorter.set, 0, kAbsorption, DecadeBounds(7, 1), {2, 2, 2, 2, 2, 2}, 2, 2);
    Twelve(shorter.set, 1, kAbsorption, {3});
    shorter.set.m_graphs[1].logPen.color = Rgb(0, 0, 200);
    shorter.Draw(2);
    EXPECT_EQ(shorter.LinesOf(Rgb(0, 0, 200)).size(), 11u); // six steps, five risers

    Paint absent;
    Twelve(absent.set, 0, kAbsorption, {2});
    absent.set.m_graphs[0].pAbsorption.clear();
    Twelve(absent.set, 1, kAbsorption, {3});
    absent.Draw(2);
    EXPECT_NE(absent.surface.FindText(" No group of the graphs lies in the energy range "),
              nullptr);

    // A reference slot outside the graphs in use, and a reaction type outside 0..8.
    Paint outside;
    Twelve(outside.set, 0, 42, {2});
    outside.Draw(1, 9);
    EXPECT_NE(outside.surface.FindText(" No group of the graphs lies in the energy range "),
              nullptr);
}

TEST(RatioPlot, ExtremePercentagesWithASmallSpanKeepTheAxisBounded) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {1e30f});
    Twelve(paint.set, 1, kAbsorption, {1});
    paint.Draw(1, 1); // only graph 0 in use, graph 1 as reference: 1e32 % everywhere
    EXPECT_TRUE(paint.view.m_bRatioDrawn);
    EXPECT_LT(paint.surface.Calls().size(), 2000u);
    for (const RecordedCall& call : paint.surface.Calls())
        for (const Point& p : call.points) {
            ASSERT_LE(std::abs(p.x), 2 * kCoordLimit);
            ASSERT_LE(std::abs(p.y), 2 * kCoordLimit);
        }
}

// Values a damaged library may hold, against themselves and against a sound reference: the
// paint ends (drawn, or warned and handed back), and every point stays near the limit.
TEST(RatioPlot, DamagedValuesNeitherHangNorOverflow) {
    const float nan = std::nanf("");
    const std::vector<std::vector<float>> damaged = {
        {nan, INFINITY, -INFINITY, 3.4e38f}, {-5, -1e30f, 0, 1e-38f}, {3.4e38f, 1e-38f, 2, 3}};
    for (const auto& values : damaged) {
        for (int reference : {0, 1}) {
            for (int reaction : {kAbsorption, kEta, kFission}) {
                SCOPED_TRACE(testing::Message()
                             << values[0] << " ref " << reference << " " << reaction);
                Paint paint;
                Twelve(paint.set, 0, reaction, values);
                Twelve(paint.set, 1, reaction, {1, 2, 3, 4});
                paint.set.m_graphs[0].bSymbols = true;
                paint.view.m_bLegend = true;
                paint.Draw(2, reference);
                EXPECT_LT(paint.surface.Calls().size(), 20000u);
                for (const RecordedCall& call : paint.surface.Calls())
                    for (const Point& p : call.points) {
                        ASSERT_LE(std::abs(p.x), 2 * kCoordLimit);
                        ASSERT_LE(std::abs(p.y), 2 * kCoordLimit);
                    }
            }
        }
    }
}

TEST(RatioPlot, SymbolsAndLegend) {
    Paint paint;
    Twelve(paint.set, 0, kAbsorption, {2});
    Twelve(paint.set, 1, kAbsorption, {3});
    paint.set.m_graphs[1].bSymbols = true;
    paint.set.m_graphs[1].logPen.color = Rgb(0, 0, 200);
    paint.view.m_bLegend = true;
    paint.view.m_nSymbolStep = 5;
    paint.Draw(2);
    // 0 % and 50 %: B = 0, T = 50, nScaleY = 200. Square symbols of slot 1 on the first
    // group and where (j + 1) is divisible by 5: groups 4 and 9.
    int squares = 0;
    for (const RecordedCall& call : paint.surface.Calls())
        if (call.kind == RecordedCall::kRectangle && call.brush.color == Rgb(0, 0, 200))
            ++squares;
    EXPECT_EQ(squares, 3 + 1); // three on the steps, one in the legend
    const int yT = 50 * 200;
    EXPECT_TRUE(paint.surface.HasLine({kXL + kTickX, yT - 250}, {kXL + 11 * kTickX, yT - 250}));
}

} // namespace
} // namespace qelvar
