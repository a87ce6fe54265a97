// The graph bar: what it shows of a graph, its number checks, and Remove with the view's
// reloads running after the bar's handler and before the view paints.

#include "core/graphs/GraphBarModel.h"
#include "core/graphs/GraphEditing.h"
#include "core/graphs/GraphSelectModel.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/wims/RitTables.h"
#include "support/EditFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace qelvar {
namespace {

using test::DemoGraph;

// One user-interface thread: sent requests run at once, posted ones after the current
// handler in order, and a requested repaint only when nothing is pending.
class EventLoopView : public GraphBarView, public GraphEditHost {
public:
    void SendResetRatio() override {
        log.push_back("ratio");
        editing->OnResetRatio();
    }
    // Only the request is logged and nothing is added, so the view's graph count stays as it was
    // and a test can compare the 0-based slot that was sent.
    void SendAddGraph(int slot) override { log.push_back("add " + std::to_string(slot)); }
    void SendEditGraph(int slot) override { log.push_back("edit " + std::to_string(slot)); }
    // The log entry is made when the reload is posted, not when it runs. The slot is captured by
    // value because the queued call outlives this handler.
    void PostReloadGraph(int slot) override {
        log.push_back("post reload " + std::to_string(slot));
        posted.push_back([this, slot] { editing->OnReloadGraph(slot); });
    }
    // The new count reaches the view's state at once, while reloads posted before it still wait in
    // the queue. Between the two the view counts graphs that are not loaded yet.
    void SendSetGraphCount(int n) override {
        log.push_back("count " + std::to_string(n));
        editing->OnSetGraphCount(n);
    }
    bool RunSelectDialog() override { return false; }
    bool RunScatteringDialog() override { return false; }
    // A flag instead of a counter: several requests before the queue is empty end in a single
    // paint.
    void Repaint() override { bRepaintRequested = true; }
    void PostGraphAdded(int) override {}
    void PostGraphsCleared() override {}

    // Runs what is pending, then the paint; `paint` sees the graph set as the view would.
    void RunUntilIdle(const std::function<void()>& paint) {
        // The queue is tested again after each call, so a reload that posts more work has that
        // work run before the paint too.
        while (!posted.empty()) {
            // The call is taken out of the queue before it runs, so it may push to the deque
            // without touching the function being executed.
            auto next = std::move(posted.front());
            posted.pop_front();
            next();
        }
        if (bRepaintRequested)
            paint();
        // Cleared after the paint, so a repaint requested from inside the paint callback does not
        // carry over to the next run.
        bRepaintRequested = false;
    }

    // Not owned. It has to be set before a request is sent, since the send and reload handlers use
    // it without a check.
    GraphEditing* editing = nullptr;
    std::deque<std::function<void()>> posted;
    // Requests in the order they were made; the tests compare it whole to check the sequence as
    // well as the content.
    std::vector<std::string> log;
    bool bRepaintRequested = false;
};

class GraphBarModelTest : public ::testing::Test, public test::EditFixture {
protected:
    // The loop and the editor refer to each other: the editor takes the loop by reference when
    // constructed, and the loop gets its pointer here, once both exist.
    GraphBarModelTest() { m_loop.editing = &m_editing; }
    // The bar keeps its own graph count, so it is copied from the view before the dialog is
    // initialised. Call this after the graphs have been added.
    void Open() {
        m_bar.m_nGraphs = m_view.m_nGraphs;
        m_bar.OnInitDialog();
    }

    EventLoopView m_loop;
    GraphSelectModel m_select{m_graphs, m_libs, m_messages};
    ScatteringChoice m_scattering;
    // Members are constructed in the order of declaration, so the editor and the bar stay below
    // the objects whose references they take.
    GraphEditing m_editing{m_graphs, m_libs, m_view, m_messages, m_select, m_scattering, m_loop};
    GraphBarModel m_bar{m_graphs, m_messages, m_loop};
};

TEST_F(GraphBarModelTest, ShowsTheGraphsDescription) {
    GraphChoice out = DemoGraph(0, "H1-in-H2O", kScattering, 600);
    out.outScattering = true;
    // A table graph: the temperature and background cross section shown come from the point set on
    // the next line, not from the -1.
    GraphChoice table = DemoGraph(0, "U-238", kAbsorption, -1, true);
    table.absPoint = RitPoint{50.0f, 900.5f};
    GraphChoice fission = DemoGraph(0, "U-235", kFission, -1, true);
    fission.fisPoint = RitPoint{100.0f, 600.0f};
    for (const GraphChoice& choice : {table, out, DemoGraph(0, "Background-scatterer", kTransport),
                                      fission, DemoGraph(0, "U-235", kNuFission, 900)})
        ASSERT_TRUE(AddGraph(choice));
    Open();
    // The first description at opening shows a table temperature with "%f".
    EXPECT_EQ(m_bar.m_strType, "Absorption(RIT)");
    // The same 900.5 is shown as "900" once the spin selects graph 1 again, as the first case
    // below checks.
    EXPECT_EQ(m_bar.m_strTemp, "900.500000");
    EXPECT_EQ(m_bar.m_strBkgSigma, "50");
    EXPECT_TRUE(m_bar.m_bBkgSigmaShown);
    EXPECT_EQ(m_bar.m_nSpinMax, 5);

    struct Case {
        int position;
        const char *nuclide, *nin, *type, *temp;
        bool bSigma;
    };
    const Case cases[] = {
        {1, "U-238", "92238", "Absorption(RIT)", "900", true},
        {2, "H1-in-H2O", "1001", "Out Scattering", "600", false},
        {3, "Background-scatterer", "9999", "BkgScat", "293", false},
        {4, "U-235", "92235", "Fission(RIT)", "600", true},
        {5, "U-235", "92235", "NuFission", "900", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The spin position is the 1-based graph number, so position 1 is the graph in slot 0.
        m_bar.OnSpin(c.position);
        EXPECT_EQ(m_bar.m_strLibrary, "DEMO");
        EXPECT_EQ(m_bar.m_strNuclide, c.nuclide);
        EXPECT_EQ(m_bar.m_strNin, c.nin);
        EXPECT_EQ(m_bar.m_strType, c.type);
        EXPECT_EQ(m_bar.m_strTemp, c.temp);
        EXPECT_EQ(m_bar.m_bBkgSigmaShown, c.bSigma);
        EXPECT_EQ(m_bar.m_strNumber, std::to_string(c.position));
        EXPECT_EQ(m_bar.m_nSpinPos, c.position);
    }
    EXPECT_EQ(m_bar.m_strBkgSigma, "100"); // kept from the last table graph, hidden
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list here.
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.Texts().front();
}

// Four graphs are loaded and number 2 is removed, so slots 2 and 3 move down to slots 1 and 2 and
// slot 0 stays where it is.
TEST_F(GraphBarModelTest, RemovingGraphTwoOfThreeMovesTheThirdDown) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-238", kAbsorption, 600)));
    GraphChoice third = DemoGraph(0, "U-235", kAbsorption, -1, true);
    third.absPoint = RitPoint{100.0f, 600.0f};
    ASSERT_TRUE(AddGraph(third));
    GraphChoice fourth = DemoGraph(0, "H1-in-H2O", kScattering, 600);
    fourth.outScattering = true;
    ASSERT_TRUE(AddGraph(fourth));
    for (int k = 0; k < 4; ++k)
        m_graphs.m_graphs[static_cast<size_t>(k)].logPen.color = Rgb(k, k, k);
    // Set on the slot to be removed only, so that the check after the removal can tell a property
    // of the position from one of the graph that moves into it.
    m_graphs.m_graphs[1].bSymbols = true;
    ASSERT_TRUE(
        ReadRitTables(m_libs, 0, m_graphs, 2, 92235, m_messages)); // the table plot's tables
    // Taken before the removal, which leaves slot 2 with another graph and no tables. The
    // assertion below keeps the later comparison from passing on zero tables.
    const size_t tables = m_graphs.m_ritRecords[2].ppTables.size();
    ASSERT_GT(tables, 0u);
    // Switched on so that the reset sent by the bar has something to turn off.
    m_view.m_bRatio = true;
    Open();
    m_bar.OnSpin(2);
    m_bar.OnRemove();

    // The ratio goes first, then one reload for each of the three graphs that remain, including
    // the unmoved slot 0, and the count last.
    EXPECT_EQ(m_loop.log, (std::vector<std::string>{"ratio", "post reload 0", "post reload 1",
                                                    "post reload 2", "count 3"}));
    EXPECT_FALSE(m_view.m_bRatio);
    EXPECT_EQ(m_view.m_nGraphs, 3);
    // Nothing is reloaded yet when the count arrives; the paint comes after the reloads.
    EXPECT_FALSE(m_graphs.m_graphs[0].IsLoaded());
    // Without this flag the checks inside the callback would pass unnoticed if the paint never
    // ran.
    bool painted = false;
    m_loop.RunUntilIdle([&] {
        painted = true;
        for (int k = 0; k < m_view.m_nGraphs; ++k)
            EXPECT_TRUE(m_graphs.m_graphs[static_cast<size_t>(k)].IsLoaded()) << k;
    });
    EXPECT_TRUE(painted);

    const GraphRecord& moved = m_graphs.m_graphs[1];
    EXPECT_EQ(moved.szName, "U-235");
    EXPECT_EQ(moved.nReaction, kAbsorption);
    EXPECT_TRUE(moved.bRit);
    // The table point and the tables travel with the graph from slot 2 to slot 1, unlike the pen
    // and the symbols.
    EXPECT_EQ(m_graphs.m_ritRecords[1].fAbsSigma, 100.0f);
    EXPECT_EQ(m_graphs.m_ritRecords[1].ppTables.size(), tables);
    EXPECT_EQ(moved.logPen.color, Rgb(1, 1, 1)); // the pen stays with the position
    EXPECT_TRUE(moved.bSymbols);
    EXPECT_EQ(m_graphs.m_graphs[2].szName, "H1-in-H2O");
    EXPECT_TRUE(m_graphs.m_graphs[2].bOutScattering);
    EXPECT_EQ(m_graphs.m_graphs[2].logPen.color, Rgb(2, 2, 2));
    // Slot 2 now holds a graph without tables and slot 3 is past the count; neither may keep
    // tables of its earlier graph.
    EXPECT_TRUE(m_graphs.m_ritRecords[2].ppTables.empty());
    EXPECT_TRUE(m_graphs.m_ritRecords[3].ppTables.empty());
    // The bar shows the graph before the removed one.
    EXPECT_EQ(m_bar.m_nGraphs, 3);
    EXPECT_EQ(m_bar.m_nGraph, 1);
    EXPECT_EQ(m_bar.m_strNuclide, "U-235");
    EXPECT_EQ(m_bar.m_nSpinMax, 3);
    EXPECT_EQ(m_bar.m_nSpinPos, 1);
    EXPECT_TRUE(m_messages.m_entries.empty()) << m_messages.Texts().front();
}

// There is no graph before number 1, so the bar stays at 1 and shows the graph that moved into it.
TEST_F(GraphBarModelTest, RemovingGraphOneOfTwoLeavesOne) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
    Open();
    m_bar.OnRemove();
    // Nothing is painted here, but the posted reloads must run before the graph can be loaded.
    m_loop.RunUntilIdle([] {});
    EXPECT_EQ(m_view.m_nGraphs, 1);
    EXPECT_EQ(m_graphs.m_graphs[0].szName, "Fe-natural");
    EXPECT_TRUE(m_graphs.m_graphs[0].IsLoaded());
    EXPECT_EQ(m_bar.m_nGraph, 1);
    EXPECT_EQ(m_bar.m_strNuclide, "Fe-natural");
    EXPECT_EQ(m_bar.m_nSpinMin, 1);
    EXPECT_EQ(m_bar.m_nSpinMax, 1);

    m_loop.log.clear();
    m_bar.OnRemove();
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{
                  " Only One graph exist. Instead of removing You Can edit this graph"});
    // The ratio is reset even though the removal is then refused; no reload or count follows.
    EXPECT_EQ(m_loop.log, std::vector<std::string>{"ratio"});
    EXPECT_EQ(m_view.m_nGraphs, 1);
}

TEST_F(GraphBarModelTest, NumbersOutsideTheGraphsInUseAreRefused) {
    ASSERT_TRUE(AddGraph(DemoGraph(0, "U-235", kTotal)));
    ASSERT_TRUE(AddGraph(DemoGraph(0, "Fe-natural", kAbsorption)));
    Open();
    struct Case {
        const char* text;
        const char* message; // empty: taken
    };
    const Case cases[] = {
        {"3", "Please enter an integer between 1 and 2."},
        {"0", "Please enter an integer between 1 and 2."},
        {"9", "Please enter an integer between 1 and 2."},
        {"x", "Please enter an integer."},
        {"", "Please enter an integer."},
        {"2", ""},
        {" 1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The three buttons share one number check, so each text is tried on all of them. Remove
        // comes last because an accepted removal changes the count that the expected messages
        // name.
        for (void (GraphBarModel::*button)() :
             {&GraphBarModel::OnAdd, &GraphBarModel::OnEdit, &GraphBarModel::OnRemove}) {
            m_messages.m_entries.clear();
            m_loop.log.clear();
            // Set directly, without the edit handler, so the check is made on the text found when
            // the button is pressed.
            m_bar.m_strNumber = c.text;
            (m_bar.*button)();
            EXPECT_EQ(m_loop.log.front(), "ratio");
            if (*c.message) {
                EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{c.message});
                EXPECT_EQ(m_loop.log.size(), 1u);
            } else {
                EXPECT_TRUE(m_messages.m_entries.empty());
                EXPECT_GT(m_loop.log.size(), 1u);
                if (button == &GraphBarModel::OnRemove)
                    return; // one graph is left
            }
        }
    }
}

TEST_F(GraphBarModelTest, TypedNumberOfAGraphInUseShowsThatGraph) {
    for (const char* name : {"U-235", "U-238", "Fe-natural"})
        ASSERT_TRUE(AddGraph(DemoGraph(0, name, kAbsorption)));
    Open();
    struct Case {
        const char* typed;
        int shown; // number of the graph the field, the spin and the description show
    };
    // Text that is no graph in use leaves the last graph shown (Add and the others refuse it).
    const Case cases[] = {{"3", 3}, {"", 3}, {"9", 3}, {"x", 3}, {"2 ", 2}, {"0", 2}, {"1", 1}};
    // The cases run on one bar and build on each other: "0" is expected to show graph 2 because "2
    // " was typed just before it, while the earlier invalid texts leave graph 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_bar.OnNumberEdited(c.typed);
        // The field keeps the text as typed, even the trailing space of "2 ", while the spin and
        // the description follow the number read from it.
        EXPECT_EQ(m_bar.m_strNumber, c.typed);
        EXPECT_EQ(m_bar.m_nSpinPos, c.shown);
        EXPECT_EQ(m_bar.m_nGraph, c.shown);
        EXPECT_EQ(m_bar.m_strNuclide, m_graphs.m_graphs[static_cast<size_t>(c.shown - 1)].szName);
    }
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(GraphBarModelTest, AddAndEditSendTheShownGraph) {
    for (const char* name : {"U-235", "U-238", "Fe-natural"})
        ASSERT_TRUE(AddGraph(DemoGraph(0, name, kAbsorption)));
    Open();
    m_bar.OnSpin(3);
    m_bar.OnAdd();
    m_bar.m_strNumber = "2"; // typed, the spin stays at 3
    m_bar.OnEdit();
    // Numbers become slots by subtracting one: the spin at 3 adds with slot 2 as the model, and
    // the typed 2 edits slot 1.
    EXPECT_EQ(m_loop.log, (std::vector<std::string>{"ratio", "add 2", "ratio", "edit 1"}));
    EXPECT_EQ(m_bar.m_strNuclide, "U-238");
    EXPECT_EQ(m_bar.m_nSpinPos, 3);

    // Called by hand, as the host only logs the add. The bar raises its range and moves to the new
    // number.
    m_bar.OnGraphAdded(4);
    EXPECT_EQ(m_bar.m_nSpinMax, 4);
    EXPECT_EQ(m_bar.m_nSpinPos, 4);
    EXPECT_EQ(m_bar.m_strNumber, "4");
    m_bar.OnGraphsCleared();
    EXPECT_EQ(m_bar.m_nGraphs, 1);
    EXPECT_EQ(m_bar.m_nSpinMax, 1);
    EXPECT_EQ(m_bar.m_strNuclide, "U-235");

    // Only the bar's own count is raised to the limit; the check needs no further graphs to be
    // loaded.
    m_bar.m_nGraphs = kMaxGraphs;
    m_loop.log.clear();
    m_bar.OnAdd();
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{"This program can display only 8 graphs"});
    EXPECT_EQ(m_loop.log, std::vector<std::string>{"ratio"});
}

} // namespace
} // namespace qelvar
