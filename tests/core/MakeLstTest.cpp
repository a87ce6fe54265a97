// Material lists written for bare libraries: names from the identifiers, and lists that the
// program's own reader takes back.

#include "support/CliProcess.h"
#include "support/LibraryFixture.h"

#include "core/wims/MaterialList.h"
#include "core/wims/NuclideNames.h"

#include <gtest/gtest.h>

using namespace qelvar;
using namespace qelvar::test;

// Checks how material lists are made from bare nuclide identifiers, first in memory and then
// through the command line. NameForIdentifier turns one number into a row, MakeMaterialList
// gathers rows for a library's identifiers, and MaterialListText gives the text that ends up in
// the file. The make-lst tests run the program on libraries in a temporary directory and compare
// exit status, messages and written files, then read a list back.
TEST(NuclideNames, KnownConventionsAndAPlaceholderForTheRest) {
    const struct {
        int nin;
        const char *symbol, *klass, *name;
    } cases[] = {
        {2235, "U235", "F", "U-235"},     {8238, "U238", "F", "U-238"},
        {6239, "Pu239", "F", "Pu-239"},   {3001, "H1", "M", "H1-in-H2O"},
        {6016, "O16", "M", "O-16"},       {2012, "C", "M", "C-graphite"},
        {92235, "U235", "F", "U-235"},    {94241, "Pu241", "F", "Pu-241"},
        {26000, "Fe", "N", "Fe-natural"}, {1001, "H1", "N", "H-1"},
        {54135, "Xe135", "N", "Xe-135"},  {4135, "NIN4135", "X", "Unknown-4135"},
        {10, "NIN10", "X", "Unknown-10"}, {101001, "NIN101001", "X", "Unknown-101001"},
        {-5, "NIN-5", "X", "Unknown--5"}, {3000, "Li", "N", "Li-natural"},
    };
    for (const auto& c : cases) {
        // Several numbers may share a symbol: 2235 and 92235 both give U235. An unrecognised one
        // keeps its full value in symbol and name, so -5 becomes "Unknown--5", the second hyphen
        // being its minus sign.
        const NuclideEntry row = NameForIdentifier(c.nin);
        EXPECT_EQ(row.nNin, c.nin);
        EXPECT_EQ(row.szSymbol, c.symbol) << c.nin;
        EXPECT_EQ(row.szClass, c.klass) << c.nin;
        EXPECT_EQ(row.szName, c.name) << c.nin;
    }
}

TEST(NuclideNames, EveryIdentifierOnceAndEveryNameUnique) {
    // 6016 and 8016 are both O-16; a repeated record identifier gets one row.
    const MaterialList list = MakeMaterialList({6016, 2235, 8016, 2235, 9999});
    // Five identifiers give four rows in order of first appearance. The name O-16 is taken by
    // 6016, so 8016 gets its identifier appended; the symbol O16 may repeat.
    EXPECT_EQ(MaterialListText(list), "4\n"
                                      "6016 O16 M O-16\n"
                                      "2235 U235 F U-235\n"
                                      "8016 O16 N O-16-8016\n"
                                      "9999 NIN9999 X Unknown-9999\n");
}

namespace {

// SmallLibrary must hold at least three nuclides, and their order here fixes the row order
// expected below.
wimsd::Library BareLibrary() {
    wimsd::Library library = SmallLibrary();
    library.nuclides[0].nin = 3001;  // hydrogen in water
    library.nuclides[1].nin = 2235;  // U-235
    library.nuclides[2].nin = 77777; // nobody's
    return library;
}

} // namespace

// The runs share one directory and build on each other: the first creates bare.lst, the second
// must leave a changed copy alone, and the forced one restores it.
TEST(MakeLst, WritesAListTheProgramReadsAndNeverOverwritesUnasked) {
    TempDir dir;
    const std::string lib = WriteLibrary(dir, "bare.lib", BareLibrary(), nullptr);
    const std::string lst = dir.File("bare.lst");
    const std::string expected = "3\n"
                                 "3001 H1 M H1-in-H2O\n"
                                 "2235 U235 F U-235\n"
                                 "77777 NIN77777 X Unknown-77777\n";

    const CliRun first = RunCli(dir, {"make-lst", lib});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out,
              lst + ": 3 nuclides; placeholder names for the unknown identifiers 77777\n");
    EXPECT_EQ(ReadFileText(lst), expected);
    MaterialList list;
    std::string error;
    ASSERT_TRUE(LoadMaterialList(lst, list, error)) << error;
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.FindByName("Unknown-77777")->nNin, 77777);
    // The program now opens the library and finds a nuclide by its written name.
    const CliRun graph =
        RunCli(dir, {"export", "--graph", "lib=" + lib + ",nuclide=Unknown-77777,type=Total"});
    EXPECT_EQ(graph.status, 0) << graph.err;
    // rfind with position 0 is a prefix test, so only the heading of the export is compared.
    EXPECT_EQ(graph.out.rfind("BARE Unknown-77777 Total 300 \n", 0), 0u) << graph.out;

    // The content differs from what make-lst would write, so an unwanted overwrite would show.
    wimsd::WriteFile(lst, "1\n3001 H1 M Mine\n");
    const CliRun again = RunCli(dir, {"make-lst", lib});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("give --force to overwrite it"), std::string::npos) << again.err;
    EXPECT_EQ(ReadFileText(lst), "1\n3001 H1 M Mine\n");

    const CliRun forced = RunCli(dir, {"make-lst", "--force", lib});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(ReadFileText(lst), expected);

    const CliRun elsewhere = RunCli(dir, {"make-lst", lib, "-o", dir.File("other.lst")});
    EXPECT_EQ(elsewhere.status, 0);
    EXPECT_EQ(ReadFileText(dir.File("other.lst")), expected);
    const CliRun toStdout = RunCli(dir, {"make-lst", "-o", "-", lib});
    // With "-" the output must be the list alone, with no summary line mixed in.
    EXPECT_EQ(toStdout.out, expected);
}

TEST(MakeLst, RefusesWhatItCannotDo) {
    TempDir dir;
    // With the upper-case extension an output name has to be given; status 2 marks a usage error,
    // status 1 a failure while working on files.
    const std::string upper = WriteLibrary(dir, "BARE.LIB", BareLibrary(), nullptr);
    const CliRun noName = RunCli(dir, {"make-lst", upper});
    EXPECT_EQ(noName.status, 2);
    EXPECT_NE(noName.err.find("give -o LST"), std::string::npos) << noName.err;
    EXPECT_EQ(RunCli(dir, {"make-lst", upper, "-o", dir.File("BARE.lst")}).status, 0);

    // The bad number stands on the third line, which the message must name, and no partial list
    // may remain.
    wimsd::WriteFile(dir.File("broken.lib"), "2 6 0 2 2 2 0 0\n1001 2235\n1e7 oops\n");
    const CliRun broken = RunCli(dir, {"make-lst", dir.File("broken.lib")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("line 3"), std::string::npos) << broken.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("broken.lst")));

    // The first element spells out its type because the loop cannot deduce one from nested braces.
    // The cases are a missing library, -o without a value and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"make-lst"},
                                                 {"make-lst", upper, "-o"},
                                                 {"make-lst", "-x", upper}})
        EXPECT_EQ(RunCli(dir, args).status, 2) << args.back();
}
