// What the selection dialog shows: the temperature list with its selection, the resonance
// table availability and the table lists, read from a fixture library.

#include "core/wims/RitSelection.h"
#include "core/model/GraphRecord.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

class RitSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_libs.AcceptStartupSelection({test::WriteRitLibrary(m_dir, test::MakeRitLibrary())},
                                      m_messages);
    }
    SelectionTexts Texts(int nin, const std::string& type, const std::string& temp) {
        return {m_libs.Name(0), std::to_string(nin), type, temp};
    }
    test::TempDir m_dir;
    LibrarySet m_libs;
    RecordingMessages m_messages;
};

TEST_F(RitSelectionTest, ReloadTempListSelectsTheCurrentTemperature) {
    struct Case {
        const char* current;
        int selected;
        const char* after;
    };
    // Zirconium's temperatures are 293.6, 600 and 900.
    const Case cases[] = {
        {"600", 1, "600"}, // found after the first: selected, the text stays
        {"450", 0, "293"}, // not in the list: the first, whose text becomes current
        {"", 0, "293"},    {"293", 0, "293"},
        {"29", 0, "293"}, // begins the first item: the first item's text
        {"9", 2, "9"},    // the first item that begins with the text
    };
    for (const Case& c : cases) {
        RitRecord rit;
        const TempList list = ReloadTempList(
            m_libs, Texts(test::kZirconium, "Absorption", c.current), rit, m_messages);
        EXPECT_TRUE(list.bListed);
        EXPECT_EQ(list.items, (std::vector<std::string>{"293", "600", "900"}));
        EXPECT_EQ(list.nSelected, c.selected) << c.current;
        EXPECT_EQ(list.strTemp, c.after) << c.current;
        EXPECT_EQ(rit.nFissionFlag, 1);
    }
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(RitSelectionTest, AvailabilityFollowsTheFissionFlagAndType) {
    struct Case {
        int nin;
        const char* type;
        int nf;
        bool available;
    };
    const Case cases[] = {
        {test::kHydrogen, "Total", 0, false}, {test::kZirconium, "Scattering", 1, true},
        {test::kU235, "Absorption", 2, true}, {test::kU235, "Fission", 2, false},
        {test::kU235, "NuFission", 2, false}, {test::kU235, "Abs_Fis", 2, true},
        {test::kU238, "Fission", 3, true},    {test::kU238, "Nubar", 3, true},
    };
    for (const Case& c : cases) {
        RitRecord rit;
        const TempList list = ReloadTempList(m_libs, Texts(c.nin, c.type, "600"), rit, m_messages);
        EXPECT_TRUE(list.bFlagRead);
        EXPECT_EQ(rit.nFissionFlag, c.nf) << c.nin;
        EXPECT_EQ(list.bRitAvailable, c.available) << c.nin << " " << c.type;
    }
    EXPECT_FALSE(RitTablesOffered(4, "Absorption"));
    EXPECT_TRUE(RitTablesOffered(7, "Fission"));
}

TEST_F(RitSelectionTest, ReloadTempListOfAnUnknownNuclide) {
    RitRecord rit;
    rit.nFissionFlag = 9;
    const TempList list = ReloadTempList(m_libs, Texts(5555, "Total", "600"), rit, m_messages);
    EXPECT_FALSE(list.bFlagRead);
    EXPECT_FALSE(list.bListed);
    EXPECT_EQ(list.strTemp, "600");
    EXPECT_EQ(rit.nFissionFlag, 9);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text,
              "EOF reached while searching skipTxt\n" + m_libs.Path(0));
    EXPECT_EQ(m_messages.m_entries[0].caption, "In ReloadTempList");
    EXPECT_EQ(m_messages.m_entries[0].icon, MessageIcon::kInformation);
    // A NIN text that is no number, and a library not in the set, are told too.
    ReloadTempList(m_libs, {m_libs.Name(0), "U-238", "Total", ""}, rit, m_messages);
    ReloadTempList(m_libs, {"NOSUCH", "2238", "Total", ""}, rit, m_messages);
    EXPECT_EQ(m_messages.m_entries.size(), 3u);
}

TEST_F(RitSelectionTest, EndOfFileBeforeTheFirstSeparatorHasTheApplicationsCaption) {
    // Header, identifier and boundaries, and then nothing: no separator, no nuclide.
    const std::string path = m_dir.File("short.lib");
    wimsd::WriteFile(path, "1 2 0 1 1 0 0 0\n1001\n1.0E+07 1.0E+03 1.0E-05\n");
    RitRecord rit;
    const TempList list = ReloadTempListFile(path, 1001, "Total", "293", rit, m_messages);
    EXPECT_FALSE(list.bListed);
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text, "EOF reached while searching skipTxt\n" + path);
    EXPECT_EQ(m_messages.m_entries[0].caption, kAppTitle);
}

TEST(RitKindTest, RequestByReactionTypeAndFissionFlag) {
    const int nf3[] = {1, 0, 1, 0, 2, 3, 2, 3, 0};
    const int nf1[] = {1, 0, 1, 0, 0, 1, 0, 1, 0};
    ASSERT_EQ(std::size(nf3), static_cast<size_t>(kReactionTypeCount));
    for (int type = 0; type < kReactionTypeCount; ++type) {
        EXPECT_EQ(RitKindFor(type, 3), nf3[type]) << ReactionTypeName(type);
        EXPECT_EQ(RitKindFor(type, 1), nf1[type]) << ReactionTypeName(type);
    }
}

TEST_F(RitSelectionTest, LoadRitListsGivesTheListsOfTheRequest) {
    RitRecord rit;
    rit.nFissionFlag = 3;
    const RitLists both =
        LoadRitLists(m_libs, Texts(test::kU238, "Abs_Fis", ""), kAbsFis, rit, m_messages);
    ASSERT_TRUE(both.bLoaded);
    EXPECT_EQ(both.nRitKind, kRitBoth);
    const std::vector<std::string> temps = {"300", "600", "900", "1200"};
    const std::vector<std::string> sigmas = {"1.000000e+01", "5.000000e+01", "1.000000e+02",
                                             "1.000000e+03", "1.000000e+04"};
    for (const RitListGroup* group : {&both.absorption, &both.fission}) {
        EXPECT_EQ(group->temps, temps);
        EXPECT_EQ(group->sigmas, sigmas);
        EXPECT_EQ(group->strTemp, "300");
        EXPECT_EQ(group->strSigma, "1.000000e+01");
        EXPECT_EQ(group->point.fTemp, 300);
        EXPECT_EQ(group->point.fSigma, 10);
    }
    EXPECT_EQ(rit.nRitId, test::kU238);
    EXPECT_EQ(rit.nAbsTemps, 4);
    EXPECT_EQ(rit.nFisSigmas, 5);

    // A Fission request stores the fission sizes only; the absorption lists are still read.
    RitRecord fission;
    fission.nFissionFlag = 3;
    fission.nAbsTemps = 77;
    const RitLists lists =
        LoadRitLists(m_libs, Texts(test::kU238, "Fission", ""), kFission, fission, m_messages);
    ASSERT_TRUE(lists.bLoaded);
    EXPECT_EQ(lists.nRitKind, kRitFission);
    EXPECT_TRUE(lists.absorption.temps.empty());
    EXPECT_EQ(lists.fission.temps, temps);
    EXPECT_EQ(fission.nAbsTemps, 77);
    EXPECT_EQ(fission.nRitId, -1);
    EXPECT_EQ(fission.fAbsTemps[3], 1200);
    EXPECT_EQ(fission.nFisTemps, 4);
    EXPECT_TRUE(m_messages.m_entries.empty());
}

TEST_F(RitSelectionTest, ListTextsReadBackAsTheDialogHoldsThem) {
    const float temps[] = {293.6f};
    const float sigmas[] = {3.14159265e1f, 1e10f};
    const RitListGroup group = MakeRitListGroup(temps, 1, sigmas, 2);
    EXPECT_EQ(group.temps, std::vector<std::string>{"293"});
    EXPECT_EQ(group.sigmas, (std::vector<std::string>{"3.141593e+01", "1.000000e+10"}));
    EXPECT_EQ(group.point.fTemp, 293.0f);
    EXPECT_EQ(group.point.fSigma, 31.41593f); // the text's value, not the table's
}

} // namespace
} // namespace qelvar
