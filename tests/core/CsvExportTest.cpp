// The CSV table, byte for byte.

#include "support/ExportFixture.h"

#include "core/export/CsvExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace qelvar;

namespace {

GraphRecord TwoGroupGraph(int reaction, const std::string& name) {
    GraphRecord g = test::TwoGroupGraph(reaction);
    g.szName = name;
    return g;
}

struct Table {
    GraphSet set;
    ViewState view;
    std::array<bool, kMaxGraphs> checks{};
};

} // namespace

TEST(CsvExport, TwoGraphsOneRowPerGroupWithRoundTripNumbers) {
    Table t;
    t.set.m_graphs[0] = TwoGroupGraph(kTotal, "U-235");
    t.set.m_graphs[1] = TwoGroupGraph(kEta, "U-235");
    t.set.m_graphs[2] = TwoGroupGraph(kAbsorption, "unchecked");
    t.view.m_nGraphs = 3;
    t.checks = {true, true, false};
    // A decimal comma in the process locale must not reach the file.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    std::string text, error;
    ASSERT_TRUE(FormatCsvFile(t.set, t.view, t.checks, text, error)) << error;
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "Group,HighEnergy (eV),LowEnergy (eV),\"DEMO,U-235,Total,293\","
                    "\"DEMO,U-235,Eta,293\"\n"
                    "0,1e+07,0.625,5.75,2\n"
                    "1,0.625,1e-05,610,2.025\n");
}

TEST(CsvExport, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(CsvExport, GraphsOfDifferentGroupStructuresAreRefused) {
    Table t;
    t.set.m_graphs[0] = TwoGroupGraph(kTotal, "U-235");
    t.set.m_graphs[1] = TwoGroupGraph(kTotal, "U-238");
    t.set.m_graphs[1].pEnergyBounds[1] = 0.5f;
    t.view.m_nGraphs = 2;
    t.checks = {true, true};
    std::string text = "stale", error;
    EXPECT_FALSE(FormatCsvFile(t.set, t.view, t.checks, text, error));
    EXPECT_EQ(text, "");
    EXPECT_NE(error.find("graphs 1 and 2 have different group structures"), std::string::npos);
    // Unchecking the odd one out makes the table possible again.
    t.checks[1] = false;
    EXPECT_TRUE(FormatCsvFile(t.set, t.view, t.checks, text, error));
}

TEST(CsvExport, NoGraphChosenGivesTheHeaderOnly) {
    Table t;
    t.set.m_graphs[0] = TwoGroupGraph(kTotal, "U-235");
    t.view.m_nGraphs = 1;
    std::string text, error;
    ASSERT_TRUE(FormatCsvFile(t.set, t.view, t.checks, text, error));
    EXPECT_EQ(text, "Group,HighEnergy (eV),LowEnergy (eV)\n");
}

TEST(CsvExport, TheFileNameChoosesTheFormat) {
    const struct {
        const char* path;
        bool csv;
    } cases[] = {
        {"u235.csv", true},     {"/data/U235.CSV", true}, {"a.Csv", true},         {".csv", true},
        {"u235.dat", false},    {"csv", false},           {"u235.csv.dat", false}, {"", false},
        {"dir.csv/file", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsCsvPath(c.path), c.csv) << c.path;
}
