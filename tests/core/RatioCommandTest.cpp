// The Ratio... command: enabling and check mark, the group-count check, the reference
// dialog's state and the description of each graph.

#include "core/view/RatioCommand.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "support/PlotFixtures.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

using test::DecadeBounds;
using test::SetGraph;

// The lower exponent is derived from the group count so that the bounds and the values agree: 12
// groups give decades 7 down to -5, which is 13 bounds, and 10 groups give 7 down to -3.
void Put(GraphSet& set, int slot, int reaction, int groups = 12) {
    SetGraph(set, slot, reaction, DecadeBounds(7, 7 - groups), std::vector<float>(groups, 2.0f), 4,
             4);
}

// Slots hold graphs whether or not they are in use; m_nGraphs decides how many of them the command
// looks at.
TEST(RatioCommand, EnabledForOneTypeOfDataWithTheModeAsCheckMark) {
    GraphSet set;
    ViewState view;
    EXPECT_TRUE(UpdateRatioCommand(set, view).bEnabled); // no graph
    Put(set, 0, kTotal);
    Put(set, 1, kAbsorption);
    view.m_nGraphs = 1;
    view.m_bRatio = true;
    // Slot 1 already holds absorption data, but with one graph in use it does not count, so the
    // command stays enabled.
    EXPECT_TRUE(UpdateRatioCommand(set, view).bEnabled);
    EXPECT_TRUE(UpdateRatioCommand(set, view).bChecked);
    view.m_nGraphs = 2;
    EXPECT_FALSE(UpdateRatioCommand(set, view).bEnabled);
    // The check mark goes although m_bRatio is still true: a disabled command shows none.
    EXPECT_FALSE(UpdateRatioCommand(set, view).bChecked);
    Put(set, 1, kTotal);
    EXPECT_TRUE(UpdateRatioCommand(set, view).bEnabled);
    view.m_bRatio = false;
    EXPECT_FALSE(UpdateRatioCommand(set, view).bChecked);
}

TEST(RatioCommand, DifferentGroupCountsAreToldAndChangeNothing) {
    GraphSet set;
    ViewState view;
    RecordingMessages messages;
    SelectReferenceModel dialog;
    Put(set, 0, kTotal, 12);
    Put(set, 1, kTotal, 10);
    view.m_nGraphs = 2;
    // Both graphs are of one type, so the differing counts, 12 and 10, are the reason for the
    // refusal. One message goes out and the mode stays off.
    EXPECT_EQ(BeginViewRatio(set, view, messages, dialog), RatioStep::kUnchanged);
    EXPECT_EQ(
        messages.Texts(),
        std::vector<std::string>{" No. of Groups differ in graphs. Comparision is not possible "});
    EXPECT_EQ(messages.m_entries[0].caption, kAppTitle);
    EXPECT_FALSE(view.m_bRatio);
}

TEST(RatioCommand, OkSetsTheReferenceCancelLeavesTheMode) {
    GraphSet set;
    ViewState view;
    RecordingMessages messages;
    SelectReferenceModel dialog;
    Put(set, 0, kAbsorption);
    Put(set, 1, kAbsorption);
    Put(set, 2, kAbsorption);
    view.m_nGraphs = 3;
    // kAsk means that the dialog has been filled and the caller must show it, then pass the answer
    // to EndViewRatio.
    ASSERT_EQ(BeginViewRatio(set, view, messages, dialog), RatioStep::kAsk);
    EXPECT_FALSE(view.m_bRatio); // on only with OK
    EXPECT_EQ(dialog.m_nGraphCount, 3);
    EXPECT_EQ(dialog.m_strGraph[2], "LIB,U235,Absorption,300");
    // Entries past the graph count stay empty, and ShowsRadio hides their buttons.
    EXPECT_EQ(dialog.m_strGraph[3], "");
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.ShowsRadio(2));
    EXPECT_FALSE(dialog.ShowsRadio(3));
    dialog.OnClickRadio(2);
    // The array has one entry for each slot, and a click leaves just the clicked one set.
    EXPECT_EQ(dialog.m_bChecked, (std::array<int, 8>{0, 0, 1, 0, 0, 0, 0, 0}));
    EndViewRatio(view, true, dialog);
    EXPECT_TRUE(view.m_bRatio);
    EXPECT_EQ(view.m_nReference, 2);

    // The command again switches the mode off without the dialog.
    EXPECT_EQ(BeginViewRatio(set, view, messages, dialog), RatioStep::kRedraw);
    EXPECT_FALSE(view.m_bRatio);

    // The mode is off again after the previous call, so this one asks once more, reusing the same
    // dialog object.
    ASSERT_EQ(BeginViewRatio(set, view, messages, dialog), RatioStep::kAsk);
    dialog.OnInitDialog();
    dialog.OnClickRadio(1);
    // The false argument stands for Cancel.
    EndViewRatio(view, false, dialog);
    EXPECT_FALSE(view.m_bRatio);
    EXPECT_EQ(view.m_nReference, 1); // the selection is kept in both cases
    EXPECT_TRUE(messages.m_entries.empty());
}

TEST(RatioCommand, DescriptionOfEachGraph) {
    // With bRit set, absorption and eta show the absorption point, fission shows its own point in
    // a longer number format, and transport shows neither a point nor a temperature.
    struct Case {
        int reaction;
        bool bOut;
        bool bRit;
        const char* text;
    } cases[] = {
        {kAbsorption, false, false, "LIB,U235,Absorption,300"},
        {kScattering, true, false, "LIB,U235,Out Scat,300"},
        {kScattering, false, false, "LIB,U235,Scattering,300"},
        {kAbsorption, false, true, "LIB,U235,Absorption(RIT: 5.0e+01 barn, 600 K)"},
        {kEta, false, true, "LIB,U235,Eta(RIT: 5.0e+01 barn, 600 K)"},
        {kFission, false, true, "LIB,U235,Fission(RIT:2.800000e+01 barn, 900 K)"},
        {kTransport, false, true, "LIB,U235,Transport"},
    };
    for (const Case& c : cases) {
        GraphSet set;
        Put(set, 0, c.reaction);
        set.m_graphs[0].bOutScattering = c.bOut;
        set.m_graphs[0].bRit = c.bRit;
        set.m_ritRecords[0].fAbsSigma = 50;
        // The fraction is there to show that temperatures are cut, not rounded: 600.7 appears as
        // 600.
        set.m_ritRecords[0].fAbsTemp = 600.7f;
        set.m_ritRecords[0].fFisSigma = 28;
        set.m_ritRecords[0].fFisTemp = 900.2f;
        EXPECT_EQ(ReferenceDescription(set, 0), c.text);
    }
}

} // namespace
} // namespace qelvar
