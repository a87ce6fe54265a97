// The key and menu commands of the view: legend offsets, resonance table keys, the Linear
// Scale state rule and the end of the Energy Range command.

#include "core/view/ViewCommands.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/EnergyRangeChoice.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

// One row of the legend test: the offsets before the move, the move itself and the offsets
// expected after it. The name only labels a failed row in the test output.
struct LegendCase {
    const char* name;
    int x, y;
    LegendMove move;
    int wantX, wantY;
};

// Each arrow key shifts one offset by 5. Only x has a floor: from 3, Left would give -2 and is
// held at 1, while from 11 it gives 6. The y offset may go below zero, so Up from 0 gives -5.
TEST(ViewCommands, LegendKeysMoveByFiveAndLeftStopsAtOne) {
    const LegendCase cases[] = {
        {"Down", 1, 0, LegendMove::kDown, 1, 5},
        {"Up goes negative", 1, 0, LegendMove::kUp, 1, -5},
        {"Left at 3 gives 1", 3, 7, LegendMove::kLeft, 1, 7},
        {"Left at 1 stays", 1, 0, LegendMove::kLeft, 1, 0},
        {"Left at 11", 11, 0, LegendMove::kLeft, 6, 0},
        {"Right", 1, 0, LegendMove::kRight, 6, 0},
        {"Home", 41, -15, LegendMove::kHome, 1, 0},
    };
    // A fresh view for each row keeps one move from leaking into the next. The call must return
    // true even for the row where Left leaves x at 1, so its result does not tell whether an
    // offset changed.
    for (const LegendCase& c : cases) {
        ViewState view;
        view.m_nLegendX = c.x;
        view.m_nLegendY = c.y;
        EXPECT_TRUE(MoveLegend(view, c.move));
        EXPECT_EQ(view.m_nLegendX, c.wantX) << c.name;
        EXPECT_EQ(view.m_nLegendY, c.wantY) << c.name;
    }
}

// SetRitAbscissa returns true only when it changes the flag. The steps build on one view: a
// refusal with the table mode off, then a change, a repeat that changes nothing, and the change
// back.
TEST(ViewCommands, SAndTChangeTheAbscissaOnlyInTheTableMode) {
    ViewState view;
    view.m_bRitVsSigma = true;
    EXPECT_FALSE(SetRitAbscissa(view, false)) << "T outside the table mode";
    EXPECT_TRUE(view.m_bRitVsSigma);
    view.m_bRit = true;
    EXPECT_TRUE(SetRitAbscissa(view, false));
    EXPECT_FALSE(view.m_bRitVsSigma);
    EXPECT_FALSE(SetRitAbscissa(view, false)) << "T again changes nothing";
    EXPECT_TRUE(SetRitAbscissa(view, true));
    EXPECT_TRUE(view.m_bRitVsSigma);
}

TEST(ViewCommands, NAndPWrapInsideTheResonanceGroupsOfGraphZero) {
    // Groups are numbered fast first, then resonance, then thermal, so the resonance groups start
    // at index 5 and end at 5 + 3 - 1 = 7.
    GraphRecord graph0;
    graph0.nFastGroups = 5;
    graph0.nResGroups = 3; // groups 5, 6, 7
    graph0.nThermalGroups = 4;
    struct Case {
        int from, step, want;
    };
    // The wrap stays inside 5 to 7: one step on from 7 gives 5, not the thermal group 8, and one
    // step back from 5 gives 7, not the fast group 4.
    const Case cases[] = {{5, +1, 6}, {6, +1, 7}, {7, +1, 5}, {7, -1, 6}, {5, -1, 7}, {6, -1, 5}};
    for (const Case& c : cases) {
        ViewState view;
        view.m_nRitGroup = c.from;
        EXPECT_TRUE(StepRitGroup(view, graph0, c.step));
        EXPECT_EQ(view.m_nRitGroup, c.want) << "from " << c.from << " step " << c.step;
    }
    // Keys act in every plot mode: the table mode need not be on.
    ViewState view;
    view.m_nRitGroup = 7;
    EXPECT_FALSE(view.m_bRit);
    StepRitGroup(view, graph0, +1);
    EXPECT_EQ(view.m_nRitGroup, 5);
}

TEST(ViewCommands, NAndPLeaveTheGroupAloneWithoutResonanceGroups) {
    GraphRecord graph0;
    graph0.nFastGroups = 2;
    graph0.nThermalGroups = 2;
    ViewState view;
    // With two fast groups and no resonance group, index 2 is already the first thermal group.
    // There is no span to wrap in, so both directions must return false and keep the index.
    view.m_nRitGroup = 2;
    EXPECT_FALSE(StepRitGroup(view, graph0, -1));
    EXPECT_FALSE(StepRitGroup(view, graph0, +1));
    EXPECT_EQ(view.m_nRitGroup, 2);
}

// One loaded Absorption graph of two fast groups whose values are `first` and `second`.
GraphSet TwoGroupSet(float first, float second) {
    GraphSet set;
    GraphRecord& graph = set.m_graphs[0];
    graph.nFastGroups = 2;
    // Boundaries run from high to low energy and number one more than the groups: the first value
    // belongs to 1e7 down to 1e5, the second to 1e5 down to 1e3.
    graph.pEnergyBounds = {1e7f, 1e5f, 1e3f};
    graph.pAbsorption = {first, second};
    graph.nReaction = 2;
    return set;
}

TEST(ViewCommands, LinearScaleIsGreyedAndSwitchedOffAbove19000) {
    ViewState view;
    view.m_nGraphs = 1;
    // The axis is set by hand because nothing is drawn here; decades 3 to 7 cover both groups of
    // the set.
    view.m_nAxisMin = 3;
    view.m_nAxisMax = 7;
    view.m_bLinear = true;
    const GraphSet big = TwoGroupSet(5.0f, 19100.0f);
    // The update also writes to the view: one value above the limit clears m_bLinear. A redraw is
    // reported only by the call that clears it, which is why the same call is repeated below.
    LinearScaleState state = UpdateLinearScaleState(big, view, 1);
    EXPECT_FALSE(state.bEnabled);
    EXPECT_FALSE(state.bChecked);
    EXPECT_TRUE(state.bRedraw);
    EXPECT_FALSE(view.m_bLinear);
    state = UpdateLinearScaleState(big, view, 1);
    EXPECT_FALSE(state.bRedraw) << "already off: nothing to redraw";

    const GraphSet small = TwoGroupSet(5.0f, 100.0f);
    // Smaller values make the command available again but do not bring back the linear scale; it
    // stays off until it is toggled.
    state = UpdateLinearScaleState(small, view, 1);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_FALSE(state.bChecked);
    ToggleLinearScale(view);
    state = UpdateLinearScaleState(small, view, 1);
    EXPECT_TRUE(state.bEnabled);
    EXPECT_TRUE(state.bChecked);
    EXPECT_FALSE(state.bRedraw);
}

TEST(ViewCommands, LinearScaleLimitIsExclusive) {
    ViewState view;
    view.m_bLinear = true;
    // Both calls share one view, so the flag has to be checked after the first: 19000 keeps it,
    // and 19000.5 then clears it.
    EXPECT_TRUE(LinearScaleStateFor(19000.0f, view).bEnabled);
    EXPECT_TRUE(view.m_bLinear);
    EXPECT_FALSE(LinearScaleStateFor(19000.5f, view).bEnabled);
    EXPECT_FALSE(view.m_bLinear);
}

TEST(ViewCommands, LegendToggleFlips) {
    ViewState view;
    ToggleLegend(view);
    EXPECT_TRUE(view.m_bLegend);
    ToggleLegend(view);
    EXPECT_FALSE(view.m_bLegend);
}

TEST(ViewCommands, EnergyRangeOkStoresTheChoice) {
    for (int range : {kAllGroupsRange, kFastRange, kResonanceRange, kThermalRange,
                      kResonanceFastRange, kThermalResonanceRange}) {
        EnergyRangeChoice choice;
        choice.ClickRange(range);
        ViewState view;
        // 99 is none of the ranges tried. Without it the kAllGroupsRange pass would prove nothing,
        // since a new view already holds that range.
        view.m_nEnergyRange = 99;
        RecordingMessages messages;
        EXPECT_TRUE(OnEnergyRangeDialogClosed(true, choice, view, messages));
        EXPECT_EQ(view.m_nEnergyRange, range);
        EXPECT_TRUE(messages.m_entries.empty());
    }
}

TEST(ViewCommands, EnergyRangeCancelKeepsTheViewsChoice) {
    EnergyRangeChoice choice;
    // The choice must differ from a new view's range, or a Cancel that stored it would go
    // unnoticed.
    choice.ClickRange(kThermalRange);
    ViewState view;
    RecordingMessages messages;
    EXPECT_FALSE(OnEnergyRangeDialogClosed(false, choice, view, messages));
    EXPECT_EQ(view.m_nEnergyRange, kAllGroupsRange);
}

TEST(ViewCommands, UserRangeInMeVIsStoredInEV) {
    EnergyRangeChoice choice;
    choice.ClickRange(kUserDefinedRange);
    // The bounds are typed in the chosen unit and converted when stored: 0.5 MeV becomes 500000
    // eV.
    choice.ClickUnit(EnergyUnit::kMeV);
    choice.m_fMinEnergy = 0.5f;
    choice.m_fMaxEnergy = 2.0f;
    ViewState view;
    RecordingMessages messages;
    EXPECT_TRUE(OnEnergyRangeDialogClosed(true, choice, view, messages));
    EXPECT_EQ(view.m_nEnergyRange, kUserDefinedRange);
    EXPECT_FLOAT_EQ(view.m_fEnergyMin, 500000.0f);
    EXPECT_FLOAT_EQ(view.m_fEnergyMax, 2000000.0f);

    // Neither OK nor the unit click rescales the typed numbers. The choice still holds 0.5 and 2,
    // now read as keV, so the view gets 500 and 2000 eV.
    choice.ClickUnit(EnergyUnit::kKeV);
    EXPECT_TRUE(OnEnergyRangeDialogClosed(true, choice, view, messages));
    EXPECT_FLOAT_EQ(view.m_fEnergyMin, 500.0f);
    EXPECT_FLOAT_EQ(view.m_fEnergyMax, 2000.0f);

    choice.ClickUnit(EnergyUnit::kEV);
    EXPECT_TRUE(OnEnergyRangeDialogClosed(true, choice, view, messages));
    EXPECT_FLOAT_EQ(view.m_fEnergyMin, 0.5f);
    EXPECT_TRUE(messages.m_entries.empty());
}

TEST(ViewCommands, MaximumBelowMinimumIsToldAndNotRedrawn) {
    EnergyRangeChoice choice;
    choice.ClickRange(kUserDefinedRange);
    choice.ClickUnit(EnergyUnit::kEV);
    // A minimum of 80 over a maximum of 2 is refused even though OK was pressed: the call returns
    // false and leaves exactly one message.
    choice.m_fMinEnergy = 80.0f;
    choice.m_fMaxEnergy = 2.0f;
    ViewState view;
    RecordingMessages messages;
    EXPECT_FALSE(OnEnergyRangeDialogClosed(true, choice, view, messages));
    ASSERT_EQ(messages.m_entries.size(), 1u);
    EXPECT_EQ(messages.m_entries[0].text, "Check Energy Maximum and Minimum");
    EXPECT_EQ(messages.m_entries[0].caption, kAppTitle);
    EXPECT_EQ(messages.m_entries[0].buttons, MessageButtons::kOk);
    // The refused range is not stored: the view keeps its previous choice.
    EXPECT_EQ(view.m_nEnergyRange, kAllGroupsRange);
    EXPECT_FLOAT_EQ(view.m_fEnergyMin, 0.0f);

    // The message list is kept from the refusal above, so a size still at 1 shows that the
    // accepted range added no message.
    choice.m_fMaxEnergy = 80.0f; // equal bounds pass
    EXPECT_TRUE(OnEnergyRangeDialogClosed(true, choice, view, messages));
    EXPECT_EQ(messages.m_entries.size(), 1u);
}

} // namespace
} // namespace qelvar
