// Graph slots, reaction types and the value accessors.

#include "core/model/GraphSet.h"
#include "core/graphs/GraphValues.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <gtest/gtest.h>

using namespace qelvar;

namespace {

// A loaded-looking graph of `groups` groups with every array present.
GraphRecord MakeGraph(int reaction, std::vector<float> bounds) {
    GraphRecord g;
    g.nReaction = reaction;
    // n groups have n + 1 bounds, so {10, 1} makes one group. The size must be read before the
    // vector is moved below, and an empty vector would wrap around to a huge n.
    const size_t n = bounds.size() - 1;
    g.nFastGroups = static_cast<int>(n);
    g.pEnergyBounds = std::move(bounds);
    g.pAbsorption.assign(n, 1.0f);
    g.pFission.assign(n, 0.5f);
    g.pNuFission.assign(n, 1.25f);
    g.pTransport.assign(n, 3.0f);
    // The 2 is the count of values in the row, so the scattering sum is 2.0 + 0.5 = 2.5.
    g.pScatter.assign(n, ScatterRow{1, 2, {2.0f, 0.5f}});
    return g;
}

} // namespace

TEST(GraphSet, ConstructionDefaults) {
    GraphSet set;
    EXPECT_EQ(set.m_nSymbolStep, 5);
    const ColorRef colors[] = {0x00FF0000, 0x00008000, 0x00000080, 0x00008080,
                               0x00800080, 0x008000FF, 0x00800040, 0x00408000};
    for (int slot = 0; slot < kMaxGraphs; ++slot) {
        const GraphRecord& g = set.m_graphs[static_cast<size_t>(slot)];
        EXPECT_EQ(g.logPen.color, colors[slot]);
        EXPECT_EQ(g.logPen.width, 1);
        EXPECT_EQ(g.logPen.style, kPenSolid);
        EXPECT_FALSE(g.IsLoaded() || g.bRit || g.bSymbols);
        EXPECT_EQ(g.nReaction, 0);
        EXPECT_EQ(set.m_ritRecords[static_cast<size_t>(slot)].nRitId, -1);
        EXPECT_TRUE(set.m_ritRecords[static_cast<size_t>(slot)].ppTables.empty());
    }
    // Red is the lowest byte and blue the third, so 0x008000FF has red 0xFF = 255 and blue 0x80 =
    // 128.
    EXPECT_EQ(RedOf(0x008000FF), 255);
    EXPECT_EQ(BlueOf(0x008000FF), 128);
}

TEST(ReactionTypes, NamesBothWays) {
    // The position in the array is the reaction code, so the order matters.
    const char* names[] = {"Total",   "Scattering", "Absorption", "Transport", "Fission",
                           "Abs_Fis", "NuFission",  "Eta",        "Nubar"};
    ASSERT_EQ(std::size(names), static_cast<size_t>(kReactionTypeCount));
    for (int code = 0; code < kReactionTypeCount; ++code) {
        EXPECT_EQ(ReactionTypeName(code), names[code]);
        EXPECT_EQ(ReactionTypeFromName(names[code]), code);
    }
    // The code equal to the count, 9, is the first one out of range.
    EXPECT_EQ(ReactionTypeName(9), "");
    EXPECT_EQ(ReactionTypeName(-1), "");
    // Names must match exactly, including case and blanks. Anything else, even an empty text,
    // falls back on Abs_Fis.
    for (const char* other : {"", "total", "Absorption ", "D"})
        EXPECT_EQ(ReactionTypeFromName(other), kAbsFis) << other;
}

TEST(GraphValues, ValueByReactionType) {
    // By code: total 1 + 2.5 = 3.5, scattering 2.5, absorption 1, transport 3, fission 0.5,
    // Abs_Fis 1 - 0.5 = 0.5, NuFission 1.25, Eta 1.25 / 1 = 1.25, Nubar 1.25 / 0.5 = 2.5.
    const float expected[] = {3.5f, 2.5f, 1.0f, 3.0f, 0.5f, 0.5f, 1.25f, 1.25f, 2.5f};
    ASSERT_EQ(std::size(expected), static_cast<size_t>(kReactionTypeCount));
    for (int code = 0; code < kReactionTypeCount; ++code)
        EXPECT_FLOAT_EQ(GetGroupValue(MakeGraph(code, {10, 1}), 0), expected[code]) << code;
}

TEST(GraphValues, RatiosAndSumsGuardTheirDivisors) {
    GraphRecord g = MakeGraph(kNubar, {10, 1});
    for (float divisor : {0.0f, -1.0f, 1e-31f, -1e-31f}) {
        // Nubar divides by fission and Eta by absorption, so both get the bad divisor.
        g.pFission[0] = divisor;
        g.pAbsorption[0] = divisor;
        EXPECT_EQ(GetNubar(g, 0), 0.0f) << divisor;
        EXPECT_EQ(GetEta(g, 0), 0.0f) << divisor;
        g.nReaction = kEta;
        EXPECT_EQ(GetGroupValue(g, 0), 0.0f);
        g.nReaction = kNubar;
    }
    // Small but still accepted as a divisor: 1.25 / 1e-29 is about 1.25e29. The limit therefore
    // lies between 1e-31 and 1e-29.
    g.pFission[0] = 1e-29f;
    EXPECT_GT(GetNubar(g, 0), 1e28f);
    g.pNuFission[0] = -2.0f; // a negative ratio is plotted as 0
    EXPECT_EQ(GetGroupValue(g, 0), 0.0f);

    GraphRecord total = MakeGraph(kTotal, {10, 1});
    // The two values stay in the row, so this shows that the count decides how many are summed. A
    // negative count acts like 0.
    total.pScatter[0].count = 0;
    EXPECT_EQ(GetScatteringSum(total, 0), 0.0f);
    EXPECT_EQ(GetGroupValue(total, 0), total.pAbsorption[0]);
    total.pScatter[0].count = -4;
    EXPECT_EQ(GetScatteringSum(total, 0), 0.0f);
}

TEST(GraphValues, ValueRangeFollowsTheEnergyWindow) {
    GraphSet set;
    // Bounds run from high to low, and a group is placed by its upper bound. The group from 126 to
    // 125 eV is thus left out of the first window although its lower bound is inside.
    set.m_graphs[0] = MakeGraph(kAbsorption, {1000, 126, 125, 50});
    set.m_graphs[0].pAbsorption = {1.0f, 7.0f, 3.0f};
    ViewState view;
    view.m_nGraphs = 1;
    view.m_nAxisMin = 0;
    view.m_nAxisMax = 2; // decades 1 eV to 100 eV: 125 eV (log 2.097) is in, 126 eV is not
    float lo = 0, hi = 0;
    GetValueRange(set, view, 1, lo, hi);
    EXPECT_EQ(lo, 3.0f);
    EXPECT_EQ(hi, 3.0f);
    view.m_nAxisMax = 3;
    GetValueRange(set, view, 1, lo, hi);
    EXPECT_EQ(lo, 1.0f);
    EXPECT_EQ(hi, 7.0f);
    view.m_bLinearEnergy = true; // bounds in eV
    view.m_nAxisMin = 100;
    view.m_nAxisMax = 125;
    GetValueRange(set, view, 1, lo, hi);
    // The first group's value of 1 would be the minimum if its 1000 eV bound were let in.
    EXPECT_EQ(lo, 3.0f);
    // The 0 result overwrites what the previous call left in lo and hi.
    GetValueRange(set, view, 0, lo, hi);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
}

TEST(GraphValues, ValueRangeTakesNuFissionOfEtaAndSkipsNegativesOnLogAxes) {
    GraphSet set;
    set.m_graphs[0] = MakeGraph(kEta, {10, 1});
    set.m_graphs[0].pNuFission = {40.0f};
    // The plotted Eta is 40 / 2 = 20, but the range is expected to come from NuFission, which is
    // 40.
    set.m_graphs[0].pAbsorption = {2.0f}; // eta 20
    set.m_graphs[1] = MakeGraph(kAbsFis, {10, 1});
    set.m_graphs[1].pFission = {3.0f}; // absorption - fission = -2
    ViewState view;
    view.m_nGraphs = 2;
    view.m_nAxisMin = -5;
    view.m_nAxisMax = 7;
    float lo = 0, hi = 0;
    // The -2 of the second graph cannot be drawn on a log axis, so it is skipped and 40 is both
    // ends of the range. On the linear axis below it counts and becomes the minimum.
    GetValueRange(set, view, 1, lo, hi);
    EXPECT_EQ(lo, 40.0f);
    EXPECT_EQ(hi, 40.0f);
    view.m_bLinear = true;
    GetValueRange(set, view, 1, lo, hi);
    EXPECT_EQ(lo, -2.0f);
}
