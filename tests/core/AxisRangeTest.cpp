// Energy axis bounds, the Eta/Nubar ranges and the view commands that change the plot state.

#include "core/view/AxisRange.h"
#include "core/graphs/GraphValues.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/view/Mapping.h"
#include "core/view/PlotPaint.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include "core/util/Messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::SetGraph;

// 12 one-decade groups from 1e7 down to 1e-5 eV: 4 fast, 4 resonance, 4 thermal.
GraphSet TwelveDecades(int reaction = kTotal, float value = 5) {
    GraphSet set;
    SetGraph(set, 0, reaction, DecadeBounds(7, -5), std::vector<float>(12, value), 4, 4);
    return set;
}

struct RangeCase {
    const char* name;
    int choice;
    float userMin, userMax;
    int axisMin, axisMax;
    bool linear;
    int step;
};

TEST(ComputeAxisRange, EnergyRangeChoices) {
    const RangeCase cases[] = {
        {"all groups", 0, 0, 0, -5, 7, false, 1},
        {"fast", 1, 0, 0, 3, 7, false, 1},
        // The lowest resonance boundary 0.1 eV is 0.100000001 in single precision: its
        // logarithm lies just above -1 and truncates to 0.
        {"resonance", 2, 0, 0, 0, 3, false, 1},
        {"thermal", 3, 0, 0, -5, 0, false, 1},
        {"resonance and fast: 1.0 on the top", 4, 0, 0, 0, 8, false, 1},
        {"thermal and resonance", 5, 0, 0, -5, 3, false, 1},
        {"user 2 to 80 eV: linear, step 10", 6, 2, 80, 0, 80, true, 10},
        {"user 2 to 80.4 eV", 6, 2, 80.4f, 0, 80, true, 10},
        {"user 2 to 80.5 eV goes up a step", 6, 2, 80.5f, 0, 90, true, 10},
        {"user 1 to 102 eV: logarithmic", 6, 1, 102, 0, 3, false, 1},
        {"user 0.5 to 2 MeV", 6, 500000, 2000000, 5, 7, false, 1},
        {"user 3 to 9 eV: step 1", 6, 3, 9, 3, 9, true, 1},
        {"user 5 to 17 eV: step 2", 6, 5, 17, 4, 18, true, 2},
        {"user minimum below 1e-6 takes the second-lowest boundary", 6, 0, 1000, -4, 3, false, 1},
        // Rounded bounds that coincide would give an axis of zero width: one step wider.
        {"user 5.0 to 5.01 eV widened by a step", 6, 5.0f, 5.01f, 5, 6, true, 1},
        {"user 100000 to 100500 eV widened by a decade", 6, 100000, 100500, 5, 6, false, 1},
    };
    for (const RangeCase& c : cases) {
        GraphSet set = TwelveDecades();
        ViewState view;
        view.m_nGraphs = 1;
        view.m_nEnergyRange = c.choice;
        view.m_fEnergyMin = c.userMin;
        view.m_fEnergyMax = c.userMax;
        int lo = 0, hi = 0;
        ComputeAxisRange(set, view, lo, hi);
        EXPECT_EQ(lo, c.axisMin) << c.name;
        EXPECT_EQ(hi, c.axisMax) << c.name;
        EXPECT_EQ(view.m_bLinearEnergy, c.linear) << c.name;
        if (c.linear) {
            EXPECT_EQ(view.m_nLinearStep, c.step) << c.name;
        }
    }
}

TEST(ComputeAxisRange, ZeroBottomBoundaryUsesTheBoundaryAbove) {
    GraphSet set;
    std::vector<float> bounds = DecadeBounds(7, -4);
    bounds.push_back(0);
    SetGraph(set, 0, kTotal, bounds, std::vector<float>(12, 1), 4, 4);
    ViewState view;
    view.m_nGraphs = 1;
    int lo = 0, hi = 0;
    ComputeAxisRange(set, view, lo, hi);
    EXPECT_EQ(lo, -4); // trunc(log10(1e-4) - 0.995)
    EXPECT_EQ(hi, 7);
}

TEST(ComputeAxisRange, CoversEveryGraphAndKeepsStartValuesWithoutGraphs) {
    GraphSet set = TwelveDecades();
    SetGraph(set, 1, kTotal, DecadeBounds(9, 2), std::vector<float>(7, 1), 3, 2);
    ViewState view;
    int lo = 0, hi = 0;
    ComputeAxisRange(set, view, lo, hi);
    EXPECT_EQ(lo, 15);
    EXPECT_EQ(hi, -15);
    view.m_nGraphs = 2;
    ComputeAxisRange(set, view, lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 9);
}

TEST(EtaNubarRange, RoundingExamples) {
    struct Case {
        int reaction;
        float low, high;
        float expectLow, expectHigh;
    } cases[] = {
        {kEta, 1.2f, 2.3f, 1.0f, 2.5f},     {kEta, 0.1f, 2.0f, 0.0f, 2.25f},
        {kEta, 0.6f, 4.0f, 0.5f, 4.5f}, // span above 3: halves
        {kEta, 0.3f, 3.9f, 0.0f, 4.0f}, // low below 0.5 floors at 0
        {kNubar, 2.4f, 2.6f, 2.25f, 2.75f}, {kNubar, 0.1f, 2.0f, 0.0f, 2.25f},
    };
    for (const Case& c : cases) {
        GraphSet set;
        std::vector<float> values(12, c.low);
        values[3] = c.high;
        SetGraph(set, 0, c.reaction, DecadeBounds(7, -5), values, 4, 4);
        ViewState view;
        view.m_nGraphs = 1;
        view.m_nAxisMin = -5;
        view.m_nAxisMax = 7;
        float lo = 0, hi = 0;
        if (c.reaction == kEta)
            GetEtaRange(set, view, lo, hi);
        else
            GetNubarRange(set, view, lo, hi);
        EXPECT_FLOAT_EQ(lo, c.expectLow) << c.low << ".." << c.high;
        EXPECT_FLOAT_EQ(hi, c.expectHigh) << c.low << ".." << c.high;
    }
}

TEST(EtaNubarRange, NubarCountsGroupsOnALinearEnergyAxis) {
    GraphSet set;
    std::vector<float> bounds = {100, 50, 20, 10, 5, 1};
    SetGraph(set, 0, kNubar, bounds, {2.5f, 2.5f, 2.4f, 2.45f, 2.5f}, 1, 3);
    ViewState view;
    view.m_nGraphs = 1;
    view.m_bLinearEnergy = true;
    view.m_nAxisMin = 0;
    view.m_nAxisMax = 30;
    float lo = 0, hi = 0;
    GetNubarRange(set, view, lo, hi);
    EXPECT_FLOAT_EQ(lo, 2.25f); // groups with upper boundary 20, 10, 5 eV
    EXPECT_FLOAT_EQ(hi, 2.75f);
}

// Boundaries a damaged library may hold: the axis stays within the exponents of single
// precision, so that the paint has a bounded number of ticks to draw and ends.
TEST(ComputeAxisRange, DamagedBoundariesGiveABoundedAxisAndAPaintThatEnds) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const std::vector<std::vector<float>> damaged = {{0, 0, 0, 0, 0},
                                                     {-1e7f, 1e3f, -1, 0.1f, 1e-5f},
                                                     {nan, 1e3f, 1, nan, 1e-5f},
                                                     {inf, 1e3f, 1, 0.1f, 0},
                                                     {1e-40f, 1e-42f, 1e-44f, 1e-45f, 0}};
    for (const auto& bounds : damaged) {
        for (int choice = 0; choice <= 6; ++choice) {
            SCOPED_TRACE(testing::Message() << "choice " << choice << ", top " << bounds[0]);
            GraphSet set;
            SetGraph(set, 0, kTotal, bounds, {1, 2, 3, 4}, 1, 1);
            ViewState view;
            view.m_nGraphs = 1;
            view.m_nEnergyRange = choice;
            view.m_fEnergyMin = 0;
            view.m_fEnergyMax = 1e30f;
            int lo = 0;
            int hi = 0;
            ComputeAxisRange(set, view, lo, hi);
            EXPECT_GE(lo, -46);
            EXPECT_LE(hi, 40);
            test::RecordingSurface surface;
            RecordingMessages messages;
            OnDraw(surface, set, view, 1, messages);
            EXPECT_LT(surface.Calls().size(), 20000u);
        }
    }
}

// Values a damaged library may hold (NaN, infinity, the float maximum, huge negatives) in the
// log-log and the linear plot: every point drawn stays within the coordinate limit, so no
// integer arithmetic of the plot can overflow.
TEST(ComputeAxisRange, DamagedValuesKeepEveryPointInsideTheCoordinateLimit) {
    const float nan = std::nanf("");
    const std::vector<std::vector<float>> damaged = {
        {nan, INFINITY, -INFINITY, 3.4e38f}, {-5, -1e30f, 0, 1e-38f}, {3.4e38f, 1e-38f, 2, 3}};
    for (const auto& values : damaged) {
        for (bool linear : {false, true}) {
            for (int reaction : {kAbsorption, kEta}) {
                SCOPED_TRACE(testing::Message()
                             << values[0] << (linear ? " linear " : " log ") << reaction);
                GraphSet set;
                SetGraph(set, 0, reaction, DecadeBounds(7, 3), values, 1, 1);
                set.m_graphs[0].bSymbols = true;
                ViewState view;
                view.m_nGraphs = 1;
                view.m_bLinear = linear;
                view.m_bLegend = true;
                test::RecordingSurface surface;
                RecordingMessages messages;
                OnDraw(surface, set, view, 1, messages);
                for (const test::RecordedCall& call : surface.Calls())
                    for (const Point& p : call.points) {
                        ASSERT_LE(std::abs(p.x), kCoordLimit);
                        ASSERT_LE(std::abs(p.y), kCoordLimit);
                    }
            }
        }
    }
}

// A user range whose width is not a number (both bounds infinite, or one NaN) takes the
// logarithmic axis with its held decades, not a linear axis of eV at the int limit.
TEST(ComputeAxisRange, UserRangeOfNoWidthThatIsANumberIsLogarithmic) {
    const float nan = std::nanf("");
    struct Case {
        float lo, hi;
    };
    for (const Case c : {Case{INFINITY, INFINITY}, Case{nan, 100}, Case{-INFINITY, -INFINITY}}) {
        SCOPED_TRACE(testing::Message() << c.lo << " " << c.hi);
        GraphSet set;
        SetGraph(set, 0, kTotal, DecadeBounds(7, -5), std::vector<float>(12, 2.0f), 4, 4);
        ViewState view;
        view.m_nGraphs = 1;
        view.m_nEnergyRange = 6;
        view.m_fEnergyMin = c.lo;
        view.m_fEnergyMax = c.hi;
        int lo = 0;
        int hi = 0;
        ComputeAxisRange(set, view, lo, hi);
        EXPECT_FALSE(view.m_bLinearEnergy);
        EXPECT_GE(lo, -46);
        EXPECT_LE(hi, 40);
        EXPECT_LT(lo, hi);
    }
}

// Groups whose values are not finite are what the library holds, but no plot can draw them:
// they are left out of the value range and of the steps, as groups outside the energy window
// are (the steps on either side join).
TEST(ComputeAxisRange, NonFiniteGroupsAreLeftOutOfRangesAndPlots) {
    const float nan = std::nanf("");
    for (bool linear : {false, true}) {
        SCOPED_TRACE(linear ? "linear" : "log-log");
        GraphSet set;
        SetGraph(set, 0, kAbsorption, DecadeBounds(7, 3), {5, nan, INFINITY, 50}, 1, 1);
        ViewState view;
        view.m_nGraphs = 1;
        view.m_bLinear = linear;
        float lo = 0;
        float hi = 0;
        ComputeAxisRange(set, view, view.m_nAxisMin, view.m_nAxisMax);
        GetValueRange(set, view, 1, lo, hi);
        EXPECT_EQ(lo, 5);
        EXPECT_EQ(hi, 50);
        test::RecordingSurface surface;
        RecordingMessages messages;
        OnDraw(surface, set, view, 1, messages);
        // Two steps (horizontal lines in the graph's colour), for the two finite groups.
        int steps = 0;
        for (const test::RecordedCall& call : surface.Lines())
            if (call.pen.color == set.m_graphs[0].logPen.color &&
                call.points[0].y == call.points[1].y)
                ++steps;
        EXPECT_EQ(steps, 2);
    }
}

} // namespace
} // namespace qelvar
