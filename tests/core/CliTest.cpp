// qelvar-cli as a user runs it: a real process on real files.

#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sys/wait.h>

using namespace qelvar::test;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args) {
    std::string command = Quote(QELVAR_CLI);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    command += " >" + Quote(dir.File("out.txt")) + " 2>" + Quote(dir.File("err.txt"));
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileText(dir.File("out.txt")),
            ReadFileText(dir.File("err.txt"))};
}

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
    EXPECT_EQ(run.err,
              "U-238 is not Fissile \nEOF reached while searching skipTxt\n" + m_lib + "\n");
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
