// Zoom by mouse and the hover text: the drag's band and click rule, the span read through the
// readout's inversion, the zoom history against the Energy Range dialog's state, the group
// search and the status bar text over known groups.
//
// Client area 1200 x 800: the axes run from x 80 (1e-5 eV) to 1040 (1e7 eV), 80 pixels per
// decade, and from y 750 up to 110.

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/EnergyRangeChoice.h"
#include "core/view/HoverText.h"
#include "core/view/ZoomDrag.h"
#include "core/view/ZoomHistory.h"
#include "support/PlotFixtures.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::SetGraph;

constexpr int kW = 1200;
constexpr int kH = 800;

struct Scene : test::DecadeScene {
    std::string Hover(int x, int y) const { return ComputeHoverText(set, view, 1, {x, y}, kW, kH); }
};

TEST(FindGroupAt, GroupsHoldTheirUpperBoundaryButNotTheirLower) {
    GraphSet set;
    SetGraph(set, 0, kTotal, {1e3f, 1e2f, 10.0f, 1.0f}, {1, 2, 3}, 1, 1);
    const GraphRecord& graph = set.m_graphs[0];
    const struct {
        double energy;
        int group;
    } cases[] = {{1e3, 0},    {500, 0},           {100, 1}, {99.9, 1}, {10, 2},
                 {1.0001, 2}, {1e3 * 1.0001, -1}, {1, -1},  {0.5, -1}, {0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(FindGroupAt(graph, c.energy), c.group) << c.energy;
    // A slot that was never loaded has no group anywhere.
    EXPECT_EQ(FindGroupAt(set.m_graphs[1], 500), -1);
}

TEST(HoverText, NamesTheGroupAndEveryGraphsValueInGraphOrder) {
    Scene scene;
    scene.Put(0, kAbsorption, {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6});
    scene.Put(1, kEta, {2.5f, 2.5f, 2.5f, 2.25f, 2.0f});
    scene.Put(2, kNubar, {2.43f});
    const struct {
        int x, y;
        const char* text;
    } cases[] = {
        // log10 E = 3.75: the group from 10 keV down to 1 keV, the fourth counted from 0.
        {780, 400, "Group 3: 10 keV - 1 keV; 1: 10 barn; 2: Eta 2.25; 3: Nubar 2.43"},
        // The first group, in MeV, at the axes' left and top edges of the box.
        {1039, 110, "Group 0: 10 MeV - 1 MeV; 1: 10 barn; 2: Eta 2.5; 3: Nubar 2.43"},
        {81, 750, "Group 11: 0.0001 eV - 1e-05 eV; 1: 6 barn; 2: Eta 2; 3: Nubar 2.43"},
        // Outside the axes: left of them, right of them, above, below.
        {79, 400, ""},
        {1041, 400, ""},
        {500, 109, ""},
        {500, 751, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene.Hover(c.x, c.y), c.text) << c.x << "," << c.y;
}

TEST(HoverText, RatioPlotShowsPercentagesAndLeavesOutWhatThePlotLeavesOut) {
    Scene scene;
    scene.Put(0, kFission, {25, 25, 25, 25, 0});
    scene.Put(1, kFission, {24.25f, 25, 26, 28, 5});
    scene.view.m_bRatio = true;
    EXPECT_EQ(scene.Hover(780, 400), "Group 3: 10 keV - 1 keV; 1: 0 %; 2: 12 %");
    // A fission reference of 0: the plot leaves out graph 2's group, and the reference's own
    // (both values 0, no deviation) too.
    EXPECT_EQ(scene.Hover(700, 400), "Group 4: 1 keV - 100 eV; 1: -; 2: -");
}

TEST(HoverText, NothingWithoutAnEnergyPlot) {
    Scene scene;
    EXPECT_EQ(scene.Hover(780, 400), "");
    scene.Put(0, kAbsorption, {10});
    scene.view.m_bRit = true;
    EXPECT_EQ(scene.Hover(780, 400), "");
}

TEST(HoverText, EachGraphIsReadInItsOwnGroupStructure) {
    Scene scene;
    scene.Put(0, kAbsorption, {10, 2, 3, 10, 5});
    // Graph 2 has two groups: 1e7 to 1e3 and 1e3 to 1e-5 eV.
    SetGraph(scene.set, 1, kAbsorption, {1e7f, 1e3f, 1e-5f}, {7, 9}, 1, 1);
    scene.view.m_nGraphs = 2;
    EXPECT_EQ(scene.Hover(780, 400), "Group 3: 10 keV - 1 keV; 1: 10 barn; 2: 7 barn");
    EXPECT_EQ(scene.Hover(700, 400), "Group 4: 1 keV - 100 eV; 1: 5 barn; 2: 9 barn");
}

TEST(ZoomDrag, StartsInsideTheAxesAndZoomsFromAFewPixels) {
    Scene scene;
    scene.Put(0, kAbsorption, {10});
    const auto press = [&](int x, int y) {
        ZoomDrag drag;
        drag.Press(ComputeReadout(scene.set, scene.view, 1, {x, y}, kW, kH), {x, y});
        return drag;
    };
    EXPECT_FALSE(press(60, 400).Active());
    EXPECT_FALSE(press(500, 760).Active());

    const struct {
        int x;
        bool bZoom;
        int to;
    } releases[] = {{500, false, 500}, {503, false, 503},  {497, false, 497}, {504, true, 504},
                    {496, true, 496},  {1200, true, 1040}, {0, true, 80}};
    for (const auto& r : releases) {
        ZoomDrag drag = press(500, 400);
        ASSERT_TRUE(drag.Active());
        // The band covers the axes' height between the two columns, held inside the axes.
        const PixelBox band = drag.Band({r.x, 200});
        EXPECT_EQ(band.left, std::min(500, r.to));
        EXPECT_EQ(band.right, std::max(500, r.to));
        EXPECT_EQ(band.top, 110);
        EXPECT_EQ(band.bottom, 750);
        Point from;
        Point to;
        EXPECT_EQ(drag.Release({r.x, 300}, from, to), r.bZoom) << r.x;
        EXPECT_FALSE(drag.Active());
        EXPECT_EQ(from, (Point{500, 400}));
        EXPECT_EQ(to, (Point{r.to, 400}));
    }
    // The table plot has no energy axis to drag along.
    scene.view.m_bRit = true;
    EXPECT_FALSE(press(500, 400).Active());
}

TEST(ZoomDrag, SpanIsWhatTheReadoutReadsAtBothColumnsLowFirst) {
    Scene scene;
    scene.Put(0, kAbsorption, {10});
    const float at720 = ComputeReadout(scene.set, scene.view, 1, {720, 400}, kW, kH).fEnergy;
    const float at880 = ComputeReadout(scene.set, scene.view, 1, {880, 400}, kW, kH).fEnergy;
    EXPECT_NEAR(at720, 1e3f, 1e-2f);
    EXPECT_NEAR(at880, 1e5f, 1.0f);
    float lo = 0;
    float hi = 0;
    ASSERT_TRUE(ZoomSpanAt(scene.set, scene.view, 1, {880, 400}, {720, 400}, kW, kH, lo, hi));
    EXPECT_EQ(lo, at720);
    EXPECT_EQ(hi, at880);
}

TEST(ZoomHistory, ZoomSetsTheUserRangeInEVAndZoomOutGoesBackStepByStep) {
    ViewState view;
    view.m_nEnergyRange = kResonanceRange;
    EnergyRangeChoice choice;
    choice.OnViewCreated();
    choice.OfferKeVFirst();
    choice.ClickRange(kResonanceRange);
    const EnergyRangeChoice original = choice;
    RecordingMessages messages;
    ZoomHistory zoom;
    EXPECT_FALSE(zoom.CanZoomOut());
    EXPECT_FALSE(zoom.ZoomOut(choice, view));

    ASSERT_TRUE(zoom.ZoomIn(10.0f, 2000.0f, choice, view, messages));
    EXPECT_EQ(view.m_nEnergyRange, kUserDefinedRange);
    EXPECT_EQ(view.m_fEnergyMin, 10.0f);
    EXPECT_EQ(view.m_fEnergyMax, 2000.0f);
    // The dialog opens on what the zoom set: User Defined, by eV, the two bounds.
    EXPECT_EQ(choice.SelectedRange(), kUserDefinedRange);
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kEV);
    EXPECT_EQ(choice.m_fMinEnergy, 10.0f);
    EXPECT_EQ(choice.m_fMaxEnergy, 2000.0f);

    ASSERT_TRUE(zoom.ZoomIn(100.0f, 300.0f, choice, view, messages));
    EXPECT_EQ(view.m_fEnergyMin, 100.0f);
    EXPECT_TRUE(messages.m_entries.empty());

    ASSERT_TRUE(zoom.ZoomOut(choice, view));
    EXPECT_EQ(view.m_nEnergyRange, kUserDefinedRange);
    EXPECT_EQ(view.m_fEnergyMin, 10.0f);
    EXPECT_EQ(view.m_fEnergyMax, 2000.0f);
    EXPECT_EQ(choice.m_fMaxEnergy, 2000.0f);
    ASSERT_TRUE(zoom.ZoomOut(choice, view));
    EXPECT_EQ(view.m_nEnergyRange, kResonanceRange);
    EXPECT_EQ(view.m_fEnergyMin, 0.0f);
    EXPECT_EQ(view.m_fEnergyMax, 0.0f);
    EXPECT_EQ(choice.SelectedRange(), original.SelectedRange());
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kKeV);
    EXPECT_FALSE(zoom.CanZoomOut());
}

TEST(ZoomHistory, ARefusedSpanChangesNothingAndIsNotKept) {
    ViewState view;
    EnergyRangeChoice choice;
    choice.OnViewCreated();
    RecordingMessages messages;
    ZoomHistory zoom;
    EXPECT_FALSE(zoom.ZoomIn(300.0f, 100.0f, choice, view, messages));
    EXPECT_EQ(view.m_nEnergyRange, kAllGroupsRange);
    EXPECT_EQ(choice.SelectedRange(), kAllGroupsRange);
    EXPECT_FALSE(zoom.CanZoomOut());
}

} // namespace
} // namespace qelvar
