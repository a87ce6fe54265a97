// The appearance dialog: descriptions, rows shown, and which change reaches the plot when.

#include "core/graphs/AppearanceModel.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "support/EditFixture.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::DemoGraph;

// The view's OnApplyAppearance, counting the repaints it asks for.
class ApplyingView : public AppearanceView {
public:
    void SendApplyAppearance() override {
        ApplyAppearance(*dialog, *graphs, *view);
        ++repaints;
    }
    AppearanceModel* dialog = nullptr;
    GraphSet* graphs = nullptr;
    ViewState* view = nullptr;
    int repaints = 0;
};

class AppearanceModelTest : public ::testing::Test, public test::EditFixture {
protected:
    AppearanceModelTest() {
        m_applying.dialog = &m_dialog;
        m_applying.graphs = &m_graphs;
        m_applying.view = &m_view;
        m_dialog.m_nSymbolStep = m_view.m_nSymbolStep; // the view's first update
    }
    void Open() {
        PrepareAppearance(m_dialog, m_graphs, m_view);
        m_dialog.OnInitDialog();
    }
    ApplyingView m_applying;
    AppearanceModel m_dialog{m_applying};
};

TEST_F(AppearanceModelTest, DescribesEachGraph) {
    GraphChoice out = DemoGraph(0, "H1-in-H2O", kScattering, 600);
    out.outScattering = true;
    GraphChoice abs = DemoGraph(0, "U-238", kAbsorption, -1, true);
    abs.absPoint = RitPoint{52.5f, 900.7f};
    GraphChoice fis = DemoGraph(0, "U-235", kFission, -1, true);
    fis.fisPoint = RitPoint{100.0f, 600.0f};
    for (const GraphChoice& choice : {DemoGraph(0, "U-235", kTotal, 900), out, abs, fis,
                                      DemoGraph(0, "U-235", kNuFission, -1, true)})
        ASSERT_TRUE(AddGraph(choice));
    const std::vector<std::string> expected = {
        "DEMO , U-235 , Total,900",
        "DEMO , H1-in-H2O , Out Scat,600",
        "DEMO , U-238 , Absorption(RIT: 5.2e+01 barn, 900 K)",
        "DEMO , U-235 , Fission(RIT:1.000000e+02 barn, 600 K)",
        "DEMO , U-235 , NuFission",
    };
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(DescribeGraph(m_graphs, k), expected[static_cast<size_t>(k)]);
}

TEST_F(AppearanceModelTest, RowsBeyondTheCountAreHiddenAndTheirColoursKept) {
    for (const char* name : {"U-235", "U-238", "Fe-natural"})
        ASSERT_TRUE(AddGraph(DemoGraph(0, name, kAbsorption)));
    m_graphs.m_graphs[6].logPen.color = Rgb(1, 2, 3);
    Open();
    for (int k = 0; k < kMaxGraphs; ++k)
        EXPECT_EQ(m_dialog.RowShown(k), k < 3) << k;
    EXPECT_EQ(m_dialog.m_strGraph[2], "DEMO , Fe-natural , Absorption,293");
    EXPECT_TRUE(m_dialog.m_strGraph[3].empty());
    EXPECT_EQ(m_dialog.m_nGray, 224);
    EXPECT_EQ(m_dialog.m_strSymbolStep, "5");
    ASSERT_TRUE(m_dialog.OnOk(m_messages));
    ApplyAppearanceOk(m_dialog, m_graphs, m_view);
    for (int k = 3; k < kMaxGraphs; ++k)
        EXPECT_EQ(m_graphs.m_graphs[static_cast<size_t>(k)].logPen.color,
                  k == 6 ? Rgb(1, 2, 3) : DefaultSlotColor(k));
}

TEST_F(AppearanceModelTest, GraphOnesColourWaitsForTheNextUpdate) {
    for (const char* name : {"U-235", "U-238"})
        ASSERT_TRUE(AddGraph(DemoGraph(0, name, kAbsorption)));
    Open();
    EXPECT_TRUE(m_dialog.OnChangeColor(0, Rgb(255, 0, 0)));
    EXPECT_EQ(m_applying.repaints, 0);
    EXPECT_EQ(m_graphs.m_graphs[0].logPen.color, DefaultSlotColor(0));

    // Graph 2's chooser sends even when it was cancelled, and takes graph 1's colour along.
    EXPECT_FALSE(m_dialog.OnChangeColor(1, std::nullopt));
    EXPECT_EQ(m_applying.repaints, 1);
    EXPECT_EQ(m_graphs.m_graphs[0].logPen.color, Rgb(255, 0, 0));
    EXPECT_EQ(m_graphs.m_graphs[1].logPen.color, DefaultSlotColor(1));

    m_dialog.OnChangeColor(0, Rgb(0, 255, 0));
    ASSERT_TRUE(m_dialog.OnOk(m_messages));
    ApplyAppearanceOk(m_dialog, m_graphs, m_view);
    EXPECT_EQ(m_graphs.m_graphs[0].logPen.color, Rgb(0, 255, 0));
}

TEST_F(AppearanceModelTest, SymbolTickThenCancelReachesThePlotOnlyWithALaterSend) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kAbsorption)));
    Open();
    m_dialog.OnSymbolClicked(0);
    EXPECT_EQ(m_applying.repaints, 0);
    EXPECT_FALSE(m_graphs.m_graphs[0].bSymbols); // Cancel here: the plot keeps no symbols
    // The box stays ticked at the next opening.
    Open();
    EXPECT_TRUE(m_dialog.m_bSymbols[0]);
    m_dialog.OnScreenWidth(3);
    EXPECT_TRUE(m_graphs.m_graphs[0].bSymbols);
    EXPECT_EQ(m_view.m_nScreenLineWidth, 3);
}

TEST_F(AppearanceModelTest, WidthsAndGray) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kAbsorption)));
    Open();
    for (int width : {2, 4, 6})
        EXPECT_FALSE(m_dialog.PrintWidthChecked(width)); // the view starts at 3
    m_dialog.OnPrintWidth(4);
    EXPECT_TRUE(m_dialog.PrintWidthChecked(4));
    EXPECT_EQ(m_applying.repaints, 0);
    EXPECT_EQ(m_view.m_nPrintLineWidth, 3);
    m_dialog.OnScreenWidth(1);
    EXPECT_EQ(m_view.m_nPrintLineWidth, 4);
    m_dialog.OnSliderReleased(255);
    EXPECT_EQ(m_view.m_nGray, 255);
    m_dialog.OnSliderReleased(0);
    EXPECT_EQ(m_view.m_nGray, 0);
    EXPECT_EQ(m_applying.repaints, 3);

    // A printer width chosen last is handed over with OK.
    m_dialog.OnPrintWidth(6);
    ASSERT_TRUE(m_dialog.OnOk(m_messages));
    ApplyAppearanceOk(m_dialog, m_graphs, m_view);
    EXPECT_EQ(m_view.m_nPrintLineWidth, 6);
    EXPECT_EQ(m_view.m_nScreenLineWidth, 1);
}

TEST_F(AppearanceModelTest, FrequencyMustBeAPositiveInteger) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kAbsorption)));
    Open();
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0", "Frequency must be 1 or more: a symbol is drawn at every n-th group."},
        {"-3", "Frequency must be 1 or more: a symbol is drawn at every n-th group."},
        {"2.5", "Please enter an integer."},
        {"", "Please enter an integer."},
        {"99999999999", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        m_messages.m_entries.clear();
        m_dialog.m_strSymbolStep = c.text;
        EXPECT_FALSE(m_dialog.OnOk(m_messages)) << c.text;
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_dialog.m_nSymbolStep, 5);
    }
    m_dialog.m_strSymbolStep = "3";
    ASSERT_TRUE(m_dialog.OnOk(m_messages));
    ApplyAppearanceOk(m_dialog, m_graphs, m_view);
    EXPECT_EQ(m_view.m_nSymbolStep, 3);
}

} // namespace
} // namespace qelvar
