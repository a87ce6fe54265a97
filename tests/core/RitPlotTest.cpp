// The resonance integral table plot: axis bounds and their rules, exact coordinates of the
// axes, points and curve, the column tolerance, the group caption, the axes the readout
// inverts, damaged tables, and the check that switches the plot on.

#include "core/view/RitPlot.h"

#include "core/graphs/RitPlotCheck.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotPaint.h"
#include "core/view/Readout.h"
#include "core/view/RitPlotAxes.h"
#include "core/wims/LibrarySet.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <limits>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

constexpr int kFast = 4;
constexpr int kRes = 4;
constexpr ColorRef kCurveColor = 0x00123456;

struct RitGraph {
    int reaction = kAbsorption;
    std::vector<float> temps{300, 600};
    std::vector<float> sigmas{10, 100};
    float temp = 300; // chosen temperature
    float sigma = 10; // chosen background cross section
    std::function<float(int r, int k, int l)> value = [](int, int k, int l) {
        return 5.2f + 0.1f * static_cast<float>(k + l);
    };
};

// Graph `slot` with its tables loaded: 4 fast, 4 resonance and 4 thermal groups over
// 1e7 .. 1e-5 eV, one table per resonance group.
void SetRitGraph(GraphSet& set, int slot, const RitGraph& g) {
    SetGraph(set, slot, g.reaction, DecadeBounds(7, -5), std::vector<float>(12, 1), kFast, kRes);
    GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    graph.bRit = true;
    graph.logPen = LogPen{kPenSolid, 1, kCurveColor + static_cast<ColorRef>(slot)};
    RitRecord& rit = set.m_ritRecords[static_cast<size_t>(slot)];
    rit.nFissionFlag = 3;
    const RitTableFields& f = g.reaction == kAbsorption ? kAbsTableFields : kFisTableFields;
    rit.*f.nTemps = static_cast<int>(g.temps.size());
    rit.*f.nSigmas = static_cast<int>(g.sigmas.size());
    std::copy(g.temps.begin(), g.temps.end(), (rit.*f.temps).begin());
    std::copy(g.sigmas.begin(), g.sigmas.end(), (rit.*f.sigmas).begin());
    rit.*f.fTemp = g.temp;
    rit.*f.fSigma = g.sigma;
    const RitBracket t = LocateRitBrackets(g.temp, g.temps.data(), rit.*f.nTemps);
    const RitBracket s = LocateRitBrackets(g.sigma, g.sigmas.data(), rit.*f.nSigmas);
    rit.*f.nTempLo = t.lo;
    rit.*f.nTempHi = t.hi;
    rit.*f.nSigmaLo = s.lo;
    rit.*f.nSigmaHi = s.hi;
    rit.ppTables.clear();
    for (int r = 0; r < kRes; ++r) {
        std::vector<float> table;
        for (size_t k = 0; k < g.temps.size(); ++k)
            for (size_t l = 0; l < g.sigmas.size(); ++l)
                table.push_back(g.value(r, static_cast<int>(k), static_cast<int>(l)));
        rit.ppTables.push_back(table);
    }
}

struct RitPaint {
    GraphSet set;
    ViewState view;
    RecordingSurface surface;
    RecordingMessages messages;
    RitPaint() {
        view.m_bRit = true;
        view.m_nRitGroup = kFast;
    }
    void Draw(int graphs, bool vsSigma = true) {
        view.m_nGraphs = graphs;
        view.m_bRitVsSigma = vsSigma;
        OnDraw(surface, set, view, 1, messages);
    }
    const RecordedCall& Text(const std::string& text) const {
        static const RecordedCall none;
        const RecordedCall* call = surface.FindText(text);
        EXPECT_NE(call, nullptr) << "no text \"" << text << "\"";
        return call ? *call : none;
    }
    Point At(const std::string& text) const {
        const RecordedCall& call = Text(text);
        return call.points.empty() ? Point{-99999, -99999} : call.points[0];
    }
    Size Extent(const std::string& text) {
        const LogFont previous = surface.SelectFont(Text(text).font);
        const Size extent = surface.GetTextExtent(text);
        surface.SelectFont(previous);
        return extent;
    }
    // Lines in the pen of `slot`, in drawing order.
    std::vector<RecordedCall> GraphLines(int slot) const {
        std::vector<RecordedCall> lines;
        for (const RecordedCall& call : surface.Lines())
            if (call.pen.color == kCurveColor + static_cast<ColorRef>(slot))
                lines.push_back(call);
        return lines;
    }
};

TEST(RitPlotAxes, AbscissaBounds) {
    struct Case {
        const char* name;
        std::vector<float> temps;
        std::vector<float> sigmas;
        bool vsSigma;
        int hi, lo;
    };
    const Case cases[] = {
        {"sigmas 10 .. 1e10", {300}, {10, 100, 1e3f, 1e10f}, true, 10, 1},
        {"largest sigma 3e5", {300}, {10, 100, 3e5f}, true, 6, 1},
        {"sigmas below 1 truncate toward 0", {300}, {0.5f, 20}, true, 1, 0},
        {"temperatures 293.6 .. 1200", {293.6f, 600, 900, 1200}, {10, 100}, false, 1300, 200},
        {"one temperature", {600}, {10, 100}, false, 700, 600},
    };
    for (const Case& c : cases) {
        GraphSet set;
        ViewState view;
        view.m_nGraphs = 1;
        view.m_nRitGroup = kFast;
        RitGraph g;
        g.temps = c.temps;
        g.sigmas = c.sigmas;
        g.temp = c.temps[0];
        SetRitGraph(set, 0, g);
        int hi = -1, lo = -1;
        EXPECT_TRUE(c.vsSigma ? GetRitSigmaAxis(set, view, hi, lo)
                              : GetRitTemperatureAxis(set, view, hi, lo))
            << c.name;
        EXPECT_EQ(hi, c.hi) << c.name;
        EXPECT_EQ(lo, c.lo) << c.name;
    }
}

TEST(RitPlotAxes, ValueBoundsAndTickStep) {
    struct Fit {
        float min, max;
        int lo, hi;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Fit fits[] = {
        {5.2f, 5.8f, 5, 6},
        {12.3f, 18.9f, 10, 20},
        {5.0f, 5.0f, 5, 6},
        {2.0f, 5.5f, 0, 10},
        {0.2f, 3.1f, 0, 5},
        {-3.5f, 2.0f, 0, 10}, // truncation toward zero: the bound lies above the minimum
        {-3.5f, -2.0f, -3, -1},
        {1e38f, 1e38f, kCoordLimit, kCoordLimit + 1},
        {0.0f, inf, 0, kCoordLimit - kCoordLimit % 10},
    };
    for (const Fit& f : fits) {
        int lo = 0, hi = 0;
        FitValueAxis(f.min, f.max, lo, hi);
        EXPECT_EQ(lo, f.lo) << f.min << " .. " << f.max;
        EXPECT_EQ(hi, f.hi) << f.min << " .. " << f.max;
    }
    const int steps[][2] = {{0, 1},   {1, 1},   {2, 2},   {3, 5},   {5, 5},   {6, 10},
                            {10, 10}, {11, 20}, {20, 20}, {21, 50}, {50, 50}, {51, 51}};
    for (const auto& s : steps) {
        int step = s[0];
        RoundTickStep(step);
        EXPECT_EQ(step, s[1]) << s[0];
    }
}

// Sigmas 10 .. 1e10 and values 5.2 .. 5.8: a label at every decade, value axis 5 to 6 with
// nine labelled minor ticks.
TEST(RitPlot, SigmaAxisAndLabelledMinorTicks) {
    RitPaint paint;
    RitGraph g;
    g.sigmas = {10, 100, 1e3f, 1e10f};
    g.value = [](int, int k, int l) { return k == 0 ? 5.2f + 0.2f * static_cast<float>(l) : 9.f; };
    SetRitGraph(paint.set, 0, g);
    paint.Draw(1);
    const Mapping& m = paint.surface.GetMapping();
    // Sx = trunc(10000 / 9) = 1111, Sy = 10000.
    EXPECT_EQ(m.windowExt, (Size{9999, -10000}));
    EXPECT_EQ(m.windowOrg, (Point{1111, 50000}));
    EXPECT_EQ(m.viewportExt, (Size{960, 640}));
    EXPECT_EQ(m.viewportOrg, (Point{80, 750}));
    const int ux = 42, uy = 63; // 4 pixels: 4 × 9999 / 960 and 4 × 10000 / 640, rounded
    // The labels and the title below them do not fit the 50 pixels under the axis with the
    // labels a unit below the ticks: the labels stand at the ticks' end.
    for (int i = 1; i <= 10; ++i) {
        const std::string label = "E+" + std::to_string(i);
        EXPECT_EQ(paint.At(label), (Point{i * 1111, 50000 - 3 * uy})) << label;
        EXPECT_TRUE(paint.surface.HasLine({i * 1111, 50000}, {i * 1111, 50000 - 3 * uy}));
    }
    EXPECT_TRUE(paint.surface.HasLine({TruncCoord((std::log10(2.0) + 1) * 1111), 50000},
                                      {TruncCoord((std::log10(2.0) + 1) * 1111), 50000 - 2 * uy}));
    EXPECT_EQ(paint.surface.CountText("E+11"), 0);
    // The title centred, below the labels' top and inside the view.
    const Size title = paint.Extent("Dilution Cross Section (barn) ");
    const Point at = paint.At("Dilution Cross Section (barn) ");
    EXPECT_EQ(at.x, TruncCoord((9999 - title.cx) * 0.5 + 1111));
    EXPECT_LT(at.y, 50000 - 3 * uy);
    EXPECT_GE(at.y - title.cy, paint.surface.DPtoLP(Point{0, 800}).y);

    for (int i = 0; i <= 10; ++i) {
        const double v = 5 + i / 10.0;
        char label[8];
        std::snprintf(label, sizeof label, "%.1f", v);
        const Size extent = paint.Extent(label);
        EXPECT_EQ(paint.surface.CountText(label), 1) << label;
        EXPECT_EQ(paint.At(label), (Point{TruncCoord(1111 - 4.5 * ux - extent.cx),
                                          TruncCoord(v * 10000 + 0.5 * extent.cy)}))
            << label;
        const int y = TruncCoord(v * 10000);
        EXPECT_TRUE(paint.surface.HasLine({1111, y}, {1111 - 4 * ux, y})) << label;
    }
    EXPECT_EQ(paint.surface.CountText("5"), 0); // no "%d" labels with a single step
    const RecordedCall& vertical = paint.Text(" Res. Int. Table Data ( barns ) ");
    EXPECT_EQ(vertical.font.lfEscapement, -900);
    EXPECT_EQ(vertical.points[0], (Point{1111 - 10 * ux - paint.Extent("6.0").cx, 50000}));
}

// A largest sigma of 3e5: the axis ends at E+6 and the curve, sampled every quarter decade
// from log10(10), runs on flat at the last tabulated value.
TEST(RitPlot, CurveAgainstSigmaEndsFlatBeyondTheLastTable) {
    RitPaint paint;
    RitGraph g;
    g.sigmas = {10, 100, 1000, 3e5f};
    g.value = [](int, int, int l) { return 11.0f + 4.0f * static_cast<float>(l); };
    SetRitGraph(paint.set, 0, g);
    paint.Draw(1);
    const RitPlotAxes axes = ComputeRitPlotAxes(paint.set, paint.view);
    ASSERT_TRUE(axes.bAxes);
    EXPECT_EQ(axes.nXHi, 6);
    EXPECT_EQ(axes.nXLo, 1);
    EXPECT_EQ(axes.nYLo, 10);
    EXPECT_EQ(axes.nYHi, 30);
    const int sx = 2000, sy = 500;
    ASSERT_EQ(axes.fScaleX, float(sx));
    ASSERT_EQ(axes.fScaleY, float(sy));

    // Symbols of graph 0 are ellipses; its lines are the curve: samples 1, 1.25, ... 6.
    const std::vector<RecordedCall> curve = paint.GraphLines(0);
    ASSERT_EQ(curve.size(), 20u);
    EXPECT_EQ(curve.front().points[0].x, sx);
    EXPECT_NEAR(curve.front().points[0].y, 11 * sy, 1);
    for (size_t i = 0; i < curve.size(); ++i)
        EXPECT_EQ(curve[i].points[1].x, TruncCoord((1.25 + 0.25 * static_cast<double>(i)) * sx));
    // Through the tabulated points (within a logical unit of rounding) ...
    EXPECT_NEAR(curve[3].points[1].y, 15 * sy, 1); // s = 2
    EXPECT_NEAR(curve[7].points[1].y, 19 * sy, 1); // s = 3
    // ... and flat at the last value from log10(3e5) = 5.48 on.
    for (size_t i = 17; i < curve.size(); ++i)
        EXPECT_NEAR(curve[i].points[1].y, 23 * sy, 1) << i;
    EXPECT_EQ(curve[19].points[1].y, curve[17].points[1].y);
    int points = 0;
    for (const RecordedCall& call : paint.surface.Calls())
        if (call.kind == RecordedCall::kEllipse)
            ++points;
    EXPECT_EQ(points, 4); // the row of 300 K
}

// A first background cross section off the quarter-decade grid (28 barn, log 1.447) and the
// last one at 1e10: the quarters stop at 9.947, and the curve goes on to the axis end at E+10,
// where the last tabulated point lies.
TEST(RitPlot, CurveAgainstSigmaReachesTheLastTabulatedPoint) {
    RitPaint paint;
    RitGraph g;
    g.sigmas = {28, 1000, 1e10f};
    g.sigma = 28;
    g.value = [](int, int, int l) { return 11.0f + 4.0f * static_cast<float>(l); };
    SetRitGraph(paint.set, 0, g);
    paint.Draw(1);
    const RitPlotAxes axes = ComputeRitPlotAxes(paint.set, paint.view);
    ASSERT_TRUE(axes.bAxes);
    ASSERT_EQ(axes.nXHi, 10);
    const std::vector<RecordedCall> curve = paint.GraphLines(0);
    ASSERT_FALSE(curve.empty());
    const Point end = curve.back().points[1];
    EXPECT_EQ(end.x, TruncCoord(10.0 * static_cast<double>(axes.fScaleX)));
    EXPECT_NEAR(end.y, 19 * static_cast<double>(axes.fScaleY), 1);
    // The sample before it is the last quarter inside the axis.
    EXPECT_EQ(curve.back().points[0].x,
              TruncCoord((std::log10(28.0) + 0.25 * 34) * static_cast<double>(axes.fScaleX)));
}

// Temperatures 300 .. 2200 on the smallest window: the 21 labels of the axis 300 to 2300 would
// stand 30 pixels apart, closer than "2200" is wide. The labels drawn stand a blank apart,
// the last one among them.
TEST(RitPlot, TemperatureLabelsThatWouldTouchAreThinned) {
    RitPaint paint;
    paint.surface = RecordingSurface(800, 400);
    RitGraph g;
    g.temps = {300, 600, 900, 1200, 1500, 1800, 2100, 2200};
    g.sigmas = {10, 50, 100};
    g.sigma = 50;
    SetRitGraph(paint.set, 0, g);
    paint.Draw(1, false);
    // The abscissa labels: the texts on the row of the last one.
    const int row = paint.At("2300").y;
    std::vector<RecordedCall> labels;
    for (const RecordedCall& text : paint.surface.Texts())
        if (text.points[0].y == row && text.font.lfEscapement == 0)
            labels.push_back(text);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_LT(labels.size(), 21u);
    EXPECT_EQ(labels.back().text, "2300");
    const int blank = paint.surface.GetTextExtent(" ").cx;
    for (size_t i = 1; i < labels.size(); ++i) {
        const int end = labels[i - 1].points[0].x + paint.Extent(labels[i - 1].text).cx;
        EXPECT_GE(labels[i].points[0].x, end + blank)
            << labels[i - 1].text << " " << labels[i].text;
    }
}

// Temperatures 293.6 .. 1200: axis 200 to 1300, labels every 100, minor ticks at the fifties;
// the tabulated points of the chosen column joined by lines.
TEST(RitPlot, TemperatureAxisAndLines) {
    RitPaint paint;
    RitGraph g;
    g.temps = {293.6f, 600, 900, 1200};
    g.sigmas = {10, 50, 100};
    g.sigma = 50;
    g.value = [](int, int k, int l) {
        return 20.0f + static_cast<float>(k) + 0.5f * static_cast<float>(l);
    };
    SetRitGraph(paint.set, 0, g);
    paint.Draw(1, false);
    const int sx = 9;    // trunc(10000 / 1100)
    const int sy = 2000; // values 20.5 .. 23.5: axis 20 .. 25
    EXPECT_EQ(paint.surface.GetMapping().windowExt, (Size{1100 * sx, -5 * sy}));
    const int uy = 63; // 4 × 10000 / 640 = 62.5, rounded away from zero
    for (int w = 200; w <= 1300; w += 100) {
        // At the ticks' end: see SigmaAxisAndLabelledMinorTicks.
        EXPECT_EQ(paint.At(std::to_string(w)), (Point{w * sx, 20 * sy - 3 * uy})) << w;
        if (w < 1300) {
            EXPECT_TRUE(
                paint.surface.HasLine({(w + 50) * sx, 20 * sy}, {(w + 50) * sx, 20 * sy - 2 * uy}))
                << w + 50;
        }
    }
    EXPECT_NE(paint.surface.FindText("Temperature ( K )"), nullptr);
    const std::vector<RecordedCall> lines = paint.GraphLines(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points[0], (Point{TruncCoord(293.6 * sx), TruncCoord(20.5 * sy)}));
    EXPECT_EQ(lines[2].points[1], (Point{1200 * sx, TruncCoord(23.5 * sy)}));
}

// Against temperature a column is chosen within 0.9 barn for the absorption table and within
// 0.1 barn for the fission table.
TEST(RitPlot, ColumnToleranceOfTheTwoTables) {
    struct Case {
        int reaction;
        float chosen;
        size_t lines;
    };
    const Case cases[] = {{kAbsorption, 50.5f, 3},
                          {kAbsorption, 51.0f, 0},
                          {kFission, 50.5f, 0},
                          {kFission, 50.05f, 3},
                          {kNuFission, 49.95f, 3}};
    for (const Case& c : cases) {
        RitPaint paint;
        RitGraph g;
        g.reaction = c.reaction;
        g.temps = {300, 600, 900, 1200};
        g.sigmas = {10, 50, 100};
        g.sigma = c.chosen;
        SetRitGraph(paint.set, 0, g);
        paint.Draw(1, false);
        const std::string what = ReactionTypeName(c.reaction) + " at " + std::to_string(c.chosen);
        EXPECT_EQ(paint.GraphLines(0).size(), c.lines) << what;
        // Nothing selected: a notice instead of axes that have no values.
        EXPECT_EQ(paint.surface.FindText("Temperature ( K )") == nullptr, c.lines == 0) << what;
        EXPECT_EQ(ComputeRitPlotAxes(paint.set, paint.view).bAxes, c.lines > 0) << what;
    }
}

TEST(RitPlot, GroupCaptionInKeVAboveAThousandEV) {
    struct Case {
        float hi, lo;
        const char* caption;
    };
    const Case cases[] = {{2000, 1000, "Group 4, 2.000 - 1.000 keV"},
                          {1000, 500, "Group 4, 1000.000 - 500.000 eV"},
                          {1500, 36, "Group 4, 1.500 - 0.036 keV"}};
    for (const Case& c : cases) {
        RitPaint paint;
        SetRitGraph(paint.set, 0, RitGraph{});
        paint.set.m_graphs[0].pEnergyBounds[kFast] = c.hi;
        paint.set.m_graphs[0].pEnergyBounds[kFast + 1] = c.lo;
        EXPECT_EQ(RitGroupCaption(paint.set, paint.view), c.caption);
    }
    RitPaint paint;
    SetRitGraph(paint.set, 0, RitGraph{});
    paint.Draw(1);
    // Sx = 10000 (decades 1 .. 2), Sy = 10000 (values 5 .. 6), ux = 4 × 10000 / 960.
    const std::string caption = "Group 4, 1000.000 - 100.000 eV";
    const int height = paint.Extent(caption).cy;
    EXPECT_EQ(paint.At(caption), (Point{10000 + 6 * 42, TruncCoord(60000 + 1.25 * height)}));
    RitPaint vsTemp;
    SetRitGraph(vsTemp.set, 0, RitGraph{});
    vsTemp.Draw(1, false);
    EXPECT_EQ(vsTemp.At(caption).x, 300 * 25 + 2 * 42); // temperatures 300 .. 700: Sx = 25
}

// The function the readout inverts gives what the paint mapped.
TEST(RitPlotAxes, AxesAreWhatThePaintMaps) {
    for (bool vsSigma : {true, false}) {
        RitPaint paint;
        RitGraph g;
        g.temps = {293.6f, 600, 900};
        g.sigmas = {10, 50, 1e4f};
        g.temp = 293;
        g.sigma = 50;
        g.value = [](int r, int k, int l) { return static_cast<float>(3 * r + 2 * k + 7 * l); };
        SetRitGraph(paint.set, 0, g);
        paint.view.m_nRitGroup = kFast + 2;
        paint.Draw(1, vsSigma);
        const RitPlotAxes axes = ComputeRitPlotAxes(paint.set, paint.view);
        ASSERT_TRUE(axes.bAxes);
        EXPECT_EQ(axes.bVsSigma, vsSigma);
        const Mapping& m = paint.surface.GetMapping();
        EXPECT_EQ(m.windowOrg, (Point{TruncCoord(axes.nXLo * double(axes.fScaleX)),
                                      TruncCoord(axes.nYLo * double(axes.fScaleY))}));
        EXPECT_EQ(m.windowExt, (Size{TruncCoord((axes.nXHi - axes.nXLo) * double(axes.fScaleX)),
                                     TruncCoord((axes.nYLo - axes.nYHi) * double(axes.fScaleY))}));
        EXPECT_EQ(axes.fScaleY, float(10000 / (axes.nYHi - axes.nYLo)));
        // The row of 293.6 K is the chosen 293 K, as the selection dialog offers it.
        EXPECT_EQ(axes.nYLo, vsSigma ? 0 : 10) << vsSigma;
    }
}

// Nothing to show, one decade band, and damaged tables: no division by zero, no overflow,
// no endless loop, every coordinate inside the bounds the other plots keep to.
// The readout at the centre of each drawn point symbol gives back the tabulated abscissa and
// value within a pixel's worth, on both abscissas.
TEST(RitPlot, ReadoutAtADrawnPointReturnsItsTableEntry) {
    for (const bool vsSigma : {true, false}) {
        SCOPED_TRACE(vsSigma ? "against background cross section" : "against temperature");
        RitPaint paint;
        RitGraph g;
        g.temps = {293.6f, 600, 900, 1200};
        g.sigmas = {10, 100, 1000, 1e4f};
        g.temp = 293; // the first row as the selection dialog offers it
        g.value = [](int, int k, int l) { return 5.2f + 0.05f * float(k) + 0.1f * float(l); };
        SetRitGraph(paint.set, 0, g);
        paint.Draw(1, vsSigma);
        const RitPlotAxes axes = ComputeRitPlotAxes(paint.set, paint.view);
        ASSERT_TRUE(axes.bAxes);
        const Mapping mapping = paint.surface.GetMapping();
        // One device pixel in axis units.
        const double pixelX = (axes.nXHi - axes.nXLo) / (0.8 * 1200);
        const double pixelY = (axes.nYHi - axes.nYLo) / (0.8 * 800);
        std::vector<RecordedCall> points;
        for (const RecordedCall& call : paint.surface.Calls())
            if (call.kind == RecordedCall::kEllipse)
                points.push_back(call);
        // The chosen row (293.6 K) or column (10 barn) of four points.
        ASSERT_EQ(points.size(), 4u);
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i].points[0];
            const Point& b = points[i].points[1];
            const Point centre = mapping.LogicalToDevice({(a.x + b.x) / 2, (a.y + b.y) / 2});
            const ReadoutPoint read = ComputeReadout(paint.set, paint.view, 1, centre, 1200, 800);
            ASSERT_TRUE(read.bEnergySet && read.bValueSet);
            EXPECT_EQ(read.bSigmaAbscissa, vsSigma);
            EXPECT_EQ(read.bTempAbscissa, !vsSigma);
            const double x = vsSigma ? std::log10(double(read.fEnergy)) : read.fEnergy;
            const double want = vsSigma ? std::log10(double(g.sigmas[i])) : g.temps[i];
            EXPECT_NEAR(x, want, 1.5 * pixelX) << i;
            const float value = vsSigma ? g.value(0, 0, int(i)) : g.value(0, int(i), 0);
            EXPECT_NEAR(read.fValue, value, 1.5 * pixelY) << i;
        }
    }
}

TEST(RitPlot, DegenerateAndDamagedTablesDrawASoundPicture) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        RitGraph graph;
        bool axesVsSigma, axesVsTemp;
    };
    auto with = [](std::function<void(RitGraph&)> change) {
        RitGraph g;
        change(g);
        return g;
    };
    const Case cases[] = {
        {"no row at the chosen temperature", with([](RitGraph& g) { g.temp = 450; }), false, true},
        {"one decade band", with([](RitGraph& g) {
             g.sigmas = {1, 2};
             g.sigma = 1;
         }),
         true, true},
        {"NaN, infinity and 1e38 values", with([=](RitGraph& g) {
             g.sigmas = {10, 100, 1000};
             g.value = [=](int, int, int l) { return l == 0 ? nan : l == 1 ? inf : 1e38f; };
         }),
         true, false},
        {"negative infinity",
         with([=](RitGraph& g) { g.value = [=](int, int, int) { return -inf; }; }), true, true},
        {"zero, negative and NaN sigmas", with([=](RitGraph& g) {
             g.sigmas = {0, -5, nan, 100};
             g.sigma = 100;
         }),
         true, true},
        {"only sigmas without a logarithm", with([=](RitGraph& g) {
             g.sigmas = {0, nan};
         }),
         false, false},
        {"temperatures 1e38 and NaN", with([=](RitGraph& g) {
             g.temps = {300, 1e38f, nan};
         }),
         true, true},
    };
    for (const Case& c : cases) {
        for (bool vsSigma : {true, false}) {
            RitPaint paint;
            SetRitGraph(paint.set, 0, c.graph);
            paint.view.m_bLegend = true;
            paint.Draw(1, vsSigma);
            const std::string what = std::string(c.name) + (vsSigma ? " vs sigma" : " vs temp");
            const RitPlotAxes axes = ComputeRitPlotAxes(paint.set, paint.view);
            EXPECT_EQ(axes.bAxes, vsSigma ? c.axesVsSigma : c.axesVsTemp) << what;
            if (axes.bAxes) {
                EXPECT_LT(axes.nXLo, axes.nXHi) << what;
                EXPECT_LT(axes.nYLo, axes.nYHi) << what;
                EXPECT_GE(axes.fScaleX, 1.0f) << what;
                EXPECT_GE(axes.fScaleY, 1.0f) << what;
            } else {
                EXPECT_EQ(paint.surface.Texts().size(), 1u) << what; // the notice alone
            }
            EXPECT_LT(paint.surface.Calls().size(), 3000u) << what;
            // Points are held to the limit; ticks, symbols and labels reach a little beyond.
            for (const RecordedCall& call : paint.surface.Calls())
                for (const Point& p : call.points) {
                    EXPECT_LE(std::abs(p.x), 2 * kCoordLimit) << what;
                    EXPECT_LE(std::abs(p.y), 2 * kCoordLimit) << what;
                }
        }
    }
}

TEST(RitPlot, OnlyGraphsWithFilledTablesOfThePlotsSetAreDrawn) {
    RitPaint paint;
    RitGraph absorption;
    absorption.value = [](int, int, int) { return 5.5f; };
    SetRitGraph(paint.set, 0, absorption);
    SetRitGraph(paint.set, 1, absorption);
    paint.set.m_graphs[1].bRit = false;          // no tables: not drawn
    SetRitGraph(paint.set, 2, RitGraph{kTotal}); // tables left unfilled by the reader
    SetRitGraph(paint.set, 3, absorption);
    paint.set.m_ritRecords[3].ppTables.resize(2); // no table for the group shown
    paint.view.m_nRitGroup = kFast + 2;
    paint.Draw(4);
    EXPECT_FALSE(paint.GraphLines(0).empty());
    for (int slot : {1, 2, 3})
        EXPECT_TRUE(paint.GraphLines(slot).empty()) << slot;
}

struct CheckFixture {
    GraphSet set;
    ViewState view;
    LibrarySet libraries;
    RecordingMessages messages;
};

TEST(RitPlotCheck, GraphsWhoseTablesAreNotTheirQuantityAreRefused) {
    struct Case {
        int reaction;
        int nf;
        const char* message;
    };
    const Case cases[] = {
        {kTotal, 3,
         "Graph 1, U235 Total: the resonance integral table plot shows Absorption, "
         "Fission and NuFission graphs only"},
        {kEta, 3,
         "Graph 1, U235 Eta: the resonance integral table plot shows Absorption, "
         "Fission and NuFission graphs only"},
        {kFission, 1,
         "Graph 1, U235 Fission: the library has no nu-fission resonance table for this nuclide"},
    };
    for (const Case& c : cases) {
        CheckFixture f;
        SetRitGraph(f.set, 0, RitGraph{c.reaction});
        f.set.m_ritRecords[0].nFissionFlag = c.nf;
        f.view.m_nGraphs = 1;
        EXPECT_FALSE(OnViewResIntTable(f.libraries, f.set, f.view, f.messages));
        EXPECT_FALSE(f.view.m_bRit);
        EXPECT_EQ(f.messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(f.set.m_ritRecords[0].ppTables.size(), size_t(kRes)); // left as it was
    }
}

TEST(RitPlotCheck, CommandWithoutTablesSaysSoAndLeavesTheModeOff) {
    CheckFixture f;
    SetGraph(f.set, 0, kAbsorption, DecadeBounds(7, -5), std::vector<float>(12, 1), kFast, kRes);
    f.view.m_nGraphs = 1;
    const std::vector<std::string> told{
        " Res. Int Table data is not available for all the graphs "};
    EXPECT_FALSE(OnViewResIntTable(f.libraries, f.set, f.view, f.messages));
    EXPECT_EQ(f.messages.Texts(), told);
    // Switched on before the graph lost its tables: the command switches it off and redraws.
    f.view.m_bRit = true;
    EXPECT_TRUE(OnViewResIntTable(f.libraries, f.set, f.view, f.messages));
    EXPECT_FALSE(f.view.m_bRit);
}

} // namespace
} // namespace qelvar
