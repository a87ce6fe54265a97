// The Energy Range dialog's state: flags set by the view, radios selected on opening, clicks,
// the unit factor and the reading of the two edits.

#include "core/view/EnergyRangeChoice.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

// Flags are public and the selections are worked out from them. After OnViewCreated the unit reads
// as eV even though m_bEV is false, so eV is what shows without a flag of its own.
TEST(EnergyRangeChoice, StartsEmptyThenAllGroupsThenKeV) {
    EnergyRangeChoice choice;
    EXPECT_EQ(choice.SelectedRange(), -1);
    EXPECT_FLOAT_EQ(choice.m_fMinEnergy, 0.0f);
    // Set beforehand so that the checks below prove OnViewCreated clears these flags, not that
    // they were false anyway.
    choice.m_bUserDefined = true;
    choice.m_bEV = true;
    choice.OnViewCreated();
    EXPECT_TRUE(choice.m_bAllGroups);
    EXPECT_FALSE(choice.m_bUserDefined);
    EXPECT_FALSE(choice.m_bEV);
    EXPECT_EQ(choice.SelectedRange(), kAllGroupsRange);
    EXPECT_FALSE(choice.ShowsUserRange());
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kEV);
    choice.OfferKeVFirst();
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kKeV);
    EXPECT_FLOAT_EQ(choice.UnitFactor(), 1000.0f);
}

TEST(EnergyRangeChoice, ClickingARangeClearsTheOtherSix) {
    // Relies on the range constants being consecutive integers with All Groups lowest and User
    // Defined highest; a range added outside these ends would go untested.
    for (int range = kAllGroupsRange; range <= kUserDefinedRange; ++range) {
        EnergyRangeChoice choice;
        // With every flag set first, a click that only set its own would leave a sum of 7 below,
        // not 1.
        choice.m_bAllGroups = choice.m_bThermal = choice.m_bResonance = choice.m_bFast = true;
        choice.m_bUserDefined = choice.m_bThermalResonance = choice.m_bResonanceFast = true;
        choice.ClickRange(range);
        const int set = choice.m_bAllGroups + choice.m_bThermal + choice.m_bResonance +
                        choice.m_bFast + choice.m_bUserDefined + choice.m_bThermalResonance +
                        choice.m_bResonanceFast;
        EXPECT_EQ(set, 1) << range;
        EXPECT_EQ(choice.SelectedRange(), range);
        EXPECT_EQ(choice.ChosenRange(), range);
        EXPECT_EQ(choice.ShowsUserRange(), range == kUserDefinedRange);
    }
}

TEST(EnergyRangeChoice, OpeningAndOkReadTheFlagsInTheirOwnOrders) {
    // Both set: opening shows Thermal && Resonance first, OK takes Resonance && Fast first.
    EnergyRangeChoice choice;
    // Written directly because ClickRange leaves a single flag, and with one flag the two orders
    // cannot differ.
    choice.m_bThermalResonance = true;
    choice.m_bResonanceFast = true;
    EXPECT_EQ(choice.SelectedRange(), kThermalResonanceRange);
    EXPECT_EQ(choice.ChosenRange(), kResonanceFastRange);
    // User Defined is looked at before the two combinations on opening only.
    choice.m_bUserDefined = true;
    EXPECT_EQ(choice.SelectedRange(), kUserDefinedRange);
    EXPECT_EQ(choice.ChosenRange(), kResonanceFastRange);
    // No flag at all counts as a user range on OK.
    EXPECT_EQ(EnergyRangeChoice().ChosenRange(), kUserDefinedRange);
}

TEST(EnergyRangeChoice, UnitsAreExclusiveAndMeVWinsOnOpeningButKeVInTheFactor) {
    EnergyRangeChoice choice;
    choice.ClickUnit(EnergyUnit::kMeV);
    EXPECT_TRUE(choice.m_bMeV);
    EXPECT_FALSE(choice.m_bKeV);
    EXPECT_FALSE(choice.m_bEV);
    EXPECT_FLOAT_EQ(choice.UnitFactor(), 1000000.0f);
    choice.ClickUnit(EnergyUnit::kEV);
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kEV);
    EXPECT_FLOAT_EQ(choice.UnitFactor(), 1.0f);
    // Clicks keep one unit, so the clash is made by hand: the radio shows MeV while the factor is
    // 1000, not 1000000.
    choice.m_bMeV = choice.m_bKeV = true;
    EXPECT_EQ(choice.SelectedUnit(), EnergyUnit::kMeV);
    EXPECT_FLOAT_EQ(choice.UnitFactor(), 1000.0f);
}

TEST(EnergyRangeChoice, EditsAreReadAsNumbers) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // The whole text must be one finite float, with blanks allowed only around it: "  2 " passes,
    // "1 2" fails, and 1e39 fails because a float ends near 3.4e38.
    const Case cases[] = {
        {"0.5", true, 0.5f},   {"  2 ", true, 2.0f}, {"+3", true, 3.0f}, {"-1e3", true, -1000.0f},
        {"1E+07", true, 1e7f}, {"", false, 0},       {"   ", false, 0},  {"abc", false, 0},
        {"1.5x", false, 0},    {"1 2", false, 0},    {"1e39", false, 0}, {"inf", false, 0},
        {"nan", false, 0},     {"+-1", false, 0},    {"0,5", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a parse that reports success without storing a number is caught.
        // After a failure the value is not checked.
        float value = -7;
        EXPECT_EQ(EnergyRangeChoice::ParseEnergy(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(EnergyRangeChoice::FormatEnergy(0.0f), "0");
    EXPECT_EQ(EnergyRangeChoice::FormatEnergy(0.5f), "0.5");
    // Seven digits already switch to exponent form, a notation ParseEnergy accepts, as "1E+07"
    // shows.
    EXPECT_EQ(EnergyRangeChoice::FormatEnergy(2000000.0f), "2e+06");
}

} // namespace
} // namespace qelvar
