// Add, Edit, Clear All and the table plot's check through the view's handlers, with the
// selection dialog's real model driven by a script and the demo library on disk.

#include "core/graphs/GraphEditing.h"
#include "core/graphs/GraphSelectModel.h"
#include "core/graphs/GraphValues.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "support/EditFixture.h"
#include "support/RitFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace qelvar {
namespace {

using test::DemoGraph;

// The view's dialogs and window as the editing code sees them: the selection dialog runs the
// model's opening, then the script, then OK with what the controls show.
class ScriptedHost : public GraphEditHost {
public:
    // A false result stands for Cancel and skips the model's OK. Otherwise the result of the
    // model's OK becomes the result of the dialog, taken from the controls as the script left
    // them.
    bool RunSelectDialog() override {
        model->OnInitDialog();
        // Recorded before the script runs, so the tests see what the dialog opened with and not
        // what was chosen in it.
        opened = model->ShownEdits();
        caption = model->m_strCaption;
        // Without a script the dialog is confirmed unchanged, which is how the edit without a
        // change is tested.
        if (select && !select(*model))
            return false;
        return model->OnOk(model->ShownEdits());
    }
    bool RunScatteringDialog() override {
        ++scatteringRuns;
        // Read before the script, which overwrites the choice; afterwards the preset could no
        // longer be seen.
        presetOut = choice->m_bOut;
        return scatter ? scatter(*choice) : true;
    }
    void Repaint() override { ++repaints; }
    // Receives the 1-based graph number, so a graph put into slot 3 is recorded as 4.
    void PostGraphAdded(int n) override { added.push_back(n); }
    void PostGraphsCleared() override { ++cleared; }

    // Neither pointer is owned, and both must be set before a dialog is run, since the methods use
    // them without a check.
    GraphSelectModel* model = nullptr;
    ScatteringChoice* choice = nullptr;
    // Changes the model as a user would; returning false cancels the dialog.
    std::function<bool(GraphSelectModel&)> select;
    std::function<bool(ScatteringChoice&)> scatter;
    SelectionEdits opened;
    std::string caption;
    int repaints = 0, cleared = 0, scatteringRuns = 0;
    bool presetOut = false;
    std::vector<int> added;
};

// Calls the handler with the index of the entry, as a selection in the list would. If the text is
// missing, the assertion leaves this helper only, so the handler never gets a negative index but
// the calling test goes on.
void Choose(ComboList& list, const std::string& text, const std::function<void(int)>& handler) {
    const int index = list.IndexOf(text);
    ASSERT_GE(index, 0) << text;
    handler(index);
}

class GraphEditingTest : public ::testing::Test, public test::EditFixture {
protected:
    GraphEditingTest() {
        m_host.model = &m_select;
        m_host.choice = &m_scattering;
    }
    // These helpers are static and take the model as an argument, so scripts without captures can
    // call them.
    static void Type(GraphSelectModel& m, const std::string& type) {
        Choose(m.m_type, type, [&](int i) { m.OnTypeChanged(i); });
    }
    static void Nuclide(GraphSelectModel& m, const std::string& name) {
        Choose(m.m_nuclide, name, [&](int i) { m.OnNuclideChanged(i); });
    }
    static void Library(GraphSelectModel& m, const std::string& name) {
        Choose(m.m_library, name, [&](int i) { m.OnLibraryChanged(i); });
    }

    GraphSelectModel m_select{m_graphs, m_libs, m_messages};
    ScatteringChoice m_scattering;
    ScriptedHost m_host;
    // Declared last because it takes references to the members above it, which have to be
    // constructed first.
    GraphEditing m_editing{m_graphs, m_libs, m_view, m_messages, m_select, m_scattering, m_host};
};

// The argument 2 is the slot of the model graph, U-238 fission at 900. The dialog opens with its
// selection, and the new graph goes to slot 3, shown as number 4.
TEST_F(GraphEditingTest, AddOpensOnTheModelGraphAndTakesTheNextSlot) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kFission, 900)));
    m_view.m_bRatio = true;
    m_host.select = [](GraphSelectModel& m) {
        Nuclide(m, "Pu-239");
        return true;
    };
    // The ratio is reset by a separate request that comes before the add, in the order in which
    // the graph bar sends them.
    m_editing.OnResetRatio();
    m_editing.OnAddGraph(2);

    EXPECT_FALSE(m_view.m_bRatio);
    EXPECT_EQ(m_host.caption, "Adding Graph No. 4");
    EXPECT_EQ(m_host.opened.library, "DEMO");
    EXPECT_EQ(m_host.opened.nuclide, "U-238");
    EXPECT_EQ(m_host.opened.nin, "92238");
    EXPECT_EQ(m_host.opened.type, "Fission");
    EXPECT_EQ(m_host.opened.temp, "900");
    EXPECT_EQ(m_view.m_nGraphs, 4);
    const GraphRecord& added = m_graphs.m_graphs[3];
    EXPECT_TRUE(added.IsLoaded());
    EXPECT_EQ(added.szName, "Pu-239");
    EXPECT_EQ(added.szSymbol, "Pu239");
    // The script changed the nuclide only, so the reaction and the temperature are still those of
    // the model graph.
    EXPECT_EQ(added.nReaction, kFission);
    EXPECT_EQ(added.nTemp, 900);
    EXPECT_EQ(m_host.repaints, 1);
    EXPECT_EQ(m_host.added, std::vector<int>{4});
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.Texts().front();
}

TEST_F(GraphEditingTest, AddCopiesTheModelsClassSoTheTypeListFollowsIt) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "Background-scatterer", kTransport)));
    // A leftover class in the slot that the add will use. If it survived, the dialog would open
    // with the type list of the wrong class.
    m_graphs.m_graphs[1].szClass = "M"; // whatever slot 1 held before
    m_host.select = [](GraphSelectModel& m) {
        // Checked inside the script because the state of interest is the one while the dialog is
        // open. The script then cancels, so the count stays at 1.
        EXPECT_FALSE(m.m_bTypeShown);
        return false;
    };
    m_editing.OnAddGraph(0);
    EXPECT_EQ(m_view.m_nGraphs, 1);
    EXPECT_EQ(m_host.repaints, 0);
}

// The dialog is confirmed, yet the graph is refused: one message is shown, the count stays at 1,
// and neither a repaint nor an added notice follows.
TEST_F(GraphEditingTest, AddingEtaForANuclideWithoutFissionDataIsRefused) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    m_host.select = [](GraphSelectModel& m) {
        Nuclide(m, "Fe-natural");
        Type(m, "Eta");
        return true;
    };
    m_editing.OnAddGraph(0);
    EXPECT_EQ(m_view.m_nGraphs, 1);
    // Asserted, not just expected, because the next lines index the first entry.
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text, "Fe-natural is not Fissile ");
    EXPECT_EQ(m_messages.m_entries[0].caption, "Selection of Reaction Type or Eta ");
    EXPECT_EQ(m_messages.m_entries[0].icon, MessageIcon::kInformation);
    EXPECT_TRUE(m_host.added.empty());
    EXPECT_EQ(m_host.repaints, 0);
}

TEST_F(GraphEditingTest, AddScatteringAsksForTheVariant) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "O-16", kTotal)));
    m_host.select = [](GraphSelectModel& m) {
        Type(m, "Scattering");
        return true;
    };
    struct Case {
        bool bOk, bChooseOut, bExpectOut;
    };
    // The cases are OK with the out variant, Cancel with it chosen, and OK with total. Cancel does
    // not stop the add; the graph is taken with the total variant.
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        // Left at the opposite of the expected preset, so the check on the preset proves that it
        // was set anew before the dialog ran.
        m_scattering.m_bOut = true; // the dialog is preset before each run
        // The case is captured by value because the script stays in the host after this pass of
        // the loop has ended.
        m_host.scatter = [c](ScatteringChoice& s) {
            s.m_bOut = c.bChooseOut;
            s.m_bTotal = !c.bChooseOut;
            return c.bOk;
        };
        m_editing.OnAddGraph(0);
        EXPECT_FALSE(m_host.presetOut);
        const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(m_view.m_nGraphs - 1)];
        EXPECT_EQ(graph.nReaction, kScattering);
        EXPECT_EQ(graph.bOutScattering, c.bExpectOut);
    }
    // One graph at the start and one for each of the three passes, the cancelled one included.
    EXPECT_EQ(m_view.m_nGraphs, 4);
}

TEST_F(GraphEditingTest, EditWithoutChangeNeitherReloadsNorRepaints) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kAbsorption, 600, true)));
    // The address of the value buffer serves as the sign that the data was not loaded again; equal
    // values alone would not show it.
    const float* values = m_graphs.m_graphs[0].pAbsorption.data();
    // No script is set, so the dialog is confirmed as it opened. The table point passes through
    // the text of its edit fields and must still count as unchanged.
    m_editing.OnEditGraph(0);
    EXPECT_EQ(m_host.caption, "Editing Graph No. 1");
    EXPECT_EQ(m_graphs.m_graphs[0].pAbsorption.data(), values);
    EXPECT_EQ(m_host.repaints, 0);
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.Texts().front();
}

TEST_F(GraphEditingTest, EditOfTheTablePointReloads) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kAbsorption, 600, true)));
    // A copy of the values, since here the data itself must differ after the reload.
    const std::vector<float> before = m_graphs.m_graphs[0].pAbsorption;
    m_host.select = [](GraphSelectModel& m) {
        m.m_strAbsSigmaEdit = "1000";
        return true;
    };
    m_editing.OnEditGraph(0);
    EXPECT_EQ(m_graphs.m_ritRecords[0].fAbsSigma, 1000.0f);
    EXPECT_NE(m_graphs.m_graphs[0].pAbsorption, before);
    EXPECT_EQ(m_host.repaints, 1);
}

TEST_F(GraphEditingTest, EditScatteringAsksBeforeTheVariant) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        bool bDialogOk;
        bool bExpectOut;
        int repaints;
    };
    const Case cases[] = {
        {"yes, other variant", MessageAnswer::kYes, true, true, 1},
        {"yes, cancelled", MessageAnswer::kYes, false, false, 0},
        {"no", MessageAnswer::kNo, true, false, 0},
    };
    // Each case gets its own fixture, models and host, so every graph starts as the total variant
    // and no message or repaint carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditFixture fixture;
        ASSERT_TRUE(fixture.AddGraph(DemoGraph(0, "H1-in-H2O", kScattering)));
        GraphSelectModel select(fixture.m_graphs, fixture.m_libs, fixture.m_messages);
        ScatteringChoice scattering;
        ScriptedHost host;
        host.model = &select;
        host.choice = &scattering;
        // Flips both flags from their preset, so a total graph is offered as out scattering. The
        // cancelled case flips them too, which shows that the graph ignores the choice then.
        host.scatter = [&](ScatteringChoice& s) {
            s.m_bOut = !s.m_bOut;
            s.m_bTotal = !s.m_bTotal;
            return c.bDialogOk;
        };
        GraphEditing editing(fixture.m_graphs, fixture.m_libs, fixture.m_view, fixture.m_messages,
                             select, scattering, host);
        // Queued before the edit, because the question is asked and answered inside the handler.
        fixture.m_messages.m_answers = {c.answer};
        // Copied before the edit as the reference for the sum below, while the rows still hold the
        // total variant.
        const std::vector<ScatterRow> rows = fixture.m_graphs.m_graphs[0].pScatter;
        editing.OnEditGraph(0);

        ASSERT_EQ(fixture.m_messages.m_entries.size(), 1u);
        EXPECT_EQ(fixture.m_messages.m_entries[0].text, "Do you Like to Change Type of scattering");
        EXPECT_EQ(fixture.m_messages.m_entries[0].caption, "Scattering Type Confirmation");
        EXPECT_EQ(fixture.m_messages.m_entries[0].buttons, MessageButtons::kYesNo);
        // Answering no skips the variant dialog altogether.
        EXPECT_EQ(host.scatteringRuns, c.answer == MessageAnswer::kYes ? 1 : 0);
        EXPECT_FALSE(host.presetOut); // preset to the graph's variant: total
        const GraphRecord& graph = fixture.m_graphs.m_graphs[0];
        EXPECT_EQ(graph.bOutScattering, c.bExpectOut);
        EXPECT_EQ(host.repaints, c.repaints);
        EXPECT_TRUE(graph.IsLoaded());
        // Sums the stored values of the first row by hand, to be compared with the sum for group 0
        // after the reload.
        float total = 0;
        for (int v = 0; v < rows[0].count; ++v)
            total += rows[0].values[static_cast<size_t>(v)];
        if (c.bExpectOut) { // the within-group term is gone from the reloaded rows
            EXPECT_LT(GetScatteringSum(graph, 0), total);
        }
    }
}

// The script changes the type in the dialog before it cancels, so the test shows that choices in
// the dialog do not reach the record until OK.
TEST_F(GraphEditingTest, CancelledEditLeavesTheGraphAsItWas) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal, -1, true)));
    const float* values = m_graphs.m_graphs[0].pAbsorption.data();
    m_host.select = [](GraphSelectModel& m) {
        Type(m, "Fission");
        return false;
    };
    m_editing.OnEditGraph(0);
    EXPECT_EQ(m_graphs.m_graphs[0].nReaction, kTotal);
    EXPECT_TRUE(m_graphs.m_graphs[0].bRit);
    EXPECT_EQ(m_graphs.m_graphs[0].pAbsorption.data(), values);
    EXPECT_EQ(m_host.repaints, 0);
}

// The refusal covers the type only: the new nuclide is kept, the reaction falls back to the old
// kTotal, which needs no fission data, and the graph is reloaded and painted.
TEST_F(GraphEditingTest, EditToANuclideWithoutFissionDataKeepsTheOldType) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    m_host.select = [](GraphSelectModel& m) {
        Nuclide(m, "Zr-natural");
        Type(m, "Nubar");
        return true;
    };
    m_editing.OnEditGraph(0);
    const GraphRecord& graph = m_graphs.m_graphs[0];
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Zr-natural is not Fissile "});
    EXPECT_EQ(graph.szName, "Zr-natural");
    EXPECT_EQ(graph.nReaction, kTotal);
    EXPECT_TRUE(graph.IsLoaded());
    EXPECT_EQ(m_host.repaints, 1);
}

// Only the nuclide is changed, so the fallback type is Eta again, which Zr-natural cannot give
// either. With no type left to fall back on, the whole old graph is restored and a second message
// says so.
TEST_F(GraphEditingTest, EditWhoseOldTypeAlsoNeedsFissionDataKeepsTheOldGraph) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kEta, 600)));
    m_host.select = [](GraphSelectModel& m) {
        Nuclide(m, "Zr-natural");
        return true;
    };
    m_editing.OnEditGraph(0);
    const GraphRecord& graph = m_graphs.m_graphs[0];
    EXPECT_EQ(m_messages.Texts(),
              (std::vector<std::string>{"Zr-natural is not Fissile ",
                                        "Graph 1 keeps its previous nuclide U-235 and type Eta"}));
    EXPECT_EQ(graph.szName, "U-235");
    EXPECT_EQ(graph.szClass, "F");
    EXPECT_EQ(graph.nReaction, kEta);
    EXPECT_EQ(graph.nTemp, 600);
    EXPECT_TRUE(graph.IsLoaded());
    // A positive value shows that the fission data of U-235 is back too, not just the name and the
    // type.
    EXPECT_GT(GetEta(graph, 20), 0.0f);
}

TEST_F(GraphEditingTest, AGraphThatCannotBeReadIsNeitherAddedNorLeftEmpty) {
    // A second library whose file ends after the header: its list is fine, its data is not.
    const std::string broken = test::CopyDemoLibrary(m_dir, "broken");
    const std::string text = test::ReadFileText(broken);
    // The first fiftieth of the text is enough for the list of nuclides but not for their data, so
    // the selection succeeds and the failure comes only when the graph is read.
    wimsd::WriteFile(broken, text.substr(0, text.size() / 50));
    // The library is added behind the demo one, which stays at index 0, so the graph created next
    // still comes from DEMO.
    m_libs.AcceptStartupSelection({broken}, m_messages);
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal, 600)));
    const auto toBroken = [](GraphSelectModel& m) {
        Library(m, "BROKEN");
        return true;
    };
    m_host.select = toBroken;
    m_editing.OnAddGraph(0);
    ASSERT_FALSE(m_messages.m_entries.empty()); // the reader says where the file ends
    EXPECT_NE(m_messages.m_entries.back().text.find("broken.lib, line "), std::string::npos);
    EXPECT_EQ(m_view.m_nGraphs, 1);
    EXPECT_TRUE(m_host.added.empty());
    EXPECT_EQ(m_host.repaints, 0);

    m_messages.m_entries.clear();
    m_host.select = toBroken;
    m_editing.OnEditGraph(0);
    const GraphRecord& graph = m_graphs.m_graphs[0];
    ASSERT_FALSE(m_messages.m_entries.empty());
    // The last message is the one about the graph kept; what the reader reports about the file
    // comes before it.
    EXPECT_EQ(m_messages.m_entries.back().text,
              "Graph 1 keeps its previous nuclide U-235 and type Total");
    EXPECT_EQ(graph.szLibName, "DEMO");
    EXPECT_EQ(graph.nTemp, 600);
    EXPECT_TRUE(graph.IsLoaded());
    // The failed add above painted nothing, so this single repaint belongs to the edit that put
    // the old graph back.
    EXPECT_EQ(m_host.repaints, 1);
}

// Pens are reset in all slots but the first, symbols only in the slots that were in use, here 1
// and 2.
TEST_F(GraphEditingTest, ClearAllKeepsGraphOneAndResetsTheOtherColours) {
    for (const char* name : {"U-235", "U-238", "Fe-natural"})
        ASSERT_TRUE(AddGraph(DemoGraph(0, name, kAbsorption)));
    // All slots are marked, not just the three in use, with a blue part that differs by slot, so
    // the test can tell which ones the clearing touches.
    for (int k = 0; k < kMaxGraphs; ++k) {
        m_graphs.m_graphs[static_cast<size_t>(k)].logPen = {kPenDash, 3, Rgb(10, 20, 30 + k)};
        m_graphs.m_graphs[static_cast<size_t>(k)].bSymbols = true;
    }
    m_view.m_bRatio = true;
    m_view.m_bGraphBar = true;
    m_view.m_bRit = true;
    ASSERT_TRUE(m_editing.CanClearAll());
    m_editing.OnClearAll();

    EXPECT_EQ(m_view.m_nGraphs, 1);
    EXPECT_FALSE(m_view.m_bRatio);
    // The table plot stays on; of the view's switches set above, the ratio is the one turned off.
    EXPECT_TRUE(m_view.m_bRit);
    EXPECT_EQ(m_host.cleared, 1);
    EXPECT_EQ(m_host.repaints, 1);
    const GraphRecord& first = m_graphs.m_graphs[0];
    EXPECT_EQ(first.logPen.color, Rgb(10, 20, 30));
    EXPECT_EQ(first.logPen.width, 3);
    EXPECT_TRUE(first.bSymbols);
    EXPECT_TRUE(first.IsLoaded());
    for (int k = 1; k < kMaxGraphs; ++k) {
        const GraphRecord& graph = m_graphs.m_graphs[static_cast<size_t>(k)];
        EXPECT_EQ(graph.logPen.color, DefaultSlotColor(k)) << k;
        EXPECT_EQ(graph.logPen.style, kPenSolid);
        EXPECT_EQ(graph.logPen.width, 1);
        EXPECT_FALSE(graph.IsLoaded());
        // Symbols of slots beyond the graphs in use are not the set's to reset.
        EXPECT_EQ(graph.bSymbols, k >= 3) << k;
    }
    EXPECT_EQ(m_graphs.m_graphs[1].nTemps, 0);
    // With one graph left there is nothing to clear. The handler is called all the same to show
    // that it checks this itself: the repaint count stays at 1.
    EXPECT_FALSE(m_editing.CanClearAll());
    m_editing.OnClearAll();
    EXPECT_EQ(m_host.repaints, 1);
}

// The new graph is not refused, only the plot: the count goes to 2 and the graph is painted and
// announced, but the table plot is switched off with a message.
TEST_F(GraphEditingTest, TablePlotRefusesAGraphWithAnotherGroupStructure) {
    const std::string rit = test::WriteRitLibrary(m_dir, test::MakeRitLibrary());
    m_libs.AcceptStartupSelection({rit}, m_messages);
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kAbsorption, -1, true)));
    m_view.m_bRit = true;
    m_host.select = [](GraphSelectModel& m) {
        Library(m, "RITLIB"); // holds U-238 too, in 7 groups instead of 69
        return true;
    };
    m_editing.OnAddGraph(0);
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{"Number of Energy groups should be same for all graphs"});
    EXPECT_FALSE(m_view.m_bRit);
    EXPECT_EQ(m_view.m_nGraphs, 2);
    EXPECT_EQ(m_graphs.m_graphs[1].Groups(), test::kRitFast + test::kRitRes + test::kRitThermal);
    EXPECT_EQ(m_host.repaints, 1);
    EXPECT_EQ(m_host.added, std::vector<int>{2});
}

TEST_F(GraphEditingTest, TablePlotCheckReloadsTablesOrRefuses) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kAbsorption, -1, true)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kAbsorption, -1, true)));
    m_view.m_bRit = true;
    // Any group other than the expected one would do; the check must move it to nFastGroups, the
    // 0-based index of the first group after the fast ones.
    m_view.m_nRitGroup = 20;
    m_editing.CheckRitPlot();
    EXPECT_TRUE(m_view.m_bRit);
    EXPECT_EQ(m_view.m_nRitGroup, m_graphs.m_graphs[1].nFastGroups);
    // The tables were not read beforehand in this test; the check loads them for the last graph,
    // one for each resonance group.
    EXPECT_EQ(m_graphs.m_ritRecords[1].ppTables.size(),
              static_cast<size_t>(m_graphs.m_graphs[1].nResGroups));

    m_graphs.m_graphs[1].nReaction = kTotal;
    m_editing.CheckRitPlot();
    EXPECT_FALSE(m_view.m_bRit);
    // The refusal before this switched the plot off, so it is turned on again for the next check
    // to have something to refuse.
    m_view.m_bRit = true;
    // The reaction types still differ here, absorption against total, yet the message expected is
    // the one on missing tables, so that condition takes precedence.
    m_graphs.m_graphs[0].bRit = m_graphs.m_graphs[1].bRit = false;
    m_editing.CheckRitPlot();
    EXPECT_FALSE(m_view.m_bRit);
    EXPECT_EQ(
        m_messages.Texts(),
        (std::vector<std::string>{"Reaction types should be same for all graphs",
                                  " Res. Int Table data is not available for all the graphs "}));
}

} // namespace
} // namespace qelvar
