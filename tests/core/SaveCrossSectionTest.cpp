// The Save Cross Section command on real files: which graphs are written, in which order, the
// resonance sections of the table plot, the question, and what the user is told when the file
// cannot be written.

#include "core/export/SaveCrossSection.h"

#include "core/export/CsvExport.h"
#include "core/export/DataExport.h"
#include "core/export/RitExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// Runs OnSaveCrossSection on a set of three small graphs and compares the file left on disk with
// sections built by the export formatters, plus literal excerpts that pin the layout. The
// fixture's SetUp fills the set, the view and the save path; a test then adjusts the dialog, the
// file chooser, the message answers or the graphs before calling Run. The scripted objects also
// record what they were asked, so a test can tell at which step the command ended.
GraphRecord Graph(const char* name, int reaction) {
    GraphRecord g;
    g.szLibName = "DEMO";
    g.szName = name;
    g.nReaction = reaction;
    g.nTemp = 293;
    // One group of each kind makes three groups, hence four descending bounds and three values per
    // reaction below. Group 1, from 9118 down to 0.625, is the resonance group. The counts and the
    // arrays have to change together.
    g.nFastGroups = 1;
    g.nResGroups = 1;
    g.nThermalGroups = 1;
    g.pEnergyBounds = {1.0e7f, 9118.0f, 0.625f, 1.0e-5f};
    g.pAbsorption = {1.5f, 40.0f, 600.0f};
    g.pFission = {1.25f, 20.0f, 500.0f};
    g.pNuFission = {3.0f, 48.0f, 1215.0f};
    g.pTransport = {6.5f, 11.0f, 20.0f};
    // The values of a row add up to the group's scattering: 4.0 + 0.25 gives the 4.25 expected for
    // H-1 in group 0, and with the absorption of 1.5 the Total of U-235 becomes 5.75. The literal
    // texts in the tests depend on these numbers.
    g.pScatter = {ScatterRow{1, 2, {4.0f, 0.25f}}, ScatterRow{1, 1, {9.0f}},
                  ScatterRow{1, 1, {10.0f}}};
    return g;
}

// An absorption table of 2 temperatures and 2 background cross sections for the one
// resonance group.
RitRecord Table() {
    RitRecord rit;
    rit.nAbsTemps = 2;
    rit.nAbsSigmas = 2;
    rit.fAbsTemps = {300, 600};
    rit.fAbsSigmas = {10, 50};
    rit.fAbsTemp = 300;
    rit.fAbsSigma = 50;
    // The background cross section runs fastest: 12.5 and 25.0 belong to 300 at 10 and 50, then
    // 13.5 and 26.0 to 600. With fAbsTemp at 300, the section against sigma prints the first pair.
    rit.ppTables = {{12.5f, 25.0f, 13.5f, 26.0f}};
    return rit;
}

class SaveChooser : public FileChooser {
public:
    bool ChooseLibraries(std::vector<std::string>&) override { return false; }
    bool ChooseSaveFile(const std::string& initialName, const std::string& defaultSuffix,
                        std::string& path) override {
        // Recorded before the empty path is looked at, so a cancelled request still counts as
        // asked.
        m_asked.push_back(initialName + "|" + defaultSuffix);
        if (m_strPath.empty())
            return false;
        // Reached only with a path set; an empty m_strPath acts as Cancel and leaves the caller's
        // path untouched.
        path = m_strPath;
        return true;
    }
    std::string m_strPath;
    std::vector<std::string> m_asked;
};

// The dialog as a user leaves it: the boxes it opened with, less those cleared.
class Host : public SaveCrossSectionHost {
public:
    bool RunSaveDialog(SaveSelection& selection) override {
        // Copied before the marks are overwritten, so tests see the selection as the command
        // handed it over.
        m_opened = selection;
        for (int i = 0; i < kMaxGraphs; ++i)
            selection.m_bChecks[size_t(i)] = selection.ShowsBox(i) && !m_cleared.count(i);
        return m_bOk;
    }
    void ViewDataFile(const std::string& path) override { m_viewed.push_back(path); }
    void BeginWait() override { ++m_nWaits; }

    bool m_bOk = true;
    std::set<int> m_cleared;
    SaveSelection m_opened;
    std::vector<std::string> m_viewed;
    int m_nWaits = 0;
};

class SaveCrossSection : public ::testing::Test {
protected:
    void SetUp() override {
        m_set.m_graphs[0] = Graph("U-235", kTotal);
        m_set.m_graphs[1] = Graph("U-238", kEta);
        m_set.m_graphs[2] = Graph("H-1", kScattering);
        m_set.m_graphs[2].bOutScattering = true;
        // Must agree with the slots filled above: the dialog is expected to show boxes 0 to 2 and
        // none for slot 3.
        m_view.m_nGraphs = 3;
        m_chooser.m_strPath = m_dir.File("u235.dat");
    }
    bool Run() {
        return OnSaveCrossSection(m_set, m_view, m_selection, m_chooser, m_messages, m_host);
    }
    // Formats the slot as it is at the time of the call, so a test that changes a graph must do so
    // before asking for the expected text.
    std::string Section(int slot) const {
        return FormatGraphSection(m_set.m_graphs[size_t(slot)], &m_set.m_ritRecords[size_t(slot)]);
    }
    // Follows the chooser's current path: after a test changes m_strPath, this reads the new file.
    std::string Written() const { return ReadFileText(m_chooser.m_strPath); }

    TempDir m_dir;
    GraphSet m_set;
    ViewState m_view;
    SaveSelection m_selection;
    SaveChooser m_chooser;
    RecordingMessages m_messages;
    Host m_host;
};

} // namespace

TEST_F(SaveCrossSection, ThreeGraphsAllMarkedClearingTheSecondWritesTheFirstAndThird) {
    m_host.m_cleared = {1};
    m_messages.m_answers = {MessageAnswer::kYes};
    ASSERT_TRUE(Run());
    EXPECT_EQ(m_host.m_opened.m_nCount, 3);
    EXPECT_EQ(m_host.m_opened.m_strDescriptions[0], "DEMO,U-235,Total,293");
    EXPECT_EQ(m_host.m_opened.m_strDescriptions[1], "DEMO,U-238,Eta,293");
    EXPECT_EQ(m_host.m_opened.m_strDescriptions[2], "DEMO,H-1,Out Scat,293");
    EXPECT_FALSE(m_host.m_opened.ShowsBox(3));
    EXPECT_EQ(m_chooser.m_asked, (std::vector<std::string>{"*.dat|dat"}));
    EXPECT_EQ(Written(), Section(0) + Section(2));
    // The out-scattering graph: its own header, and still "Scattering" in the description line.
    EXPECT_NE(Written().find("DEMO H-1 Scattering 293 \n"
                             "Group No. HighEnergy     LowEnergy      Out Scattering\n"
                             "        0  1.000000e+07  9.118000e+03  4.250000e+00\n"),
              std::string::npos);
    // An ASSERT, because the lines after it index the first entry.
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].text, "Would You like to view the Data File");
    EXPECT_EQ(m_messages.m_entries[0].caption, "Cross Section Data File");
    EXPECT_EQ(m_messages.m_entries[0].buttons, MessageButtons::kYesNo);
    EXPECT_EQ(m_host.m_viewed, (std::vector<std::string>{m_chooser.m_strPath}));
    EXPECT_EQ(m_host.m_nWaits, 1);
}

TEST_F(SaveCrossSection, ANameEndingInCsvGetsTheTableForOtherTools) {
    // The upper-case suffix still selects the CSV format, so the match must ignore case.
    m_chooser.m_strPath = m_dir.File("three.CSV");
    m_host.m_cleared = {1};
    m_messages.m_answers = {MessageAnswer::kNo};
    ASSERT_TRUE(Run());
    std::string csv, error;
    std::array<bool, kMaxGraphs> checks{true, false, true};
    ASSERT_TRUE(FormatCsvFile(m_set, m_view, checks, csv, error)) << error;
    EXPECT_EQ(Written(), csv);
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the file.
    EXPECT_EQ(Written().rfind("Group,HighEnergy (eV),LowEnergy (eV),\"DEMO,U-235,Total,293\","
                              "\"DEMO,H-1,Out Scat,293\"\n0,1e+07,9118,5.75,4.25\n",
                              0),
              0u)
        << Written();

    // Graphs of two group structures make no table: told, and nothing is written.
    m_set.m_graphs[2].pEnergyBounds[1] *= 2;
    // Slot 1 is still cleared, so slots 0 and 2 meet with different bounds, 9118 against 18236. A
    // new name keeps the file of the first run from upsetting the existence check.
    m_chooser.m_strPath = m_dir.File("two.csv");
    // Drops the question of the first run, so the count of one below covers this run alone.
    m_messages.m_entries.clear();
    EXPECT_FALSE(Run());
    EXPECT_FALSE(std::filesystem::exists(m_chooser.m_strPath));
    ASSERT_EQ(m_messages.m_entries.size(), 1u);
    EXPECT_EQ(m_messages.m_entries[0].caption, "Cross Section Data File");
}

TEST_F(SaveCrossSection, AnEtaSectionIsFollowedDirectlyByTheNextGraphs) {
    m_host.m_cleared = {0};
    m_messages.m_answers = {MessageAnswer::kNo};
    ASSERT_TRUE(Run());
    const std::string text = Written();
    EXPECT_EQ(text.substr(0, Section(1).size()), Section(1));
    // Eta is nu-fission over absorption, here 1215 / 600 = 2.025 in the last group. The next
    // header must follow that line's end without a blank line.
    EXPECT_NE(text.find("        2  6.250000e-01  1.000000e-05  1.215000e+03  6.000000e+02 "
                        "2.025000\nDEMO H-1 Scattering 293 \n"),
              std::string::npos);
    EXPECT_TRUE(m_host.m_viewed.empty());
}

TEST_F(SaveCrossSection, TheTablePlotPutsEachGraphsResonanceSectionFirst) {
    m_set.m_graphs[1] = Graph("U-238", kAbsorption);
    m_set.m_graphs[1].bRit = true;
    // The table goes into the same slot as its graph, since the two are paired by index.
    m_set.m_ritRecords[1] = Table();
    m_view.m_bRit = true;
    m_view.m_bRitVsSigma = true;
    ASSERT_TRUE(Run());
    const std::string rit1 = WriteRitSection(m_set.m_graphs[1], m_set.m_ritRecords[1], true);
    EXPECT_EQ(rit1, "DEMO U-238 Absorption 293 \n"
                    "No. Bkg.Sigma \n"
                    "  1   1.00000e+01 \n"
                    "  2   5.00000e+01 \n"
                    "\n"
                    "Gr.No.     HEngy     LEngy   BkgSig1   BkgSig2\n"
                    "     1  9118.000     0.625    12.500    25.000\n");
    // Slots 0 and 2 have no table, yet their resonance text, made from an empty record, is part of
    // the expected order: for each slot the resonance section, then the graph section.
    EXPECT_EQ(Written(), WriteRitSection(m_set.m_graphs[0], {}, true) + Section(0) + rit1 +
                             Section(1) + WriteRitSection(m_set.m_graphs[2], {}, true) +
                             Section(2));
}

TEST_F(SaveCrossSection, NoBoxCheckedGivesAnEmptyFileAndTheQuestion) {
    m_host.m_cleared = {0, 1, 2};
    // Clearing every box is not a cancel: the command still succeeds.
    ASSERT_TRUE(Run());
    EXPECT_TRUE(std::filesystem::exists(m_chooser.m_strPath));
    EXPECT_EQ(Written(), "");
    EXPECT_EQ(m_messages.Texts(),
              (std::vector<std::string>{"Would You like to view the Data File"}));
}

TEST_F(SaveCrossSection, CancelInEitherWindowEndsTheCommand) {
    m_host.m_bOk = false;
    EXPECT_FALSE(Run());
    // The dialog comes before the file chooser, so cancelling it means no name is asked for.
    EXPECT_TRUE(m_chooser.m_asked.empty());
    m_host.m_bOk = true;
    m_chooser.m_strPath.clear();
    EXPECT_FALSE(Run());
    // The list is not cleared between the runs: none from the first and one from the second.
    EXPECT_EQ(m_chooser.m_asked.size(), 1u);
    EXPECT_TRUE(m_messages.m_entries.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

TEST_F(SaveCrossSection, AFileThatCannotBeCreatedIsToldByNameWithTheReason) {
    // The parent folder does not exist, so the file cannot be opened.
    m_chooser.m_strPath = m_dir.File("no such folder/u235.dat");
    EXPECT_FALSE(Run());
    ASSERT_EQ(m_messages.m_entries.size(), 1u); // and no question
    EXPECT_EQ(m_messages.m_entries[0].text, "The data file could not be written:\n" +
                                                m_chooser.m_strPath +
                                                "\nNo such file or directory");
    EXPECT_EQ(m_messages.m_entries[0].caption, "Cross Section Data File");
    EXPECT_TRUE(m_host.m_viewed.empty());
    // The command must neither create the missing folder nor leave anything beside it.
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));
}

TEST_F(SaveCrossSection, AWriteThatFailsLeavesTheEarlierFileIntact) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command runs.
    std::ofstream(m_chooser.m_strPath) << "earlier data\n";
    // Starts as true, so the false expected below can only come from Run.
    bool written = true;
    {
        // The braces confine the limit to the command, so it is gone before the file is read back
        // and checked.
        FileSizeLimit full(200); // the sections are longer
        written = Run();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(Written(), "earlier data\n");
    EXPECT_EQ(m_messages.Texts(),
              (std::vector<std::string>{DataFileErrorText(m_chooser.m_strPath, "File too large")}));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
        ++entries;
    // Only the earlier file may remain; a partly written second file would make the count two.
    EXPECT_EQ(entries, 1);
}
