// The reader against libraries written by the fixture writer: what lands in a slot, and what a
// damaged library gets.

#include "core/wims/LibraryReader.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// The result of one read, held by value so that a test can check it after the message recorder
// inside Read is gone.
struct ReadOutcome {
    ReadStatus status;
    GraphRecord graph;
    std::vector<std::string> messages;
};

// Sets the choices ReadGraphFile takes from the record (path, reaction, out-scattering) before the
// call. The symbol starts as "old", so a test can tell a symbol the reader set from one it left
// alone. A temperature of -1 asks for none in particular and gets the nuclide's first thermal
// block.
ReadOutcome Read(const std::string& path, int reaction, int nin, int temperature,
                 bool outScattering = false) {
    ReadOutcome outcome;
    outcome.graph.szLibPath = path;
    outcome.graph.nReaction = reaction;
    outcome.graph.bOutScattering = outScattering;
    outcome.graph.szSymbol = "old";
    RecordingMessages messages;
    outcome.status = ReadGraphFile(path, outcome.graph, RitRecord{}, nin, temperature, messages);
    outcome.messages = messages.Texts();
    return outcome;
}

// GoogleTest builds a new fixture object per test, so a test may change m_library and m_rows
// freely without affecting the next one. Changes must come before Write, which puts the current
// state of both into files.
class LibraryReader : public ::testing::Test {
protected:
    TempDir m_dir;
    wimsd::Library m_library = SmallLibrary();
    std::vector<wimsd::MaterialRow> m_rows = SmallMaterialList();
    std::string Write(const std::string& name = "small.lib") {
        return WriteLibrary(m_dir, name, m_library, &m_rows);
    }
};

} // namespace

// Checks a whole loaded slot for the light nuclide: header data, symbol, temperatures, then the
// values of all six groups.
TEST_F(LibraryReader, TotalGraphHoldsGroupStructureValuesAndSymbol) {
    const ReadOutcome read = Read(Write(), kTotal, kNinLight, -1);
    ASSERT_EQ(read.status, ReadStatus::kLoaded);
    EXPECT_TRUE(read.messages.empty());
    const GraphRecord& g = read.graph;
    EXPECT_EQ(g.nLibNuclides, 3);
    EXPECT_EQ(g.nFastGroups, 2);
    EXPECT_EQ(g.nResGroups, 2);
    EXPECT_EQ(g.nThermalGroups, 2);
    EXPECT_EQ(g.pLibNuclideIds, (std::vector<int>{kNinLight, kNinFissile, kNinHeavy}));
    EXPECT_EQ(g.pEnergyBounds, m_library.bounds);
    EXPECT_EQ(g.szSymbol, "H1");
    EXPECT_FALSE(g.bFissile);
    EXPECT_EQ(g.nTemps, 2);
    EXPECT_EQ(g.nTempList[0], 293); // 293.6 K is truncated
    EXPECT_EQ(g.nTempList[1], 600);
    EXPECT_EQ(g.nTemp, 293);
    // A Total graph is built from absorption and scattering, so the arrays of the other reactions
    // stay empty.
    EXPECT_TRUE(g.pTransport.empty());
    EXPECT_TRUE(g.pFission.empty());
    const wimsd::Nuclide& n = m_library.nuclides[0];
    for (int j = 0; j < 6; ++j) {
        // Groups 0 to 3 (2 fast + 2 resonance) come from the nuclide's own rows, groups 4 and 5
        // from the first thermal block. For j = 5 the row is blocks[0].scatter[1].
        const wimsd::Row& row = j < 4 ? n.scatter[static_cast<size_t>(j)]
                                      : n.blocks[0].scatter[static_cast<size_t>(j - 4)];
        double sum = 0;
        for (float v : row.values)
            sum += v;
        const float absorption =
            BodyOrThermal(n.absorption, n.blocks[0], &wimsd::ThermalBlock::absorption, j, 4);
        // Absorption is stored as read and must match exactly. The total on the next line is a
        // sum, added up here in double, so it gets a small tolerance.
        EXPECT_EQ(g.pAbsorption[static_cast<size_t>(j)], absorption) << j;
        EXPECT_NEAR(GetGroupValue(g, j), absorption + sum, 1e-5) << j;
    }
}

// The heavy nuclide has blocks at 300, 600 and 900 K. Exact requests get their own block and -1
// gets the first. 750 K is not in the file and gives the 900 K block, not the 600 K one, and nTemp
// reports the block used, not the request.
TEST_F(LibraryReader, TemperatureChoosesTheThermalBlock) {
    const std::string path = Write();
    const wimsd::Nuclide& heavy = m_library.nuclides[2];
    struct Case {
        int requested;
        int expectedTemp;
        size_t block;
    } cases[] = {{-1, 300, 0}, {300, 300, 0}, {600, 600, 1}, {900, 900, 2}, {750, 900, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        const ReadOutcome read = Read(path, kAbsorption, kNinHeavy, c.requested);
        ASSERT_EQ(read.status, ReadStatus::kLoaded);
        EXPECT_EQ(read.graph.nTemp, c.expectedTemp);
        // Index 4 is the first thermal group, so its value follows the chosen block. Index 0 is a
        // fast group, held once per nuclide, and must be the same for all the requests.
        EXPECT_EQ(read.graph.pAbsorption[4], heavy.blocks[c.block].absorption[0]);
        EXPECT_EQ(read.graph.pAbsorption[0], heavy.absorption[0]);
    }
    // 293.6 K in the file is matched by 293.
    const ReadOutcome light = Read(path, kTransport, kNinLight, 293);
    EXPECT_EQ(light.graph.nTemp, 293);
    // Group index 5 is the second thermal group, hence entry 1 of the block.
    EXPECT_EQ(light.graph.pTransport[5], m_library.nuclides[0].blocks[0].transport[1]);
}

// Runs over the whole range of reaction types, so a type added below kReactionTypeCount is covered
// too. The heavy nuclide must be refused for the types that need fission data and load for the
// rest; the fissile one must load for all of them.
TEST_F(LibraryReader, FissionTypesNeedFissionData) {
    const std::string path = Write();
    for (int type = 0; type < kReactionTypeCount; ++type) {
        SCOPED_TRACE(ReactionTypeName(type));
        const ReadOutcome heavy = Read(path, type, kNinHeavy, -1); // NF = 1
        if (NeedsFissionData(type)) {
            // A refusal has its own status, apart from kFailed, and must leave the slot without
            // arrays and with its old symbol.
            EXPECT_EQ(heavy.status, ReadStatus::kNotFissile);
            EXPECT_FALSE(heavy.graph.IsLoaded());
            EXPECT_TRUE(heavy.graph.pAbsorption.empty() && heavy.graph.pFission.empty());
            EXPECT_EQ(heavy.graph.szSymbol, "old");
        } else {
            EXPECT_EQ(heavy.status, ReadStatus::kLoaded);
        }
        const ReadOutcome fissile = Read(path, type, kNinFissile, -1); // NF = 3
        ASSERT_EQ(fissile.status, ReadStatus::kLoaded);
        EXPECT_TRUE(fissile.graph.bFissile);
        // Index 5 is the last thermal group, so this also shows that the thermal part of the type
        // was filled.
        EXPECT_TRUE(std::isfinite(GetGroupValue(fissile.graph, 5)));
    }
    const ReadOutcome nubar = Read(path, kNubar, kNinFissile, -1);
    const wimsd::Nuclide& u = m_library.nuclides[1];
    // Nubar is not taken from the file as such: it is the nu-fission value divided by the fission
    // value of the same group.
    EXPECT_FLOAT_EQ(GetGroupValue(nubar.graph, 1), u.nuFission[1] / u.fission[1]);
}

TEST_F(LibraryReader, OutScatteringDropsTheSelfTermOfItsOwnRowOnly) {
    wimsd::Row& row = m_library.nuclides[0].scatter[1];
    // The row adds up to 0.5 + 0.25 + 2.0 + 0.125 = 2.875. Without the within-group term 2.0 it is
    // 0.875, the two sums expected below.
    row.values = {0.5f, 0.25f, 2.0f, 0.125f};
    // Positions count from 1, so 3 means values[2].
    row.selfPos = 3;
    wimsd::Row& rounded = m_library.nuclides[0].scatter[2];
    rounded.values = {1.0f, 0.5f, 0.25f};
    // The text fields replace what the writer would print for the position and the count, which
    // lets the file hold them as real numbers. The sum 1.0 + 0.5 + 0.25 = 1.75 loses its third
    // value and becomes 1.5; truncating 2.6 to 2 would drop 0.5 instead and give 1.25.
    rounded.selfPosText = "2.6"; // rounds to 3
    rounded.countText = "3.0";
    const std::string path = Write();
    const ReadOutcome out = Read(path, kScattering, kNinLight, -1, true);
    const ReadOutcome total = Read(path, kScattering, kNinLight, -1, false);
    // The same flag with another reaction: it must change a Scattering graph only, not a Total
    // one.
    const ReadOutcome totalType = Read(path, kTotal, kNinLight, -1, true);
    ASSERT_EQ(out.status, ReadStatus::kLoaded);
    EXPECT_EQ(out.graph.pScatter[1].selfPos, 3);
    // The term is set to zero in place and not removed, so the row keeps its length and selfPos
    // still points at the right entry.
    EXPECT_EQ(out.graph.pScatter[1].values[2], 0.0f);
    EXPECT_FLOAT_EQ(GetScatteringSum(out.graph, 1), 0.875f);
    EXPECT_FLOAT_EQ(GetScatteringSum(total.graph, 1), 2.875f);
    EXPECT_EQ(totalType.graph.pScatter[1].values[2], 2.0f); // Total keeps the term
    EXPECT_EQ(out.graph.pScatter[2].selfPos, 3);
    EXPECT_EQ(out.graph.pScatter[2].count, 3);
    EXPECT_FLOAT_EQ(GetScatteringSum(out.graph, 2), 1.5f);
}

TEST_F(LibraryReader, MissingNuclideEndsWithTheEndOfFileMessage) {
    const std::string path = Write();
    // No nuclide of the library has the identifier 4242, so the search runs through the whole file
    // and stops at its end.
    const ReadOutcome read = Read(path, kTotal, 4242, -1);
    EXPECT_EQ(read.status, ReadStatus::kFailed);
    // The second line names the library, for when several are open.
    EXPECT_EQ(read.messages,
              std::vector<std::string>{"EOF reached while searching skipTxt\n" + path});
    EXPECT_FALSE(read.graph.IsLoaded());
}

TEST_F(LibraryReader, SymbolNotInTheListKeepsTheOldOne) {
    // Takes the heavy nuclide's row off the material list while the library still holds its data.
    // The graph must load all the same: a missing symbol costs a message and leaves the old
    // symbol, but is no reason to fail.
    m_rows.pop_back();
    const ReadOutcome read = Read(Write(), kTotal, kNinHeavy, -1);
    EXPECT_EQ(read.status, ReadStatus::kLoaded);
    EXPECT_EQ(read.graph.szSymbol, "old");
    EXPECT_EQ(read.messages, std::vector<std::string>{"EOF occured while fixing symbol"});
}

// Fortran drops the exponent letter when the exponent needs three digits, so 1.0000000-100 means
// 1.0E-100. A reader that stopped at the minus sign would take 1.0 and then -100 as the next
// value, and all later values would move by one place.
TEST_F(LibraryReader, FortranExponentsDoNotShiftTheValuesAfterThem) {
    std::string text = wimsd::LibraryText(m_library);
    // The light nuclide's first transport value, written without the exponent letter.
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "%15.8E",
                  static_cast<double>(m_library.nuclides[0].transport[0]));
    // The search starts at the first "999999999", so an equal number printed earlier in the file
    // is not hit by mistake. The assertion keeps a change of the writer's number format from
    // passing unnoticed.
    const size_t at = text.find(wanted, text.find("999999999"));
    ASSERT_NE(at, std::string::npos);
    // The new text is 15 characters wide, like the number it replaces, so the layout of the line
    // does not change.
    text.replace(at, 15, "  1.0000000-100");
    const std::string path = m_dir.File("fortran.lib");
    // The text was edited after formatting, so the fixture's Write cannot be used. The library and
    // its list are written separately and must share the base name for the reader to find the
    // list.
    wimsd::WriteFile(path, text);
    wimsd::WriteFile(m_dir.File("fortran.lst"), wimsd::MaterialListText(m_rows));
    const ReadOutcome read = Read(path, kTransport, kNinLight, -1);
    ASSERT_EQ(read.status, ReadStatus::kLoaded);
    // 1.0E-100 is far below the smallest float and becomes zero. The checks on entries 1 and 5
    // show that the values after it, in the same array and in the thermal block, kept their
    // places.
    EXPECT_EQ(read.graph.pTransport[0], 0.0f);
    EXPECT_EQ(read.graph.pTransport[1], m_library.nuclides[0].transport[1]);
    EXPECT_EQ(read.graph.pTransport[5], m_library.nuclides[0].blocks[0].transport[1]);
}

TEST_F(LibraryReader, LongPathsAndNamesAreNotTruncated) {
    // ".lib" in a folder name is replaced too: the material list lives under ".lst.d".
    const std::string folder = std::string(120, 'f') + ".lib.d";
    // Both folder trees must exist before Write, since the library and its list end up in
    // different ones. Below the temporary folder the path is already 312 characters long: 126 + 1
    // + 100 + 1 + 84.
    std::filesystem::create_directories(m_dir.Path() / folder / std::string(100, 'g'));
    std::filesystem::create_directories(m_dir.Path() / (std::string(120, 'f') + ".lst.d") /
                                        std::string(100, 'g'));
    // The name comes after the symbol in a list row. A long one must not spoil the symbol, which
    // is still expected to be "H1".
    m_rows[0].name = std::string(90, 'N');
    const std::string path =
        Write(folder + "/" + std::string(100, 'g') + "/" + std::string(80, 'x') + ".lib");
    const ReadOutcome read = Read(path, kTotal, kNinLight, -1);
    EXPECT_EQ(read.status, ReadStatus::kLoaded);
    EXPECT_EQ(read.graph.szSymbol, "H1");
}

// Damaged libraries: each gets a message naming the file (and the line), the slot is left
// without arrays, nothing crashes and nothing huge is allocated.
TEST_F(LibraryReader, DamagedLibrariesAreRefusedWithFileAndLine) {
    // One kind of damage. The function damage changes the library before it is turned into text;
    // edit changes the finished text, for faults the Library type cannot express. Either may be
    // null.
    struct Case {
        const char* name;
        std::function<void(wimsd::Library&)> damage;
        std::function<void(std::string&)> edit;
        const char* expected; // a part of the message
        int temperature = -1;
    };
    // Replaces one occurrence of a string, with n counted from 0: 40 means the 41st. The search
    // goes on one character after the last hit.
    auto replaceNth = [](std::string& text, const std::string& from, const std::string& to, int n) {
        size_t at = 0;
        for (int i = 0; i <= n; ++i)
            at = text.find(from, i == 0 ? 0 : at + 1);
        text.replace(at, from.size(), to);
    };
    const Case cases[] = {
        {"huge nuclide count", [](wimsd::Library& l) { l.nuclidesOverride = 1000000000; }, nullptr,
         "count too large: the library header's nuclides 1000000000, at most 100000"},
        {"huge group count", [](wimsd::Library& l) { l.groupsOverride = 2000000000; }, nullptr,
         "count too large: the library header's groups 2000000000, at most 20000"},
        {"nuclide count beyond the file", [](wimsd::Library& l) { l.nuclidesOverride = 90000; },
         nullptr, "more than the rest of the file holds"},
        {"groups that do not add up", [](wimsd::Library& l) { l.thermal -= 1; }, nullptr,
         "the library header gives 6 groups, but its fast, resonance and thermal groups (2 + 2 + "
         "1) make 5"},
        {"thermal groups beyond the total", [](wimsd::Library& l) { l.thermal = 7; }, nullptr,
         "(2 + 2 + 7) make 11"},
        // 2^32 + 3 and 2^32 + the identifier: wrapped, they would read as valid numbers.
        {"a count past the int range", nullptr,
         [](std::string& text) {
             // Swaps the first number of the file, the nuclide count. Cut to 32 bits, 4294967299
             // would become 3, which is the true count, so only a range check can notice it.
             const size_t at = text.find_first_not_of(" \n");
             text.replace(at, text.find_first_of(" \n", at) - at, "4294967299");
         },
         "integer 1 of the library header is outside the integer range (-2147483648 to "
         "2147483647), found \"4294967299\""},
        {"an identifier past the int range", nullptr,
         [](std::string& text) {
             // Skips the nine digits of "999999999" and takes the next word, which is the
             // nuclide's identifier.
             const size_t at = text.find_first_not_of(" \n", text.find("999999999") + 9);
             const size_t end = text.find_first_of(" \n", at);
             const long long nin = std::stoll(text.substr(at, end - at));
             // Adding 2^32 leaves the low 32 bits as they were: 1001 becomes 4294968297, which a
             // wrapping read would turn back into 1001.
             text.replace(at, end - at, std::to_string(nin + (1LL << 32)));
         },
         "a nuclide header (\"%d %f %d %d %d %d\") is outside the integer range"},
        {"negative count", [](wimsd::Library& l) { l.nuclidesOverride = -3; }, nullptr,
         "is not a valid group structure"},
        {"too many temperatures", [](wimsd::Library& l) { l.nuclides[0].ntOverride = 17; }, nullptr,
         "gives 17 temperatures; 0 to 16 are allowed"},
        {"temperature count beyond the file",
         [](wimsd::Library& l) {
             // 16 is still an allowed count, so the range check lets it through and the fault
             // shows only when the data runs out. With the other nuclides removed, there is
             // nothing after the real blocks that could be read in place of the absent ones.
             l.nuclides[0].ntOverride = 16;
             l.nuclides.resize(1);
         },
         nullptr, "damaged.lib, line", 4242}, // all 16 "blocks" are wanted
        {"row longer than 200",
         [](wimsd::Library& l) { l.nuclides[0].scatter[0].values.assign(201, 0.5f); }, nullptr,
         "has 201 values; 0 to 200 are allowed"},
        // A negative count read as none would take the row's values for the next rows.
        {"negative row count",
         [](wimsd::Library& l) { l.nuclides[0].scatter[1].countText = "-3.0"; }, nullptr,
         "the scattering row of group 2 has -3 values; 0 to 200 are allowed"},
        {"within-group term after the row",
         [](wimsd::Library& l) { l.nuclides[0].blocks[0].scatter[0].selfPos = 4; }, nullptr,
         "the scattering row of group 5 puts its within-group term at 4, outside its 3 values"},
        {"within-group term before the row",
         [](wimsd::Library& l) { l.nuclides[0].scatter[0].selfPosText = "0.2"; }, nullptr,
         "puts its within-group term at 0.200000003, outside its 3 values"},
        {"boundary not a number", [](wimsd::Library& l) { l.bounds[2] = NAN; }, nullptr,
         "line 4: group boundary 3 (nan eV) is not an energy of 0 eV or more"},
        {"infinite top boundary", [](wimsd::Library& l) { l.bounds[0] = INFINITY; }, nullptr,
         "group boundary 1 (inf eV) is not an energy of 0 eV or more"},
        {"negative lowest boundary", [](wimsd::Library& l) { l.bounds[6] = -1e-5f; }, nullptr,
         "group boundary 7 (-9.99999975e-06 eV) is not an energy of 0 eV or more"},
        {"boundaries rising", [](wimsd::Library& l) { l.bounds[3] = 2000; }, nullptr,
         "group boundary 4 (2000 eV) is not below the one before it (1000 eV)"},
        {"two equal boundaries", [](wimsd::Library& l) { l.bounds[5] = 1; }, nullptr,
         "group boundary 6 (1 eV) is not below the one before it (1 eV)"},
        {"word where a number belongs", nullptr,
         [&](std::string& text) { replaceNth(text, "E+", "Q+", 40); }, "found \"Q+00\""},
        {"file cut inside a record", nullptr,
         [](std::string& text) { text.resize(text.find("999999999") + 300); },
         "the file ends where"},
        {"header cut short", nullptr, [](std::string& text) { text = " 3 6 2"; },
         "the file ends where integer 4 of the library header should be"},
    };
    // Each case starts from a new SmallLibrary, not from m_library, so damage does not add up from
    // case to case. The file names are reused and overwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wimsd::Library library = SmallLibrary();
        if (c.damage)
            c.damage(library);
        std::string text = wimsd::LibraryText(library);
        if (c.edit)
            c.edit(text);
        const std::string path = m_dir.File("damaged.lib");
        wimsd::WriteFile(path, text);
        wimsd::WriteFile(m_dir.File("damaged.lst"), wimsd::MaterialListText(m_rows));
        // Total reads the scattering rows' values, Absorption skips them: both tell the same.
        std::string told;
        // The order matters: Total runs first and leaves its message in told, against which the
        // Absorption message is compared.
        for (int reaction : {kTotal, kAbsorption}) {
            SCOPED_TRACE(reaction);
            const ReadOutcome read = Read(path, reaction, kNinLight, c.temperature);
            EXPECT_EQ(read.status, ReadStatus::kFailed);
            EXPECT_FALSE(read.graph.IsLoaded());
            EXPECT_TRUE(read.graph.pAbsorption.empty() && read.graph.pScatter.empty());
            // One fault gives one message. This must be an ASSERT, since the lines below read
            // messages[0].
            ASSERT_EQ(read.messages.size(), 1u);
            EXPECT_NE(read.messages[0].find(c.expected), std::string::npos) << read.messages[0];
            if (std::string(c.expected).find("EOF") == std::string::npos) {
                // rfind with position 0 looks at the start of the string only, so the message has
                // to begin with the path and the line, not just contain them.
                EXPECT_EQ(read.messages[0].rfind(path + ", line ", 0), 0u) << read.messages[0];
            }
            if (reaction != kTotal) {
                EXPECT_EQ(read.messages[0], told);
            }
            told = read.messages[0];
        }
    }
}

// Values that are not finite numbers are what the file holds: the graph is loaded with them,
// the user is told once (file, line, group), and the plots leave those groups out. A value of a
// reaction the graph does not read is no concern of it.
TEST_F(LibraryReader, NonFiniteValuesAreLoadedAndToldOnce) {
    wimsd::Nuclide& light = m_library.nuclides[0];
    // Three values in different places: absorption of group 3, a scattering row of group 6 in the
    // first thermal block, and transport of group 1. Which of them a graph meets depends on its
    // reaction.
    light.absorption[2] = NAN;
    light.blocks[0].scatter[1].values[0] = INFINITY;
    light.transport[0] = NAN;
    std::string text = wimsd::LibraryText(m_library);
    // Beyond single precision: read as infinity, as the C library's "%f" does.
    const size_t inf = text.find("INF");
    ASSERT_NE(inf, std::string::npos);
    // The largest float is about 3.4E+38, so 3.5E+38 is a well-formed number that still turns into
    // infinity when stored.
    text.replace(inf, 3, "3.5E+38");
    const std::string path = m_dir.File("odd.lib");
    wimsd::WriteFile(path, text);
    wimsd::WriteFile(m_dir.File("odd.lst"), wimsd::MaterialListText(m_rows));
    for (int reaction : {kTotal, kAbsorption, kTransport}) {
        SCOPED_TRACE(reaction);
        const ReadOutcome read = Read(path, reaction, kNinLight, -1);
        ASSERT_EQ(read.status, ReadStatus::kLoaded);
        // Group numbers in messages count from 1, while the loop below counts from 0, hence group
        // - 1 there.
        const int group = reaction == kTransport ? 1 : 3;
        const std::string line = reaction == kTransport ? "line 10" : "line 12";
        // Total meets two bad groups, 3 and 6, but only the first one in the file is told.
        ASSERT_EQ(read.messages.size(), 1u);
        EXPECT_EQ(read.messages[0],
                  path + ", " + line + ": group " + std::to_string(group) +
                      " of nuclide 1001 holds a value that is not a finite number; the plots "
                      "leave such groups out");
        for (int j = 0; j < read.graph.Groups(); ++j)
            EXPECT_EQ(IsFiniteGroup(read.graph, j),
                      j != group - 1 && !(reaction == kTotal && j == 5))
                << j;
    }
    // The infinite scattering value belongs to the first temperature. At 600 K the second block is
    // used, so there is nothing to tell.
    const ReadOutcome scattering = Read(path, kScattering, kNinLight, 600);
    EXPECT_TRUE(scattering.messages.empty()) << scattering.messages[0];
}

// A zero lowest boundary is what libraries write below their thermal groups.
TEST_F(LibraryReader, ZeroLowestBoundaryIsAccepted) {
    // Boundaries must fall strictly and be 0 eV or more, so zero is allowed only as the last one.
    m_library.bounds.back() = 0;
    const ReadOutcome read = Read(Write(), kTotal, kNinLight, -1);
    ASSERT_EQ(read.status, ReadStatus::kLoaded);
    EXPECT_EQ(read.graph.pEnergyBounds.back(), 0.0f);
    EXPECT_TRUE(read.messages.empty());
}

TEST_F(LibraryReader, UnreadableFilesAreReportedNotAssumed) {
    const ReadOutcome noLibrary = Read(m_dir.File("absent.lib"), kTotal, kNinLight, -1);
    EXPECT_EQ(noLibrary.status, ReadStatus::kFailed);
    // The library could not be opened, so the message has no line number, only the path and the
    // system's reason.
    EXPECT_EQ(noLibrary.messages,
              std::vector<std::string>{m_dir.File("absent.lib") +
                                       ": cannot open the library (No such file or directory)"});
    // A null list makes the fixture write the library alone. The data can still be read, so the
    // status is kLoaded and the message concerns the list only.
    const std::string path = WriteLibrary(m_dir, "nolist.lib", m_library, nullptr);
    const ReadOutcome noList = Read(path, kTotal, kNinLight, -1);
    EXPECT_EQ(noList.status, ReadStatus::kLoaded);
    // One message for one cause: the list's file and the system's reason.
    EXPECT_EQ(noList.messages,
              std::vector<std::string>{MaterialListPath(path) +
                                       ": cannot open the material list (No such file or "
                                       "directory)"});
    // open() takes a directory, read() refuses it: the system's reason, not an end of file.
    const ReadOutcome folder = Read(m_dir.Path().string(), kTotal, kNinLight, -1);
    EXPECT_EQ(folder.status, ReadStatus::kFailed);
    // Here the open succeeded and the first read failed, which is why this message does carry a
    // line.
    EXPECT_EQ(folder.messages, std::vector<std::string>{m_dir.Path().string() +
                                                        ", line 1: the file cannot be read (Is "
                                                        "a directory)"});
}
