// Symbols, legend rows and the resonance table suffix of a label.

#include "core/view/Legend.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/view/PlotPaint.h"
#include "support/PlotFixtures.h"
#include "support/RecordingSurface.h"

#include "core/util/Messages.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::RecordedCall;
using test::RecordingSurface;
using test::SetGraph;

// Checks what the legend and its plot symbols put on a surface, using a RecordingSurface that
// stores the drawing calls so that their order, points and colours can be compared. DrawSymbol is
// tested alone with one size, the label text through LegendFixture, and whole legend rows through
// OnDraw. The label tests change the graph set or the view between calls and read the label again,
// so the expectations in one test build on each other from top to bottom.
TEST(DrawSymbol, ShapesBySlot) {
    RecordingSurface surface;
    surface.SelectPen(LogPen{kPenSolid, 3, 0x000000FF});
    surface.MoveTo(7, 9);
    for (int slot = -1; slot <= 8; ++slot)
        DrawSymbol(100, 200, 10, 20, slot, surface);
    EXPECT_EQ(surface.GetCurrentPosition(), (Point{7, 9}));
    const auto& calls = surface.Calls();
    // Ten slots give twelve records, because slots -1 and 8 lie outside the known shapes and draw
    // nothing. The checks below index into this list, so a wrong count has to end the test here.
    ASSERT_EQ(calls.size(), 1u + 1 + 1 + 2 + 2 + 1 + 1 + 3);
    EXPECT_EQ(calls[0].kind, RecordedCall::kEllipse);
    EXPECT_EQ(calls[0].points[0], (Point{94, 188})); // hx = 6, hy = 12
    EXPECT_EQ(calls[0].points[1], (Point{106, 212}));
    EXPECT_EQ(calls[0].brush.color, 0x000000FFu); // filled in the pen's colour
    EXPECT_EQ(calls[1].kind, RecordedCall::kRectangle);
    EXPECT_EQ(calls[2].kind, RecordedCall::kPolygon);
    EXPECT_EQ(calls[2].points[2], (Point{100, 212})); // point upward (y grows upward)
    EXPECT_EQ(calls[3].points[0], (Point{94, 200}));  // plus
    EXPECT_EQ(calls[5].points[0], (Point{94, 212}));  // cross
    EXPECT_EQ(calls[7].kind, RecordedCall::kEllipse);
    EXPECT_EQ(calls[7].brush.color, 0x00FFFFFFu); // open circle
    EXPECT_EQ(calls[8].brush.color, 0x00FFFFFFu); // open square
    // Slot 7: open downward triangle, l = 8, m = 16.
    EXPECT_EQ(calls[9].points[0], (Point{92, 216}));
    EXPECT_EQ(calls[9].points[1], (Point{108, 216}));
    EXPECT_EQ(calls[10].points[1], (Point{100, 184}));
    EXPECT_EQ(calls[11].points[1], (Point{92, 216}));
}

struct LegendFixture {
    GraphSet set;
    ViewState view;
    RecordingSurface surface;
    LegendFixture() { surface.SelectFont(LogFont{-10, 0, 600, "Times New Roman"}); }
    // Measures the widest library name and symbol, comma included, over the first m_nGraphs graphs
    // on each call. Set m_nGraphs first, since at 0 both column widths stay 0. The extents depend
    // on the font selected in the constructor.
    std::string Label(int slot) {
        int lib = 0, sym = 0;
        for (int i = 0; i < view.m_nGraphs; ++i) {
            lib = std::max(lib, surface.GetTextExtent(set.m_graphs[i].szLibName + ",").cx);
            sym = std::max(sym, surface.GetTextExtent(set.m_graphs[i].szSymbol + ",").cx);
        }
        return LegendLabel(set, view, surface, slot, lib, sym);
    }
};

TEST(Legend, LabelsArePaddedToCommonColumns) {
    LegendFixture f;
    SetGraph(f.set, 0, kAbsorption, DecadeBounds(7, -5), std::vector<float>(12, 1), 4, 4);
    SetGraph(f.set, 1, kScattering, DecadeBounds(7, -5), std::vector<float>(12, 1), 4, 4);
    f.set.m_graphs[0].szLibName = "ABC";
    f.set.m_graphs[1].szLibName = "ABCDEFGHIJ";
    f.set.m_graphs[1].szSymbol = "H1";
    f.set.m_graphs[1].bOutScattering = true;
    f.set.m_graphs[1].nTemp = 600;
    f.view.m_nGraphs = 2;
    // "ABCDEFGHIJ," is 11 characters, so "ABC," gets 7 spaces, and "H1," gets 2 to match "U235,".
    EXPECT_EQ(f.Label(0), "ABC,       U235,Absorption,300K");
    EXPECT_EQ(f.Label(1), "ABCDEFGHIJ,H1,  Out Scat,600K");
    f.set.m_graphs[0].szClass = "D";
    // This class empties the reaction name but keeps its comma, so the temperature stays in the
    // fourth field.
    EXPECT_EQ(f.Label(0), "ABC,       U235,,300K");
}

TEST(Legend, ResonanceTableSuffix) {
    LegendFixture f;
    SetGraph(f.set, 0, kAbsorption, DecadeBounds(7, -5), std::vector<float>(12, 1), 4, 4);
    SetGraph(f.set, 1, kFission, DecadeBounds(7, -5), std::vector<float>(12, 1), 4, 4);
    f.set.m_graphs[0].bRit = true;
    f.set.m_ritRecords[0].fAbsSigma = 50;
    // The label cuts the fraction off: 600.7 is shown as 600, where rounding would give 601.
    f.set.m_ritRecords[0].fAbsTemp = 600.7f;
    f.view.m_nGraphs = 2;
    EXPECT_EQ(f.Label(0), "LIB,U235,Absorption(RIT:Sig 50 barn, T 600 K)");
    EXPECT_EQ(f.Label(1), "LIB,U235,Fission,300K"); // only the first shows a suffix
    f.view.m_bRit = true;
    // With m_bRit set the suffix holds one quantity only: the temperature while m_bRitVsSigma is
    // set, the background cross section once it is cleared.
    EXPECT_EQ(f.Label(0), "LIB,U235,Absorption(RIT:T 600 K)");
    f.view.m_bRitVsSigma = false;
    EXPECT_EQ(f.Label(0), "LIB,U235,Absorption(RIT:Sig 50 barn)");
    f.view.m_bRit = false;
    f.view.m_nEnergyRange = 1; // Fast: no suffix, temperature shown
    EXPECT_EQ(f.Label(0), "LIB,U235,Absorption,300K");
}

TEST(Legend, ShowRitInLabelByRange) {
    GraphSet set;
    // Boundaries 1e7 .. 1e-5: F + R + 1 = 9 is 0.01 eV.
    SetGraph(set, 0, kAbsorption, DecadeBounds(7, -5), std::vector<float>(12, 1), 4, 4);
    ViewState view;
    const bool expected[] = {true, false, true, false, true, true};
    for (int range = 0; range < 6; ++range) {
        view.m_nEnergyRange = range;
        EXPECT_EQ(ShowRitInLabel(set, view, 0), expected[range]) << range;
    }
    // In range 6 the view's own lower energy decides. The limit itself still counts: 0.01 eV shows
    // the suffix, 0.005 eV does not.
    view.m_nEnergyRange = 6;
    view.m_fEnergyMin = 0.01f;
    EXPECT_TRUE(ShowRitInLabel(set, view, 0));
    view.m_fEnergyMin = 0.005f;
    EXPECT_FALSE(ShowRitInLabel(set, view, 0));
    view.m_nEnergyRange = 9;
    EXPECT_FALSE(ShowRitInLabel(set, view, 0));
}

TEST(Legend, RowsInTheLogLogPlotFollowTheOffsets) {
    GraphSet set;
    ViewState view;
    RecordingSurface surface;
    SetGraph(set, 0, kTotal, DecadeBounds(7, -5), {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6}, 4, 4);
    SetGraph(set, 1, kTotal, DecadeBounds(7, -5), {10, 2, 3, 10, 5, 4, 3, 2, 3, 4, 5, 6}, 4, 4);
    set.m_graphs[1].bSymbols = true;
    view.m_bLegend = true;
    view.m_nLegendX = 16;
    view.m_nLegendY = 10;
    view.m_nGraphs = 2;
    RecordingMessages messages;
    OnDraw(surface, set, view, 1, messages);
    // xL = −4165, yT = 10000, nTickX = 52, nTickY = 78, text height 250.
    const int y0 = 10000 - 10 * 78;
    EXPECT_TRUE(surface.HasLine({-4165 + 16 * 52, y0}, {-4165 + 26 * 52, y0}));
    EXPECT_TRUE(surface.HasLine({-4165 + 16 * 52, y0 - 250}, {-4165 + 26 * 52, y0 - 250}));
    const RecordedCall* row = surface.FindText("LIB,U235,Total,300K");
    ASSERT_NE(row, nullptr);
    // The text starts one tick after the sample line's end at tick 26, and half the text height of
    // 250 above the line, which centres it on the line.
    EXPECT_EQ(row->points[0], (Point{-4165 + 27 * 52, 10000 + 125 - 780}));
    EXPECT_EQ(surface.CountText("LIB,U235,Total,300K"), 2);
    // The second row has a symbol (square) at the middle of its sample line.
    bool square = false;
    // The square is centred on tick 21, midway between 16 and 26, and 250 lower than the first
    // row: x = -4165 + 1092 - 46 = -3119, y = 9220 - 250 - 70 = 8900.
    for (const RecordedCall& call : surface.Calls())
        square = square || (call.kind == RecordedCall::kRectangle &&
                            call.points[0] == (Point{-4165 + 21 * 52 - 46, y0 - 250 - 70}));
    EXPECT_TRUE(square); // size (78, 117): hx = 46, hy = 70
}

} // namespace
} // namespace qelvar
