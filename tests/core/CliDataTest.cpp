// qelvar-cli export --format and info --json, parsed back as another tool would read them.

#include "support/CliProcess.h"
#include "support/JsonValue.h"
#include "support/LibraryFixture.h"

#include "core/wims/LibraryCatalog.h"
#include "core/wims/RitCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace qelvar;
using namespace qelvar::test;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CliData : public ::testing::Test {
protected:
    void SetUp() override {
        const auto rows = SmallMaterialList();
        m_lib = WriteLibrary(m_dir, "small.lib", SmallLibrary(), &rows);
    }
    std::string Graph(const std::string& rest) const { return "lib=" + m_lib + "," + rest; }
    TempDir m_dir;
    std::string m_lib;
};

} // namespace

TEST_F(CliData, ExportFormatFollowsTheFlagElseTheFileName) {
    const std::vector<std::string> graphs = {"--graph", Graph("nuclide=H1-in-H2O,type=Total"),
                                             "--graph", Graph("nin=2235,type=Nubar")};
    struct Case {
        std::vector<std::string> args;
        std::string file; // empty: standard output
        bool csv;
    } cases[] = {
        {{"--format", "csv"}, "", true},
        {{"-o", m_dir.File("a.CSV")}, "a.CSV", true},
        {{"-o", m_dir.File("b.dat")}, "b.dat", false},
        {{"-o", m_dir.File("c.txt"), "--format", "csv"}, "c.txt", true},
        {{"-o", m_dir.File("d.csv"), "--format", "dat"}, "d.csv", false},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), graphs.begin(), graphs.end());
        const CliRun run = RunCli(m_dir, args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = c.file.empty() ? run.out : ReadFileText(m_dir.File(c.file));
        const std::vector<std::string> lines = Lines(text);
        ASSERT_FALSE(lines.empty()) << c.file;
        if (c.csv) {
            ASSERT_EQ(lines.size(), 7u) << text; // header and six groups
            EXPECT_EQ(lines[0], "Group,HighEnergy (eV),LowEnergy (eV),"
                                "\"SMALL,H1-in-H2O,Total,293\",\"SMALL,U-235,Nubar,300\"");
            EXPECT_EQ(lines[1].rfind("0,1e+07,1e+05,", 0), 0u) << lines[1];
        } else {
            EXPECT_EQ(lines[0], "SMALL H1-in-H2O Total 293 ") << c.file;
        }
    }
}

TEST_F(CliData, CsvRefusesWhatItCannotHold) {
    wimsd::Library other = SmallLibrary();
    other.bounds[3] = 20.0f;
    const auto rows = SmallMaterialList();
    const std::string otherLib = WriteLibrary(m_dir, "other.lib", other, &rows);
    const CliRun mixed =
        RunCli(m_dir, {"export", "--format", "csv", "--graph", Graph("nin=1001,type=Total"),
                       "--graph", "lib=" + otherLib + ",nin=1001,type=Total"});
    EXPECT_EQ(mixed.status, 1);
    EXPECT_NE(mixed.err.find("different group structures"), std::string::npos) << mixed.err;
    EXPECT_EQ(mixed.out, "");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"export", "--format", "xls", "--graph",
                                   Graph("nin=1001,type=Total")},
          {"export", "--format", "csv", "--rit-plot", "sigma", "--graph",
           Graph("nin=1001,type=Total")}}) {
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.status, 2) << args[2];
        EXPECT_NE(run.err.find("usage: qelvar-cli"), std::string::npos);
    }
}

TEST(CliInfoJson, DemoLibraryParsesBackToWhatTheReaderSees) {
    TempDir dir;
    const std::string lib = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    const CliRun run = RunCli(dir, {"info", "--json", lib});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const JsonValue json = ParseJson(run.out);

    LibraryCatalog catalog;
    std::string error;
    ASSERT_TRUE(ReadLibraryCatalog(lib, catalog, error)) << error;
    std::vector<RitCatalogEntry> tables;
    ASSERT_TRUE(ReadRitCatalog(lib, catalog, tables, error)) << error;

    EXPECT_EQ(json["schema"].text, "qelvar-info/1");
    EXPECT_EQ(json["library"]["name"].text, "DEMO");
    EXPECT_TRUE(json["materialList"]["read"].b);
    EXPECT_TRUE(json["complete"].b);
    EXPECT_EQ(json["errors"].size(), 0u);
    EXPECT_EQ(json["groups"]["total"].number, 69);
    EXPECT_EQ(json["groups"]["fast"].number, 14);
    EXPECT_EQ(json["groups"]["resonance"].number, 13);
    EXPECT_EQ(json["groups"]["thermal"].number, 42);
    ASSERT_EQ(json["header"].size(), 8u);
    ASSERT_EQ(json["boundaries"].size(), catalog.header.bounds.size());
    for (size_t i = 0; i < catalog.header.bounds.size(); ++i) // round trip, bit for bit
        EXPECT_EQ(static_cast<float>(json["boundaries"][i].number), catalog.header.bounds[i]);
    ASSERT_EQ(json["nuclides"].size(), catalog.nuclides.size());
    const JsonValue& u235 = json["nuclides"][0];
    EXPECT_EQ(u235["nin"].number, 92235);
    EXPECT_EQ(u235["symbol"].text, "U235");
    EXPECT_EQ(u235["name"].text, "U-235");
    EXPECT_EQ(u235["class"].text, "F");
    EXPECT_EQ(u235["nf"].number, 3);
    ASSERT_EQ(u235["temperatures"].size(), 4u);
    EXPECT_EQ(u235["temperatures"][0].number, 293); // as the program lists it
    ASSERT_EQ(json["resonanceTables"].size(), tables.size());
    for (size_t i = 0; i < tables.size(); ++i) {
        const JsonValue& table = json["resonanceTables"][i];
        EXPECT_EQ(table["nin"].number, tables[i].nin);
        EXPECT_EQ(table["table"].text, tables[i].bFission ? "nu-fission" : "absorption");
        EXPECT_EQ(table["backgroundCrossSections"].size(), tables[i].sigmas.size());
    }
}

TEST_F(CliData, InfoJsonOfADamagedLibraryIsStillJsonAndSaysWhatFailed) {
    wimsd::WriteFile(m_dir.File("bare.lib"), "2 6 0 2 2 2 0 0 1001 2235 1e7 oops");
    const CliRun run = RunCli(m_dir, {"info", "--json", m_dir.File("bare.lib")});
    EXPECT_EQ(run.status, 1);
    const JsonValue json = ParseJson(run.out);
    EXPECT_FALSE(json["complete"].b);
    EXPECT_FALSE(json["materialList"]["read"].b);
    ASSERT_EQ(json["errors"].size(), 2u);
    EXPECT_NE(json["errors"][0].text.find("line 1"), std::string::npos);
    EXPECT_EQ(json["nuclides"].size(), 0u);
    // --json may stand after the path too.
    const CliRun plain = RunCli(m_dir, {"info", m_lib, "--json"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(ParseJson(plain.out)["nuclides"][1]["name"].text, "U-235");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", "--json"},
                                                 {"info", "--yaml", m_lib},
                                                 {"info", m_lib, m_lib, "--json"}})
        EXPECT_EQ(RunCli(m_dir, args).status, 2) << args[1];
}

TEST_F(CliData, OutputThatCannotBeWrittenIsAnError) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"info", "--json", m_lib},
                                                 {"check", m_lib},
                                                 {"check", "--json", m_lib},
                                                 {"make-lst", "-o", "-", m_lib}}) {
        const CliRun run = RunCli(m_dir, args, "/dev/full");
        EXPECT_EQ(run.status, 1) << args[1];
        EXPECT_NE(run.err.find("standard output: cannot write"), std::string::npos) << run.err;
    }
}
