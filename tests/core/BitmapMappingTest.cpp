// The mapping that Save as BITMAP hands to the image-saving module.

#include "core/export/BitmapMapping.h"
#include "core/view/RatioPlot.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <gtest/gtest.h>

using namespace qelvar;

TEST(BitmapMapping, ValueAxisByMode) {
    const struct {
        const char* name;
        BitmapValueAxis axis;
        BitmapValueAxis expected;
    } cases[] = {
        // Percentages −23.4 to 150: −30; 160 is beyond 100 and goes to 200; span 230.
        {"ratio", RatioBitmapAxis(-23.4f, 150.0f), {-30, 200, 10}},
        {"ratio, small", RatioBitmapAxis(2.5f, 37.0f), {0, 40, 100}},
        // −130 goes outward to −200, not further; −100 stays.
        {"ratio, negative beyond 100", RatioBitmapAxis(-125.0f, -105.0f), {-200, -100, 10}},
        {"ratio, beyond 1000", RatioBitmapAxis(-1234.0f, 2500.0f), {-2000, 3000, 1}},
        // 0.002 to 0.5 barn: the multiplier 10 gives a top of 5, rounded to 10.
        {"linear", LinearBitmapAxis(0.002f, 0.5f), {0, 10, 1000}},
        {"linear, to hundreds", LinearBitmapAxis(-3.0f, 150.0f), {-4, 200, 50}},
        {"linear, to thousands", LinearBitmapAxis(1.0f, 1500.0f), {0, 2000, 5}},
        {"linear, no positive value", LinearBitmapAxis(0.0f, 0.0f), {-1, 10, 1000}},
        {"log", LogBitmapAxis(0.01f, 10.0f), {-3, 2, 1000}},
        {"log, negative minimum counts as 1", LogBitmapAxis(-5.0f, 500.0f), {0, 3, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.axis.nBottom, c.expected.nBottom) << c.name;
        EXPECT_EQ(c.axis.nTop, c.expected.nTop) << c.name;
        EXPECT_EQ(c.axis.nScale, c.expected.nScale) << c.name;
    }
}

TEST(BitmapMapping, ClientAreaViewportAndEnergyAxis) {
    GraphSet set;
    GraphRecord& g = set.m_graphs[0];
    g.nReaction = kAbsorption;
    g.nFastGroups = 1;
    g.nThermalGroups = 1;
    g.pEnergyBounds = {1.0e7f, 0.625f, 1.0e-5f};
    g.pAbsorption = {0.5f, 50.0f};
    ViewState view;
    view.m_nGraphs = 1;
    const Mapping log = SaveBitmapMapping(set, view, 1, 1000, 700);
    EXPECT_EQ(view.m_nAxisMin, -5); // written back, as the paint does
    EXPECT_EQ(view.m_nAxisMax, 7);
    EXPECT_TRUE(log.bAnisotropic);
    EXPECT_EQ(log.windowExt, (Size{12000, -1000 * (2 - (-1))}));
    EXPECT_EQ(log.windowOrg, (Point{-5000, -1000}));
    EXPECT_EQ(log.viewportExt, (Size{800, 560}));
    EXPECT_EQ(log.viewportOrg, (Point{100, 650}));

    view.m_bLinear = true; // 0.5 to 50: top 60, scale 166
    const Mapping linear = SaveBitmapMapping(set, view, 1, 1000, 700);
    EXPECT_EQ(linear.windowExt, (Size{12000, -166 * 60}));
    EXPECT_EQ(linear.windowOrg, (Point{-5000, 0}));

    // The ratio mode takes the ratio plot's own percentage range: one graph is its own
    // reference, every percentage 0.
    view.m_bRatio = true;
    float lo = 0, hi = 0;
    ASSERT_GT(GetRatioRange(set, view, lo, hi), 0);
    EXPECT_EQ(lo, 0.0f);
    const BitmapValueAxis percent = RatioBitmapAxis(lo, hi);
    const Mapping ratio = SaveBitmapMapping(set, view, 1, 1000, 700);
    EXPECT_EQ(ratio.windowExt, (Size{12000, -percent.nScale * (percent.nTop - percent.nBottom)}));
    EXPECT_EQ(ratio.windowOrg, (Point{-5000, percent.nScale * percent.nBottom}));
}
