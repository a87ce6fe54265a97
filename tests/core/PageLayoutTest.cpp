// Where the plot stands on a printed page, through the recording surface: the place the page
// rule gives on a tall page, the picture centred where that place would leave the paper, and
// the shrink factor for a paper too small for the picture.

#include "core/view/PageLayout.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/PlotPaint.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::RecordingSurface;

TEST(PageLayout, PlotPlaceAndBackgroundOnEachPaper) {
    struct Case {
        const char* name;
        int width, height, vertSizeMm; // pixels at 300 dpi
        Point plotOrg;
        Rect background;
    } cases[] = {
        // 11 whole inches: the rule's place, bottom 8 inches down.
        {"A4 portrait", 2480, 3508, 297, {450, 2400}, {150, 150, 2100, 2400}},
        {"Letter portrait", 2550, 3300, 279, {450, 2400}, {150, 150, 2100, 2400}},
        // 8 whole inches: the rule would put the plot's top an inch above the paper; the
        // picture (7.75 inches, 2325 pixels high) is centred: (2480 - 2325) / 2 = 77 pixels
        // above it, the plot 0.5 inches below that; the background around the plot as on an
        // 11-inch page, from 1.5 inches above it (off the paper here).
        {"A4 landscape", 3508, 2480, 210, {450, 77 + 150 + 1800}, {150, -223, 2100, 2027}},
        {"Letter landscape", 3300, 2550, 215, {450, 112 + 150 + 1800}, {150, -188, 2100, 2062}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface page(c.width, c.height, true, 300, c.vertSizeMm);
        GraphSet set;
        test::SetGraph(set, 0, kTotal, test::DecadeBounds(7, -5),
                       {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6}, 4, 4);
        ViewState view;
        view.m_nGraphs = 1;
        RecordingMessages messages;
        OnDraw(page, set, view, 1, messages);
        const Mapping& m = page.GetMapping();
        EXPECT_EQ(m.viewportExt, (Size{1500, 1800})); // 5 x 6 inches
        EXPECT_EQ(m.viewportOrg, c.plotOrg);
        const test::RecordedCall& background = page.Calls()[0];
        EXPECT_EQ(background.points[0], (Point{c.background.left, c.background.top}));
        EXPECT_EQ(background.points[1], (Point{c.background.right, c.background.bottom}));
        // The picture around the plot lies on the paper.
        EXPECT_GE(m.viewportOrg.y - 1800 - 150, 0);
        EXPECT_LE(m.viewportOrg.y + 375, c.height);
        EXPECT_LE(m.viewportOrg.x + 1500 + 375, c.width);
    }
}

TEST(PageLayout, OnlyAPaperTooSmallForThePictureShrinksIt) {
    EXPECT_EQ(PageFitScale(8.27, 11.69), 1.0);               // A4
    EXPECT_EQ(PageFitScale(11.69, 8.27), 1.0);               // A4 landscape
    EXPECT_EQ(PageFitScale(11, 8.5), 1.0);                   // Letter landscape
    EXPECT_DOUBLE_EQ(PageFitScale(5.83, 8.27), 5.83 / 7.75); // A5: too narrow
    EXPECT_DOUBLE_EQ(PageFitScale(8.27, 5.83), 5.83 / 7.75); // A5 landscape: too short
}

} // namespace
} // namespace qelvar
