// The scattering matrix plot on the recording surface: where each cell lies, its colour on the
// logarithmic scale, the colour bar, the caption, and the readout that inverts the same cells.

#include "core/view/MatrixPlot.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/HoverText.h"
#include "core/view/PlotPaint.h"
#include "core/view/Readout.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

using namespace qelvar;
using namespace qelvar::test;

namespace {

ScatterRow Row(int selfPos, std::vector<float> values) {
    ScatterRow row;
    row.selfPos = selfPos;
    row.count = static_cast<int>(values.size());
    row.values = std::move(values);
    return row;
}

// Four groups (1 fast, 1 resonance, 2 thermal): cells from 0.001 to 10 barn, a zero in a row,
// up-scatter in the last group.
struct MatrixScene {
    GraphSet set;
    ViewState view;
    MatrixScene() {
        GraphRecord& g = set.m_graphs[0];
        g.szName = "H1-in-H2O";
        g.szLibName = "SMALL";
        g.nReaction = kTotal;
        g.nFastGroups = 1;
        g.nResGroups = 1;
        g.nThermalGroups = 2;
        g.nTemp = 293;
        g.pEnergyBounds = {1e7f, 1e4f, 1.0f, 0.1f, 1e-5f};
        g.pAbsorption = {1, 1, 1, 1};
        g.pScatter = {Row(1, {10, 0.1f, 0.001f}), Row(1, {1, 0}), Row(1, {0.5f, 0.01f}),
                      Row(2, {0.2f, 5})};
        view.m_nGraphs = 1;
        view.m_bMatrix = true;
    }
};

const RecordedCall* CellAt(const RecordingSurface& s, int from, int to, int groups) {
    for (const RecordedCall& c : s.Calls())
        if (c.kind == RecordedCall::kSolidRect &&
            c.points[0] == Point{MatrixColumnX(to, groups), MatrixRowY(from, groups)} &&
            c.points[1] == Point{MatrixColumnX(to + 1, groups), MatrixRowY(from + 1, groups)})
            return &c;
    return nullptr;
}

} // namespace

TEST(MatrixPlot, CellsAreColouredOnTheLogScaleAndZerosLeftBlank) {
    MatrixScene scene;
    RecordingSurface surface;
    RecordingMessages messages;
    OnDraw(surface, scene.set, scene.view, 1, messages);
    struct Case {
        int from, to;
        float value; // 0: no cell
    } cases[] = {{0, 0, 10},    {0, 1, 0.1f}, {0, 2, 0.001f}, {1, 1, 1}, {1, 2, 0}, {2, 2, 0.5f},
                 {2, 3, 0.01f}, {3, 2, 0.2f}, {3, 3, 5},      {1, 0, 0}, {2, 0, 0}, {0, 3, 0}};
    for (const Case& c : cases) {
        const RecordedCall* cell = CellAt(surface, c.from, c.to, 4);
        if (c.value == 0) {
            EXPECT_EQ(cell, nullptr) << c.from << " -> " << c.to;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.from << " -> " << c.to;
        EXPECT_EQ(cell->brush.color, MatrixColor(c.value, 0.001f, 10)) << c.from << " -> " << c.to;
    }
    // The ends of the scale: the smallest cell dark violet, the largest yellow.
    EXPECT_EQ(CellAt(surface, 0, 2, 4)->brush.color, Rgb(68, 1, 84));
    EXPECT_EQ(CellAt(surface, 0, 0, 4)->brush.color, Rgb(253, 231, 37));
    // Group 0 at the top left: row 0 at the top of the window, column 0 at its left.
    EXPECT_EQ(CellAt(surface, 0, 0, 4)->points[0], (Point{0, kMatrixWindow}));
    // The colour bar's decades, 0.001 to 10 barn, and the caption with the temperature.
    for (const char* label : {"0.001", "0.01", "0.1", "1", "10", "barn"})
        EXPECT_NE(surface.FindText(label), nullptr) << label;
    EXPECT_NE(surface.FindText("H1-in-H2O (SMALL) P0 scattering matrix, thermal groups at 293 K"),
              nullptr);
    // Energy bounds on both axes (every group with four groups).
    EXPECT_EQ(surface.CountText("1e+07"), 2);
    EXPECT_EQ(surface.CountText("1e-05"), 2);
}

TEST(MatrixPlot, ColourScaleAndLabelSteps) {
    EXPECT_EQ(MatrixColor(1, 1, 100), Rgb(68, 1, 84));
    EXPECT_EQ(MatrixColor(100, 1, 100), Rgb(253, 231, 37));
    EXPECT_EQ(MatrixColor(10, 1, 100), Rgb(33, 145, 140)); // the middle of the log scale
    EXPECT_EQ(MatrixColor(1e-9f, 1, 100), Rgb(68, 1, 84)); // held to the ends
    EXPECT_EQ(MatrixColor(3, 3, 3), Rgb(253, 231, 37));    // one value: the top colour
    struct Step {
        int groups, step;
    } steps[] = {{4, 1},    {10, 1},    {11, 2},     {69, 10},       {172, 20},
                 {250, 25}, {600, 100}, {2000, 200}, {100000, 10000}};
    for (const Step& s : steps)
        EXPECT_EQ(MatrixLabelStep(s.groups), s.step) << s.groups;
}

TEST(MatrixPlot, ReadoutNamesTheCellUnderThePointer) {
    MatrixScene scene;
    const int width = 1200, height = 800;
    const Mapping mapping =
        ScreenPlotMapping(width, height, {kMatrixWindow, -kMatrixWindow}, {0, 0});
    struct Case {
        int from, to;
        float value;
    } cases[] = {{0, 0, 10}, {3, 2, 0.2f}, {1, 2, 0}, {3, 3, 5}};
    for (const Case& c : cases) {
        const Point centre =
            mapping.LogicalToDevice({(MatrixColumnX(c.to, 4) + MatrixColumnX(c.to + 1, 4)) / 2,
                                     (MatrixRowY(c.from, 4) + MatrixRowY(c.from + 1, 4)) / 2});
        const MatrixCell cell = MatrixCellAt(scene.set, scene.view, centre, width, height);
        ASSERT_TRUE(cell.bInside);
        EXPECT_EQ(cell.from, c.from);
        EXPECT_EQ(cell.to, c.to);
        EXPECT_FLOAT_EQ(cell.value, c.value);
    }
    const Point p = mapping.LogicalToDevice({MatrixColumnX(2, 4) + 10, MatrixRowY(3, 4) - 10});
    EXPECT_EQ(ComputeHoverText(scene.set, scene.view, 1, p, width, height),
              "From group 3 (0.1 - 1e-05 eV) to group 2 (1 - 0.1 eV): 0.2 barn");
    const ReadoutPoint point = ComputeReadout(scene.set, scene.view, 1, p, width, height);
    EXPECT_TRUE(point.bValueSet);
    EXPECT_FLOAT_EQ(point.fValue, 0.2f);
    EXPECT_FLOAT_EQ(point.fEnergy, 1.0f);
    // Outside the matrix (the colour bar, the margin): nothing.
    const Point bar = mapping.LogicalToDevice({(kBarLeft + kBarRight) / 2, kMatrixWindow / 2});
    EXPECT_FALSE(MatrixCellAt(scene.set, scene.view, bar, width, height).bInside);
    EXPECT_EQ(ComputeHoverText(scene.set, scene.view, 1, {5, 5}, width, height), "");
}

TEST(MatrixPlot, WithoutScatteringRowsANotice) {
    MatrixScene scene;
    scene.set.m_graphs[0].nReaction = kAbsorption;
    scene.set.m_graphs[0].pScatter.clear();
    RecordingSurface surface;
    RecordingMessages messages;
    OnDraw(surface, scene.set, scene.view, 1, messages);
    EXPECT_EQ(MatrixGraphIndex(scene.set, scene.view), -1);
    EXPECT_NE(surface.FindText("No graph shows scattering rows: the matrix is that of a Total or "
                               "Scattering graph"),
              nullptr);
    // The matrix of the first graph with rows is shown.
    scene.set.m_graphs[1] = MatrixScene().set.m_graphs[0];
    scene.view.m_nGraphs = 2;
    EXPECT_EQ(MatrixGraphIndex(scene.set, scene.view), 1);
}

TEST(MatrixPlot, ThePrintedPageHasTheSameCells) {
    MatrixScene scene;
    RecordingSurface page(0, 0, true, 600, 297);
    RecordingMessages messages;
    OnDraw(page, scene.set, scene.view, 1, messages);
    int cells = 0;
    for (const RecordedCall& c : page.Calls())
        if (c.kind == RecordedCall::kSolidRect && c.points[0].x < kMatrixRight &&
            c.brush.color != 0x00FFFFFF)
            ++cells;
    EXPECT_EQ(cells, 8);
}
