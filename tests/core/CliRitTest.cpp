// qelvar-cli with resonance tables: the abs= and fis= keys of a graph, the table listing of
// info and the --rit-plot export, run as a user runs them, on a fixture library and on the
// demo library when it is there.

#include "core/model/GraphRecord.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/RitCatalog.h"
#include "core/wims/RitTables.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace qelvar {
namespace {

struct CliRun {
    int code = -1;
    std::string out, err;
};

CliRun RunCli(const test::TempDir& dir, const std::string& args) {
    const std::string errPath = dir.File("stderr.txt");
    const std::string command = std::string(QELVAR_CLI) + " " + args + " 2>" + errPath;
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, got);
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = test::ReadFileText(errPath);
    return run;
}

// The rows of the first ordinary section in `text`: group number, then the numbers.
std::vector<std::vector<double>> Rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.rfind("Group No.", 0) == 0) {
            if (inside)
                break;
            inside = true;
            continue;
        }
        if (!inside)
            continue;
        std::istringstream fields(line);
        std::vector<double> row;
        double value = 0;
        while (fields >> value)
            row.push_back(value);
        if (row.empty())
            break;
        rows.push_back(row);
    }
    return rows;
}

struct TableLists {
    std::vector<float> temps, sigmas;
};

// The nuclide's tables of every resonance block as ReadRitTables loads them: absorption, and
// fission (nu-fission divided by the group's nubar).
std::vector<std::vector<float>> LoadTables(const std::string& path, int nin, int reaction,
                                           const TableLists& lists) {
    GraphRecord graph;
    graph.nReaction = reaction;
    RitRecord rit;
    rit.nAbsTemps = rit.nFisTemps = static_cast<int>(lists.temps.size());
    rit.nAbsSigmas = rit.nFisSigmas = static_cast<int>(lists.sigmas.size());
    RecordingMessages messages;
    EXPECT_TRUE(ReadRitTablesFile(path, graph, rit, nin, messages));
    return rit.ppTables;
}

// A point between the first two entries of a list (or beside a single one).
float Between(const std::vector<float>& list, float step) {
    return list.size() >= 2 ? 0.5f * (list[0] + list[1]) : list[0] + step;
}

// Exports an Abs_Fis graph of `nin` with and without abs=/fis= and checks that only the
// resonance groups change, to the tables' interpolation at the chosen points.
void CheckAbsFisExport(const test::TempDir& dir, const std::string& path, int nin) {
    LibraryCatalog catalog;
    std::string error;
    ASSERT_TRUE(ReadLibraryCatalog(path, catalog, error)) << error;
    std::vector<RitCatalogEntry> entries;
    ASSERT_TRUE(ReadRitCatalog(path, catalog, entries, error)) << error;
    TableLists abs, fis;
    for (const RitCatalogEntry& entry : entries)
        if (entry.nin == nin)
            (entry.bFission ? fis : abs) = {entry.temps, entry.sigmas};
    ASSERT_FALSE(abs.temps.empty());
    ASSERT_FALSE(fis.temps.empty());
    const float absSigma = Between(abs.sigmas, 10), absTemp = Between(abs.temps, 50);
    const float fisSigma = Between(fis.sigmas, 10), fisTemp = Between(fis.temps, 50);
    const std::string graph =
        "--graph lib=" + path + ",nin=" + std::to_string(nin) + ",type=Abs_Fis";
    char keys[128];
    std::snprintf(keys, sizeof keys, ",abs=%.9g@%.9g,fis=%.9g@%.9g", double(absSigma),
                  double(absTemp), double(fisSigma), double(fisTemp));
    const CliRun plain = RunCli(dir, "export " + graph);
    const CliRun rit = RunCli(dir, "export " + graph + keys);
    ASSERT_EQ(plain.code, 0) << plain.err;
    ASSERT_EQ(rit.code, 0) << rit.err;
    const auto plainRows = Rows(plain.out), ritRows = Rows(rit.out);
    ASSERT_EQ(plainRows.size(), ritRows.size());
    ASSERT_EQ(int(plainRows.size()), catalog.header.Groups());

    const auto absTables = LoadTables(path, nin, kAbsorption, abs);
    const auto fisTables = LoadTables(path, nin, kFission, fis);
    const int fast = catalog.header.Fast(), res = catalog.header.Resonance();
    for (size_t g = 0; g < plainRows.size(); ++g) {
        const int a = int(g) - fast;
        if (a < 0 || a >= res) {
            EXPECT_EQ(plainRows[g], ritRows[g]) << "group " << g;
            continue;
        }
        const double absorption =
            test::ReferenceRit(abs.temps, abs.sigmas, absTables[size_t(a)], absTemp, absSigma);
        const double fission =
            test::ReferenceRit(fis.temps, fis.sigmas, fisTables[size_t(a)], fisTemp, fisSigma);
        EXPECT_NEAR(ritRows[g][3], absorption, 2e-5 * std::fabs(absorption)) << "group " << g;
        EXPECT_NEAR(ritRows[g][4], fission, 2e-5 * std::fabs(fission) + 1e-30) << "group " << g;
    }
}

class CliRitTest : public ::testing::Test {
protected:
    void SetUp() override { m_path = test::WriteRitLibrary(m_dir, test::MakeRitLibrary()); }
    test::TempDir m_dir;
    std::string m_path;
};

TEST_F(CliRitTest, AbsFisExportChangesOnlyTheResonanceGroups) {
    CheckAbsFisExport(m_dir, m_path, test::kU238);
}

TEST(CliRitDemoTest, AbsFisExportOnTheDemoLibrary) {
    const std::string path = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not there";
    LibraryCatalog catalog;
    std::string error;
    ASSERT_TRUE(ReadLibraryCatalog(path, catalog, error)) << error;
    std::vector<RitCatalogEntry> entries;
    ASSERT_TRUE(ReadRitCatalog(path, catalog, entries, error)) << error;
    int nin = -1;
    for (const RitCatalogEntry& entry : entries)
        if (entry.bFission && nin < 0)
            nin = entry.nin;
    if (nin < 0)
        GTEST_SKIP() << "the demo library has no nuclide with a nu-fission table";
    test::TempDir dir;
    CheckAbsFisExport(dir, path, nin);
}

TEST_F(CliRitTest, InfoListsTheTablesOfTheFirstResonanceBlock) {
    const CliRun run = RunCli(m_dir, "info " + m_path);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string sigmas = "    Background cross sections (barn): 1.000000e+01 5.000000e+01 "
                               "1.000000e+02 1.000000e+03 1.000000e+04\n";
    for (const std::string& part : std::vector<std::string>{
             "Resonance integral tables of the first resonance group:\n",
             "  NIN 4091 absorption table: 4 temperatures, 5 background cross sections\n"
             "    Temperatures (K): 300 600 900 1200\n" +
                 sigmas,
             "  NIN 2238 absorption table: 4 temperatures, 5 background cross sections\n",
             "  NIN 2238 nu-fission table: 4 temperatures, 5 background cross sections\n",
             "  NIN 7777 absorption table: 2 temperatures, 3 background"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nin:\n" << run.out;
    EXPECT_EQ(run.out.find("NIN 1001"), std::string::npos);
}

// A temperature that is no number has no whole kelvin: it is listed as the C library prints
// it, after a warning, never as 0.
TEST_F(CliRitTest, InfoListsANonFiniteTableTemperatureAsItIs) {
    wimsd::Library library = test::MakeRitLibrary();
    for (wimsd::RitTable& table : library.ritBlocks[0])
        if (static_cast<int>(table.id) == 4091)
            table.temps[1] = std::nanf("");
    const std::string path = test::WriteRitLibrary(m_dir, library, "nantemp");
    const CliRun run = RunCli(m_dir, "info " + path);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("    Temperatures (K): 300 nan 900 1200\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, path + ": the absorption table of nuclide 4091 has a temperature that is "
                              "not a finite number (nan)\n");
}

TEST_F(CliRitTest, ATypeThatUsesBothTablesNeedsBothPoints) {
    // U-238 of the fixture has an absorption and a nu-fission table.
    const struct {
        const char* szKeys;
        int nCode;
        const char* szErrorPart;
    } cases[] = {
        {"type=Eta,abs=50@600", 2,
         "type=Eta of U-238 uses both resonance tables: give "
         "fis=SIGMA@TEMP as well\n"},
        {"type=Abs_Fis,fis=50@600", 2, "give abs=SIGMA@TEMP as well\n"},
        {"type=Eta,abs=50@600,fis=50@600", 0, ""},
        {"type=Absorption,abs=50@600", 0, ""},
        {"type=Fission,fis=50@600", 0, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(m_dir, "export --graph lib=" + m_path + ",nin=2238," + c.szKeys);
        EXPECT_EQ(run.code, c.nCode) << c.szKeys << ": " << run.err;
        if (c.nCode == 0) {
            EXPECT_EQ(run.err, "") << c.szKeys;
        } else {
            EXPECT_NE(run.err.find(c.szErrorPart), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "") << c.szKeys;
        }
    }
}

TEST_F(CliRitTest, TheDescriptionLineNamesTheTablePointsAndFlagsExtrapolation) {
    // The tables span 300 to 1200 K and 10 to 10000 barn.
    const struct {
        const char* szKeys;
        const char* szLine;
    } cases[] = {
        {"type=Absorption", "RITLIB U-238 Absorption 293 \n"},
        {"type=Absorption,abs=50@600",
         "RITLIB U-238 Absorption 293 (RIT:- Bkg. Sig=50 barn, T=600) \n"},
        {"type=Absorption,abs=5@600",
         "RITLIB U-238 Absorption 293 (RIT:- Bkg. Sig=5 barn, T=600, outside the table) \n"},
        {"type=Fission,fis=50@1500",
         "RITLIB U-238 Fission 293 (RIT:- Bkg. Sig=50 barn, T=1500, outside the table) \n"},
        {"type=Eta,abs=50@600,fis=100@0",
         "RITLIB U-238 Eta 293 (RIT:- Bkg. Sig=50 barn, T=600; fission Bkg. Sig=100 barn, "
         "T=0, outside the table) \n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(m_dir, "export --graph lib=" + m_path + ",nin=2238," + c.szKeys);
        ASSERT_EQ(run.code, 0) << c.szKeys << ": " << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), c.szLine);
        // The column header still follows on the next line, for readers that count lines.
        EXPECT_EQ(run.out.find("Group No."), std::string(c.szLine).size()) << c.szKeys;
    }
}

TEST_F(CliRitTest, RitPlotExportPutsTheTablesBeforeEachGraph) {
    const std::string graph = "--graph lib=" + m_path + ",nin=2238,type=Fission,fis=50@600";
    const CliRun run = RunCli(m_dir, "export --rit-plot temp " + graph);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string head = "RITLIB U-238 Fission, Bkg.Sigma 50 barn \n"
                             "No. Temp \n"
                             "  1   300 \n  2   600 \n  3   900 \n  4  1200 \n\n"
                             "Gr.No.      HEngy     LEngy     Temp1     Temp2     Temp3     Temp4\n"
                             "     2";
    EXPECT_EQ(run.out.rfind(head, 0), 0u) << run.out;
    EXPECT_NE(
        run.out.find("\nRITLIB U-238 Fission 293 (RIT:- Bkg. Sig=50 barn, T=600) \nGroup No."),
        std::string::npos);
    std::istringstream lines(run.out);
    std::string line;
    int groupLines = 0;
    while (std::getline(lines, line))
        if (line.size() == 66 && line.find_first_not_of(" 0123456789.") == std::string::npos)
            ++groupLines; // "%6d%10.3f%10.3f" and four "%10.3f"
    EXPECT_EQ(groupLines, test::kRitRes);

    const CliRun sigma = RunCli(m_dir, "export --rit-plot sigma " + graph);
    ASSERT_EQ(sigma.code, 0) << sigma.err;
    EXPECT_EQ(sigma.out.rfind("RITLIB U-238 Fission 293 \nNo. Bkg.Sigma \n  1   1.00000e+01 \n", 0),
              0u)
        << sigma.out;
}

TEST_F(CliRitTest, RitPlotNeedsGraphsThatAgree) {
    const std::string lib = "--graph lib=" + m_path;
    struct Case {
        std::string args, message;
    };
    const Case cases[] = {
        {lib + ",nin=2238,type=Fission",
         " Res. Int Table data is not available for all the graphs "},
        {lib + ",nin=2238,type=Fission,fis=50@600 " + lib + ",nin=4091,type=Absorption",
         "Reaction types should be same for all graphs"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(m_dir, "export --rit-plot sigma " + c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, m_path + ": " + c.message + "\n");
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(CliRitTest, BadKeysAreUsageErrors) {
    for (const std::string& args :
         {"export --graph lib=" + m_path + ",nin=2238,type=Fission,fis=50",
          "export --graph lib=" + m_path + ",nin=2238,type=Fission,fis=x@600",
          "export --graph lib=" + m_path + ",nin=2238,type=Fission,abs=nan@600",
          "export --rit-plot energy --graph lib=" + m_path + ",nin=2238,type=Fission"}) {
        const CliRun run = RunCli(m_dir, args);
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_NE(run.err.find("qelvar-cli: "), std::string::npos) << run.err;
    }
    // A nuclide without tables for the type is refused, not read without them.
    const CliRun none =
        RunCli(m_dir, "export --graph lib=" + m_path + ",nin=1001,type=Total,abs=50@600");
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, m_path + ": Hydrogen offers no resonance integral tables for Total\n");
}

} // namespace
} // namespace qelvar
