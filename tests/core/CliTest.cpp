// qelvar-cli as a user runs it: a real process on real files.

#include "support/CliRunner.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <regex>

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
    EXPECT_EQ(run.err, "U-238 is not Fissile \nEOF reached while searching skipTxt\n");
    const std::string text = ReadFileText(out);
    EXPECT_EQ(text.rfind("SMALL U-238 Absorption 300 \n", 0), 0u) << text;
    EXPECT_EQ(text.find("Eta"), std::string::npos);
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
