// qelvar-cli diff and the matrix outputs of export and readout, as a user runs them.

#include "support/CliRunner.h"
#include "support/JsonValue.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qelvar;
using namespace qelvar::test;

namespace {

class CliDiff : public ::testing::Test {
protected:
    void SetUp() override {
        const auto rows = SmallMaterialList();
        m_a = WriteLibrary(m_dir, "a.lib", SmallLibrary(), &rows);
        m_same = WriteLibrary(m_dir, "same.lib", SmallLibrary(), &rows);
        wimsd::Library changed = SmallLibrary();
        changed.nuclides[1].absorption[3] *= 1.2f; // U-235, group 3
        changed.nuclides.pop_back();               // U-238 gone
        m_changed = WriteLibrary(m_dir, "changed.lib", changed, &rows);
    }
    TempDir m_dir;
    std::string m_a, m_same, m_changed;
};

} // namespace

TEST_F(CliDiff, ExitStatusSaysWhetherAnythingExceedsTheThreshold) {
    CliRun run = RunCli(m_dir, {"diff", m_a, m_same});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, m_a + " vs " + m_same +
                           ": 35 identical, 0 differing by at most 0.1 %, 0 above 0.1 % (3 "
                           "nuclides in both)\n");
    run = RunCli(m_dir, {"diff", m_a, m_changed});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // The nuclide first, then the differences largest first: absorption minus fission moves
    // most.
    EXPECT_EQ(run.out.rfind("only-in-a: U-238 (3238): only " + m_a +
                                " holds this nuclide\n"
                                "+63.02 % U-235 (2235) Abs_Fis 300 K, group 3 (10 - 1 eV): 0.53 / "
                                "0.86399996 barn\n"
                                "+20 % U-235 (2235) Absorption 300 K, group 3 (10 - 1 eV): 1.67 / "
                                "2.004 barn\n",
                            0),
              0u)
        << run.out;
    // A threshold above every difference but the nuclide: still 1.
    EXPECT_EQ(RunCli(m_dir, {"diff", "--threshold", "50", m_a, m_changed}).status, 1);
    EXPECT_EQ(RunCli(m_dir, {"diff", "--types", "Transport", m_a, m_same}).status, 0);
}

TEST_F(CliDiff, JsonParsesBack) {
    const CliRun run = RunCli(m_dir, {"diff", "--json", "--threshold", "25", m_a, m_changed});
    ASSERT_EQ(run.status, 1) << run.err;
    const JsonValue json = ParseJson(run.out);
    EXPECT_EQ(json["schema"].text, "qelvar-diff/1");
    EXPECT_EQ(json["libraryA"].text, m_a);
    EXPECT_EQ(json["libraryB"].text, m_changed);
    EXPECT_DOUBLE_EQ(json["thresholdPercent"].number, 25);
    EXPECT_EQ(json["summary"]["matchedNuclides"].number, 2);
    const JsonValue& findings = json["findings"];
    ASSERT_GE(findings.size(), 3u);
    EXPECT_EQ(findings[0]["kind"].text, "only-in-a");
    EXPECT_EQ(findings[0]["ninA"].number, 3238);
    EXPECT_EQ(findings[0]["ninB"].kind, JsonValue::kNull);
    EXPECT_EQ(findings[0]["percent"].kind, JsonValue::kNull);
    EXPECT_EQ(findings[1]["type"].text, "Abs_Fis");
    const JsonValue& top = findings[2];
    EXPECT_EQ(top["kind"].text, "values");
    EXPECT_EQ(top["type"].text, "Absorption");
    EXPECT_EQ(top["temperature"].number, 300);
    EXPECT_EQ(top["group"].number, 3);
    EXPECT_DOUBLE_EQ(top["energyHigh"].number, 10);
    EXPECT_DOUBLE_EQ(top["energyLow"].number, 1);
    EXPECT_NEAR(top["percent"].number, 20, 1e-4);
    EXPECT_NEAR(top["valueB"].number / top["valueA"].number, 1.2, 1e-6);
    // Below the threshold: listed in JSON only.
    EXPECT_FALSE(top["exceeds"].b);
    EXPECT_TRUE(findings[1]["exceeds"].b);
    double above = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        above += findings[i]["exceeds"].b ? 1 : 0;
    EXPECT_EQ(json["summary"]["above"].number, above);
}

TEST_F(CliDiff, UsageErrorsAndUnreadableLibrariesExitWithTwo) {
    const std::vector<std::vector<std::string>> usage = {
        {"diff"},
        {"diff", m_a},
        {"diff", m_a, m_same, m_changed},
        {"diff", "--threshold", "-1", m_a, m_same},
        {"diff", "--threshold", "lots", m_a, m_same},
        {"diff", "--types", "Total,Heat", m_a, m_same},
        {"diff", "--frobnicate", m_a, m_same},
        {"diff", m_a, m_same, "--threshold"},
    };
    for (const auto& args : usage) {
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_NE(run.err.find("usage: qelvar-cli"), std::string::npos) << run.err;
    }
    const std::string cut = m_dir.File("cut.lib");
    const std::string text = wimsd::LibraryText(SmallLibrary());
    wimsd::WriteFile(cut, text.substr(0, text.size() / 3));
    CliRun run = RunCli(m_dir, {"diff", m_a, cut});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(cut + ", line ", 0), 0u) << run.err;
    run = RunCli(m_dir, {"diff", m_dir.File("none.lib"), m_a});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(m_dir.File("none.lib") + ": cannot open the library", 0), 0u)
        << run.err;
}

TEST_F(CliDiff, ExportMatrixWritesTheCsvOfOneGraph) {
    const std::string out = m_dir.File("matrix.csv");
    CliRun run = RunCli(m_dir, {"export", "--matrix", "-o", out, "--graph",
                                "lib=" + m_a + ",nuclide=U-238,type=Scattering,temp=600"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = ReadFileText(out);
    EXPECT_EQ(csv.rfind("From group,HighEnergy (eV),LowEnergy (eV),0,1,2,3,4,5\n0,1e+07,1e+05,", 0),
              0u)
        << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
    run = RunCli(
        m_dir, {"export", "--matrix", "--graph", "lib=" + m_a + ",nuclide=U-238,type=Absorption"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, m_a + ": the graph has no scattering rows: the matrix is that of a Total or "
                             "Scattering graph\n");
    EXPECT_EQ(RunCli(m_dir, {"export", "--matrix", "--format", "dat", "--graph",
                             "lib=" + m_a + ",nuclide=U-238,type=Total"})
                  .status,
              2);
}

TEST_F(CliDiff, ReadoutOfTheMatrixGivesTheCell) {
    // A pointer inside the top left cell of the 6-group matrix (the plot's viewport starts at
    // x = 80 and its top at y = 800 - 50 - 640 = 110 in a 1200 x 800 client area).
    const CliRun run = RunCli(m_dir, {"readout", "--at", "90,120", "--mode", "matrix", "--graph",
                                      "lib=" + m_a + ",nuclide=U-238,type=Total"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("From group 0 (1e+07 - 1e+05 eV) to group 0 (1e+07 - 1e+05 eV): "),
              std::string::npos)
        << run.out;
}

TEST_F(CliDiff, WithoutAMaterialListNuclidesAreMatchedByIdentifier) {
    wimsd::WriteFile(m_dir.File("bare.lib"), wimsd::LibraryText(SmallLibrary()));
    const CliRun run = RunCli(m_dir, {"diff", m_a, m_dir.File("bare.lib")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, m_dir.File("bare.lib") + ": " + m_dir.File("bare.lst") +
                           ": cannot open the material list (No such file or directory); "
                           "nuclides are matched by identifier only\n");
    EXPECT_NE(run.out.find("(3 nuclides in both)"), std::string::npos) << run.out;
}
