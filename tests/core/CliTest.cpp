// qelvar-cli as a user runs it: a real process on real files.

#include "support/CliRunner.h"
#include "support/LibraryFixture.h"
#include "support/OutputTargets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>

using namespace qelvar;
using namespace qelvar::test;

namespace {

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        const auto rows = SmallMaterialList();
        m_lib = WriteLibrary(m_dir, "small.lib", SmallLibrary(), &rows);
    }
    TempDir m_dir;
    std::string m_lib;
};

} // namespace

TEST_F(Cli, ExportWritesOneSectionPerGraphInOrder) {
    const CliRun run =
        RunCli(m_dir, {"export", "--graph", "lib=" + m_lib + ",nuclide=H1-in-H2O,type=Total",
                       "--graph", "lib=" + m_lib + ",nin=2235,type=Nubar,temp=300"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::regex totalRow(R"(^ {8}0( [ -]\d\.\d{6}e[+-]\d{2}){5}$)");
    std::vector<std::string> lines;
    for (size_t at = 0; at < run.out.size();) {
        size_t end = run.out.find('\n', at);
        lines.push_back(run.out.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 16u); // two sections of 1 + 1 + 6 lines
    EXPECT_EQ(lines[0], "SMALL H1-in-H2O Total 293 ");
    EXPECT_TRUE(std::regex_match(lines[2], totalRow)) << lines[2];
    EXPECT_EQ(lines[8], "SMALL U-235 Nubar 300 ");
}

TEST_F(Cli, GraphsThatCannotLoadAreReportedAndTheOthersWritten) {
    const std::string out = m_dir.File("graphs.dat");
    const CliRun run =
        RunCli(m_dir, {"export", "-o", out, "--graph", "lib=" + m_lib + ",nuclide=U-238,type=Eta",
                       "--graph", "lib=" + m_lib + ",nin=4242,type=Total", "--graph",
                       "lib=" + m_lib + ",nuclide=U-238,type=Absorption"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, m_lib + ": U-238 is not Fissile \n" + m_lib +
                           ": EOF reached while searching skipTxt\n");
    const std::string text = ReadFileText(out);
    EXPECT_EQ(text.rfind("SMALL U-238 Absorption 300 \n", 0), 0u) << text;
    EXPECT_EQ(text.find("Eta"), std::string::npos);
}

TEST_F(Cli, ExportThatCannotWriteKeepsTheEarlierFile) {
    const std::string graph = "lib=" + m_lib + ",nuclide=U-238,type=Absorption";
    const std::string missing = m_dir.File("no folder/graphs.dat");
    const CliRun run = RunCli(m_dir, {"export", "-o", missing, "--graph", graph});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, missing + ": cannot write the data file (No such file or directory)\n");
    // A folder in place of the file: the command fails and the folder is left as it is.
    const std::string folder = m_dir.File("graphs.dat");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(RunCli(m_dir, {"export", "-o", folder, "--graph", graph}).status, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(Cli, UsageErrorsExitWithTwoAndAHint) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"export"},
        {"export", "--graph", "nuclide=U-235,type=Total"},
        {"export", "--graph", "lib=" + m_lib + ",nuclide=U-235,type=total"},
        {"export", "--graph", "lib=" + m_lib + ",nuclide=U-235,nin=3,type=Total"},
        {"export", "--graph", "lib=" + m_lib + ",nuclide=U-235,type=Total,temp=hot"},
        {"export", "--graph"},
    };
    for (const auto& args : cases) {
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args.back());
        EXPECT_NE(run.err.find("usage: qelvar-cli"), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(Cli, InfoListsHeaderBoundariesAndNuclides) {
    const CliRun run = RunCli(m_dir, {"info", m_lib});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Groups: 6 total, 2 fast, 2 resonance, 2 thermal\n"), std::string::npos);
    EXPECT_NE(run.out.find(" 1.000000e+07  1.000000e+05"), std::string::npos);
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n +3238 U238 +U-238 +1 300 600 900\n)")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n +1001 H1 +H1-in-H2O +0 293 600\n)")));
    const CliRun missing = RunCli(m_dir, {"info", m_dir.File("none.lib")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open the library"), std::string::npos);
}

TEST_F(Cli, ReadoutPrintsTheFieldsTheDialogShows) {
    const std::string h1 = "lib=" + m_lib + ",nuclide=H1-in-H2O,type=Total";
    struct Case {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        // The left end of the energy axis E-5 (a client area of 1200 x 800 by default).
        {{"--at", "80,750", "--graph", h1}, R"(1e-05 eV\n[0-9.e+-]+ barn\n)"},
        {{"--at", "720,110", "--graph", h1}, R"(1 keV\n[0-9.e+-]+ barn\n)"},
        {{"--at", "1040,400", "--size", "1200x800", "--graph", h1}, R"(10 MeV\n[0-9.e+-]+ barn\n)"},
        // A graph as its own reference: the axis runs from 0 to 1 percent.
        {{"--at", "80,750", "--mode", "ratio", "--graph", h1}, R"(1e-05 eV\n0 %\n)"},
        {{"--at", "80,110", "--mode", "ratio", "--reference", "0", "--graph", h1},
         R"(1e-05 eV\n1 %\n)"},
        // Only Nubar: no value field, the Eta/Nubar field instead.
        {{"--at", "600,400", "--graph", "lib=" + m_lib + ",nuclide=U-235,type=Nubar"},
         R"([0-9.e+-]+ k?eV\nEta / Nubar [0-9.e+-]+\n)"},
        // A narrow user range is a linear energy axis in eV.
        {{"--at", "80,750", "--range", "2:80:eV", "--linear", "--graph", h1},
         R"(0 eV\n[0-9.e+-]+ barn\n)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"readout"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex(c.out))) << c.out << " got " << run.out;
    }
}

TEST_F(Cli, ReadoutAndRenderUsageErrors) {
    const std::string h1 = "lib=" + m_lib + ",nuclide=H1-in-H2O,type=Total";
    const std::string u238 = "lib=" + m_lib + ",nuclide=U-238,type=Absorption";
    const std::vector<std::vector<std::string>> cases = {
        {"readout", "--graph", h1},
        {"readout", "--at", "80", "--graph", h1},
        {"readout", "--at", "80,750"},
        {"readout", "--at", "80,750", "--mode", "polar", "--graph", h1},
        {"readout", "--at", "80,750", "--reference", "1", "--graph", h1},
        {"readout", "--at", "80,750", "--mode", "ratio", "--reference", "2", "--graph", h1,
         "--graph", h1},
        {"readout", "--at", "80,750", "--mode", "ratio", "--reference", "-1", "--graph", h1},
        {"readout", "--at", "80,750", "--mode", "ratio", "--graph", h1, "--graph", u238},
    };
    for (const auto& args : cases) {
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.status, 2) << args[args.size() - 1];
        EXPECT_NE(run.err.find("usage: qelvar-cli"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const CliRun reference = RunCli(m_dir, {"readout", "--at", "1,1", "--mode", "ratio",
                                            "--reference", "2", "--graph", h1, "--graph", h1});
    EXPECT_NE(reference.err.find("--reference 2: there is no such graph (slots 0 to 1)"),
              std::string::npos);
}

// Output that cannot be written is a failure with the system's reason, never a success.
TEST_F(Cli, WritesToAFullDeviceFail) {
    const std::string device = FullDevice(m_dir);
    if (device.empty())
        GTEST_SKIP() << "no full device: mknod needs root and there is no /dev/full";
    const CliOptions full{device, 0};
    const CliRun info = RunCli(m_dir, {"info", m_lib}, full);
    EXPECT_EQ(info.status, 1);
    EXPECT_EQ(info.err, "standard output: cannot write the listing (No space left on device)\n");
    const CliRun exported =
        RunCli(m_dir, {"export", "--graph", "lib=" + m_lib + ",nuclide=U-235,type=Total"}, full);
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err,
              "standard output: cannot write the data file (No space left on device)\n");
}

// With several graphs each message names the library it is about; the reader's own messages
// already begin with it and are not named twice.
TEST_F(Cli, EveryMessageNamesItsLibrary) {
    wimsd::Library damaged = SmallLibrary();
    damaged.nuclides[1].scatter[0].countText = "-2";
    const auto rows = SmallMaterialList();
    const std::string bad = WriteLibrary(m_dir, "bad.lib", damaged, &rows);
    const CliRun run =
        RunCli(m_dir, {"export", "--graph", "lib=" + m_lib + ",nuclide=H1-in-H2O,type=Eta",
                       "--graph", "lib=" + bad + ",nuclide=U-235,type=Total", "--graph",
                       "lib=" + m_dir.File("none.lib") + ",nin=1,type=Total"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, m_lib + ": H1-in-H2O is not Fissile \n" + bad +
                           ", line 33: the scattering row of group 1 has -2 values; 0 to 200 "
                           "are allowed\n" +
                           m_dir.File("none.lib") +
                           ": cannot open the library (No such file or directory)\n")
        << run.err;
}

// Values that are not finite are written as the C library prints them, with the warning of
// the load on standard error; the export still succeeds.
TEST_F(Cli, NonFiniteValuesAreExportedWithAWarning) {
    wimsd::Library odd = SmallLibrary();
    odd.nuclides[0].absorption[1] = NAN;
    const auto rows = SmallMaterialList();
    const std::string lib = WriteLibrary(m_dir, "odd.lib", odd, &rows);
    const CliRun run =
        RunCli(m_dir, {"export", "--graph", "lib=" + lib + ",nuclide=H1-in-H2O,type=Absorption"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, lib + ", line 11: group 2 of nuclide 1001 holds a value that is not a "
                             "finite number; the plots leave such groups out\n");
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex(R"(\n +1 +1\.000000e\+05 +1\.000000e\+03 +nan\n)")))
        << run.out;
}

// info on a library that ends inside the first resonance table header: an end of file is
// clean only where a header would start.
TEST_F(Cli, InfoRefusesAFileCutInsideTheFirstTableHeader) {
    const std::string text = ReadFileText(m_lib) + " 100 2.23500000E+03 4\n";
    wimsd::WriteFile(m_lib, text);
    const CliRun run = RunCli(m_dir, {"info", m_lib});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(m_lib + ", line "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(": the file ends inside a resonance table header"), std::string::npos)
        << run.err;
    wimsd::WriteFile(m_lib, text.substr(0, text.rfind(" 100 ")));
    const CliRun clean = RunCli(m_dir, {"info", m_lib});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_NE(clean.out.find("Resonance integral tables: none"), std::string::npos);
}
