// The library set, the material list look-ups and the start-up sequence.

#include "core/wims/LibrarySet.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/wims/MaterialList.h"
#include "core/wims/Startup.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// Takes the place of the file dialog: it hands back a fixed selection and counts how often it was
// asked.
class ScriptedChooser : public FileChooser {
public:
    explicit ScriptedChooser(std::vector<std::string> paths, bool cancel = false)
        : m_paths(std::move(paths)), m_bCancel(cancel) {}
    bool ChooseLibraries(std::vector<std::string>& paths) override {
        ++m_nCalls;
        // The paths are filled in even when the answer is "cancelled", so code that looked at the
        // paths and not at the return value would be caught.
        paths = m_paths;
        return !m_bCancel;
    }
    std::vector<std::string> m_paths;
    bool m_bCancel;
    int m_nCalls = 0;
};

class Libraries : public ::testing::Test {
protected:
    // Writes the small library under the given name and returns its path. Without a list the
    // library itself is still good, which is the case the start-up selection has to drop. The rows
    // are static, so they are built once and shared by all calls.
    std::string Lib(const std::string& name, bool withList = true) {
        static const std::vector<wimsd::MaterialRow> rows = SmallMaterialList();
        return WriteLibrary(m_dir, name, SmallLibrary(), withList ? &rows : nullptr);
    }
    TempDir m_dir;
    RecordingMessages m_messages;
};

} // namespace

// The short name leaves out the folder and the ending and is put in capitals, so two files in
// different folders can have the same one. That matters because the set refuses duplicates by this
// name.
TEST(LibraryNames, ShortNamesAndMaterialListPaths) {
    EXPECT_EQ(ShortLibraryName("/data/iaea.lib"), "IAEA");
    EXPECT_EQ(ShortLibraryName("/data/my.lib"), ShortLibraryName("/other/MY.lib"));
    EXPECT_EQ(ShortLibraryName("/data/wlup69.LIB"), "WLUP69");
    // A name too short to hold an ending like ".lib" gives an empty short name.
    EXPECT_EQ(ShortLibraryName("a.l"), "");
    // Every ".lib" in the path is replaced, the one in the folder name included.
    EXPECT_EQ(MaterialListPath("/x/a.lib.d/b.lib"), "/x/a.lst.d/b.lst");
    EXPECT_EQ(MaterialListPath("/x/B.LIB"), "/x/B.LIB"); // the replacement is case-sensitive
}

TEST_F(Libraries, StartupSelectionKeepsOrderAndDropsLibrariesWithoutList) {
    LibrarySet set;
    // The return value counts the libraries accepted, not those offered: three go in, the second
    // has no list, two are kept in their order.
    const int taken = set.AcceptStartupSelection(
        {Lib("first.lib"), Lib("second.lib", false), Lib("third.lib")}, m_messages);
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(set.m_libNames, (std::vector<std::string>{"FIRST", "THIRD"}));
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{" Material List file is not found for SECOND "});
    EXPECT_EQ(m_messages.m_entries[0].caption, kAppTitle);
    // The folder is stored with its closing slash.
    EXPECT_EQ(set.m_strLibFolder, m_dir.Path().string() + "/");
}

TEST_F(Libraries, LibraryThatCannotBeOpenedIsToldBeforeItsMaterialList) {
    // The material list is there, the library is not: the message is about the library.
    const std::string gone = Lib("gone.lib");
    // Only the library goes; its list stays behind. The path "neither.lib" below has no file of
    // either kind, and still gets just the one message about the library.
    std::filesystem::remove(gone);
    const std::string both = m_dir.File("neither.lib");
    LibrarySet set;
    EXPECT_EQ(set.AcceptStartupSelection({gone, both, Lib("kept.lib")}, m_messages), 1);
    EXPECT_EQ(
        m_messages.Texts(),
        (std::vector<std::string>{gone + ": cannot open the library (No such file or directory)",
                                  both + ": cannot open the library (No such file or directory)"}));
    EXPECT_EQ(set.m_libNames, std::vector<std::string>{"KEPT"});
}

TEST_F(Libraries, AddLibraryRefusesDuplicateShortNames) {
    LibrarySet set;
    set.AcceptStartupSelection({Lib("iaea.lib")}, m_messages);
    std::filesystem::create_directory(m_dir.Path() / "other");
    // Another folder and other capitals, but the same short name IAEA as the library already in
    // the set.
    const std::string sameName = Lib("other/IAEA.lib");
    // The first selection holds only the duplicate, the second a new library before it. The count
    // goes 1 + 1 - 1 = 1, then 1 + 2 - 1 = 2: one refused file does not hold back the others
    // chosen with it.
    for (const auto& selection :
         std::vector<std::vector<std::string>>{{sameName}, {Lib("new.lib"), sameName}}) {
        ScriptedChooser chooser(selection);
        // Messages pile up in the fixture's recorder, so they are cleared to see those of this
        // round alone.
        m_messages.m_entries.clear();
        const int before = set.Count();
        const int count = set.OnAddLibrary(chooser, m_messages);
        EXPECT_EQ(count, before + static_cast<int>(selection.size()) - 1);
        EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"IAEA already included"});
    }
    // The chooser offers a good library but reports a cancel, so the count must stay at 2.
    ScriptedChooser cancelled({Lib("later.lib")}, true);
    EXPECT_EQ(set.OnAddLibrary(cancelled, m_messages), 2);
}

// Offers 17 libraries, numbered from 0. LIB0 to LIB15 fill the set and LIB16 is the one turned
// away, with a message.
TEST_F(Libraries, SetHoldsAtMostSixteenLibraries) {
    LibrarySet set;
    std::vector<std::string> paths;
    for (int i = 0; i < 17; ++i)
        paths.push_back(Lib("lib" + std::to_string(i) + ".lib"));
    EXPECT_EQ(set.AcceptStartupSelection(paths, m_messages), 16);
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{"At most 16 libraries can be open: LIB16 is not added"});
}

TEST_F(Libraries, LookUpsByName) {
    GraphRecord slot;
    // The look-ups get only the library's path and the nuclide's name; the material list is found
    // from the path.
    slot.szLibPath = Lib("small.lib");
    slot.szName = "U-238";
    EXPECT_EQ(FindNin(slot, m_messages), kNinHeavy);
    EXPECT_TRUE(FixSymbolByName(slot, m_messages));
    EXPECT_EQ(slot.szSymbol, "U238");
    slot.szName = "Pu-239";
    // An unknown name gives -1 and a message, and the failed symbol look-up leaves the symbol of
    // the earlier success in place.
    EXPECT_EQ(FindNin(slot, m_messages), -1);
    EXPECT_FALSE(FixSymbolByName(slot, m_messages));
    EXPECT_EQ(slot.szSymbol, "U238");
    EXPECT_EQ(
        m_messages.Texts(),
        (std::vector<std::string>{"NIN is not found ", " Not able to set symbol of the nuclide "}));
}

// Lookups find the first row of a repeated identifier or name, as a walk down the list would,
// and see rows added after an earlier lookup; a list read again is looked up afresh.
TEST_F(Libraries, MaterialListLookupsFindTheFirstRow) {
    // The identifier 1001 and the name U-235 both occur twice. The first rows must win: symbol H1
    // for 1001, and identifier 2235, not 3001, for U-235.
    wimsd::WriteFile(m_dir.File("dup.lst"), "4\n1001 H1 M H1-in-H2O\n2235 U5 A U-235\n"
                                            "1001 H2 M Other\n3001 U6 A U-235\n");
    MaterialList list;
    std::string error;
    ASSERT_TRUE(LoadMaterialList(m_dir.File("dup.lst"), list, error)) << error;
    ASSERT_NE(list.FindByNin(1001), nullptr);
    EXPECT_EQ(list.FindByNin(1001)->szSymbol, "H1");
    EXPECT_EQ(list.FindByName("U-235")->nNin, 2235);
    EXPECT_EQ(list.FindByNin(9999), nullptr);
    EXPECT_EQ(list.FindByName("u-235"), nullptr); // names compare as they are
    // Added straight to the public rows, after 9999 was already looked up without success. A
    // remembered miss or an index built earlier must not hide the new row.
    list.rows.push_back({9999, "X", "X", "Late"});
    ASSERT_NE(list.FindByNin(9999), nullptr);
    EXPECT_EQ(list.FindByName("Late")->nNin, 9999);
    // Read again with as many rows as before, other names.
    wimsd::WriteFile(m_dir.File("dup.lst"), "5\n1 a A n1\n2 b A n2\n3 c A n3\n4 d A n4\n"
                                            "2235 U5 A Renamed\n");
    // The list had 4 rows plus the added one, and the new file has 5 as well. The row count alone
    // cannot tell that the content changed, so loading must discard what earlier look-ups worked
    // out.
    ASSERT_TRUE(LoadMaterialList(m_dir.File("dup.lst"), list, error)) << error;
    EXPECT_EQ(list.FindByName("U-235"), nullptr);
    EXPECT_EQ(list.FindByNin(2235)->szName, "Renamed");
}

TEST_F(Libraries, MalformedMaterialListIsReportedWithLine) {
    const std::string path = Lib("bad.lib");
    wimsd::WriteFile(m_dir.File("bad.lst"), "2\n1001 H1 M H1-in-H2O\nU235 A U-235 x\n");
    MaterialList list;
    std::string error;
    EXPECT_FALSE(LoadMaterialList(m_dir.File("bad.lst"), list, error));
    EXPECT_EQ(error, m_dir.File("bad.lst") +
                         ", line 3: expected the NIN of a material list row, found \"U235\"");
    GraphRecord slot;
    slot.szLibPath = path;
    slot.szName = "U-235";
    // One message for one cause: the list's own, with its file and line.
    EXPECT_EQ(FindNin(slot, m_messages), kNinNotFound);
    // FindNin passes on the loader's text as it is and does not add its own "not found" message.
    EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{error});
}

// A word without end (a stream of one endless name) is refused where it passes the ceiling.
TEST_F(Libraries, AMaterialListWordPastTheCeilingIsRefused) {
    const std::string path = m_dir.File("long.lst");
    // The name has 5000 characters, past the ceiling of 4096. The message names the row by its
    // identifier, which was read before the long word.
    wimsd::WriteFile(path, "1\n1001 H1 M " + std::string(5000, 'x') + "\n");
    MaterialList list;
    std::string error;
    EXPECT_FALSE(LoadMaterialList(path, list, error));
    EXPECT_EQ(error, path + ", line 2: the material list row of NIN 1001 has a word longer than "
                            "4096 characters");
}

// A count that cannot be right says so; a list merely shorter than its count is read as it is.
TEST_F(Libraries, MaterialListCountsThatCannotBeRightAreReported) {
    const std::string rows = "1001 H1 M H1-in-H2O\n2235 U235 A U-235\n";
    struct Case {
        std::string count;
        std::string error; // empty: accepted
    };
    const std::string path = m_dir.File("counts.lst");
    // The counts meet different checks. 90000 is under the ceiling of 100000 and is refused for
    // the file's size: 6 bytes of count line plus 38 bytes of rows make 44. 2000000000 already
    // fails at the ceiling. A count of 5 with two rows is accepted.
    const Case cases[] = {
        {"2", ""},
        {"5", ""},
        {"-3", path + ", line 1: the material list gives -3 rows; the count cannot be negative"},
        {"90000", path + ": the material list gives 90000 rows, more than its 44 bytes can hold"},
        // 2^32 + 2 would wrap to 2, a count that looks right.
        {"4294967298", path + ", line 1: the number of rows is outside the integer range "
                              "(-2147483648 to 2147483647), found \"4294967298\""},
        {"2000000000",
         path + ", line 1: count too large: the material list's rows 2000000000, at most 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        wimsd::WriteFile(path, c.count + "\n" + rows);
        MaterialList list;
        std::string error;
        EXPECT_EQ(LoadMaterialList(path, list, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        // The negative and the ten-digit counts are refused before a row is stored. 90000 is
        // refused with the two rows already in the list, so a caller must go by the return value
        // and not by whether the list has rows.
        EXPECT_EQ(list.rows.size(), c.count == "-3" || c.count.size() > 5 ? 0u : 2u);
    }
}

// A file that open() takes but read() refuses (a directory) gives the system's reason, not an
// end of file.
TEST_F(Libraries, ReadErrorsGiveTheSystemsReason) {
    const std::string folder = m_dir.File("folder.lst");
    std::filesystem::create_directory(folder);
    MaterialList list;
    std::string error;
    // A directory can be opened but not read, so this reaches the read error and not the "cannot
    // open" one.
    EXPECT_FALSE(LoadMaterialList(folder, list, error));
    EXPECT_EQ(error, folder + ": cannot read the material list (Is a directory)");
}

TEST_F(Libraries, StartupLoadsTheFirstRowsTotalAtItsFirstTemperature) {
    LibrarySet set;
    GraphSet graphs;
    ViewState view;
    // The middle library has no list. It must be dropped with a message while the start-up goes on
    // with the other two.
    ScriptedChooser chooser({Lib("a.lib"), Lib("b.lib", false), Lib("c.lib")});
    StartupResult result = RunStartupSequence(false, chooser, m_messages, set, graphs, view);
    ASSERT_TRUE(result.bRun);
    EXPECT_EQ(result.strDocumentTitle, "Nuclear Data From WIMS-D Library");
    EXPECT_EQ(view.m_nGraphs, 1);
    EXPECT_EQ(view.m_nSymbolStep, 5);
    EXPECT_EQ(set.Count(), 2);
    // The first slot is filled without further choices: the first library kept, the first row of
    // its list, reaction 0 and the nuclide's first temperature.
    const GraphRecord& g = graphs.m_graphs[0];
    EXPECT_EQ(g.szName, "H1-in-H2O");
    EXPECT_EQ(g.szLibName, "A");
    EXPECT_EQ(g.nReaction, 0);
    EXPECT_EQ(g.nTemp, 293);
    EXPECT_TRUE(g.IsLoaded());
    EXPECT_EQ(m_messages.Texts(),
              std::vector<std::string>{" Material List file is not found for B "});
}

TEST_F(Libraries, StartupEndsTheApplicationWhenNothingUsableIsChosen) {
    // One way for the start-up to end without a graph, with the messages expected in their order
    // and the number of times the chooser may be asked.
    struct Case {
        const char* name;
        bool welcomeQuit;
        bool cancel;
        std::vector<std::string> paths;
        std::vector<std::string> messages;
        int choosers;
    };
    // Written once, before the table, because the case needs its path.
    const std::string noList = Lib("nolist.lib", false);
    const Case cases[] = {
        {"quit in the welcome dialog", true, false, {}, {}, 0},
        {"cancelled", false, true, {}, {" WIMS-D Library is not Selected "}, 1},
        {"none with a list",
         false,
         false,
         {noList},
         {" Material List file is not found for NOLIST ", " WIMS-D Library is not Selected ",
          "Note:- Material List Files and Library Files should be in same subdirectory"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibrarySet set;
        GraphSet graphs;
        ViewState view;
        RecordingMessages messages;
        ScriptedChooser chooser(c.paths, c.cancel);
        StartupResult result =
            RunStartupSequence(c.welcomeQuit, chooser, messages, set, graphs, view);
        // Whatever the cause, the result says not to run and no graph is counted in the view.
        EXPECT_FALSE(result.bRun);
        EXPECT_EQ(view.m_nGraphs, 0);
        // Quitting in the welcome dialog is silent and does not reach the chooser. A cancel gives
        // one message. A selection with nothing usable also gets the note on where the files
        // should be.
        EXPECT_EQ(messages.Texts(), c.messages);
        EXPECT_EQ(chooser.m_nCalls, c.choosers);
    }
}
