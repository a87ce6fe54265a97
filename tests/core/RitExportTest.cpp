// The resonance integral section of the data file, byte for byte.

#include "core/export/RitExport.h"
#include "core/export/DataExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

// A graph of a library with 14 fast and 2 resonance groups, and tables of 4 temperatures and
// 3 background cross sections whose value at (t, s) is 10 t + s + 0.5 (+ 100 in the second
// resonance group).
void MakeGraph(int reaction, GraphRecord& graph, RitRecord& rit) {
    graph.szLibName = "DEMO";
    graph.szName = "U-238";
    graph.nReaction = reaction;
    graph.nTemp = 293;
    graph.nFastGroups = 14;
    graph.nResGroups = 2;
    graph.nThermalGroups = 0;
    // Sixteen groups need 17 bounds. Only the last three matter here: they enclose the resonance
    // groups 14 and 15, counted from 0 after the 14 fast ones.
    graph.pEnergyBounds.assign(17, 1.0f);
    graph.pEnergyBounds[14] = 9118.0f;
    graph.pEnergyBounds[15] = 5530.0f;
    graph.pEnergyBounds[16] = 3519.1f;
    // Both sides get the same lists, so a graph of either reaction reads the same numbers.
    for (auto* temps : {&rit.fAbsTemps, &rit.fFisTemps})
        *temps = {293.6f, 600, 900, 1200};
    for (auto* sigmas : {&rit.fAbsSigmas, &rit.fFisSigmas})
        *sigmas = {10, 50, 100};
    rit.nAbsTemps = rit.nFisTemps = 4;
    rit.nAbsSigmas = rit.nFisSigmas = 3;
    // The chosen point sits on table entries: 50 barn is column s = 1 and 600 K is row t = 1.
    rit.fAbsSigma = rit.fFisSigma = 50;
    rit.fAbsTemp = rit.fFisTemp = 600;
    // One flat table per resonance group, 4 temperatures by 3 cross sections, with the cross
    // section running fastest.
    rit.ppTables.assign(2, std::vector<float>(12));
    for (int r = 0; r < 2; ++r)
        for (int t = 0; t < 4; ++t)
            for (int s = 0; s < 3; ++s)
                rit.ppTables[size_t(r)][size_t(t * 3 + s)] = float(100 * r + 10 * t + s) + 0.5f;
}

TEST(WriteRitSectionTest, FissionGraphAgainstTemperature) {
    GraphRecord graph;
    RitRecord rit;
    MakeGraph(kFission, graph, rit);
    // At 50 barn each line takes column s = 1 over the four temperatures: 10 t + 1.5 gives 1.5 to
    // 31.5, and group 15 adds 100. The list shows 293.6 K as 293, cut to whole kelvin rather than
    // rounded.
    EXPECT_EQ(WriteRitSection(graph, rit, false),
              "DEMO U-238 Fission, Bkg.Sigma 50 barn \n"
              "No. Temp \n"
              "  1   293 \n"
              "  2   600 \n"
              "  3   900 \n"
              "  4  1200 \n"
              "\n"
              "Gr.No.      HEngy     LEngy     Temp1     Temp2     Temp3     Temp4\n"
              "    14  9118.000  5530.000     1.500    11.500    21.500    31.500\n"
              "    15  5530.000  3519.100   101.500   111.500   121.500   131.500\n");
}

TEST(WriteRitSectionTest, AbsorptionGraphAgainstBackgroundCrossSection) {
    GraphRecord graph;
    RitRecord rit;
    MakeGraph(kAbsorption, graph, rit);
    // The heading has one space less before HEngy than in the temperature layout, so the two
    // headings can't share a string.
    const std::string head = "DEMO U-238 Absorption 293 \n"
                             "No. Bkg.Sigma \n"
                             "  1   1.00000e+01 \n"
                             "  2   5.00000e+01 \n"
                             "  3   1.00000e+02 \n"
                             "\n"
                             "Gr.No.     HEngy     LEngy   BkgSig1   BkgSig2   BkgSig3\n";
    // The row of 600 K is t = 1: 10 + s + 0.5 gives 10.5, 11.5 and 12.5.
    EXPECT_EQ(WriteRitSection(graph, rit, true),
              head + "    14  9118.000  5530.000    10.500    11.500    12.500\n"
                     "    15  5530.000  3519.100   110.500   111.500   112.500\n");
    // The temperatures are offered in whole kelvin: 293 chooses the row of 293.6 K.
    rit.fAbsTemp = 293;
    // Row t = 0 now gives s + 0.5, so the first value drops from 10.5 to 0.5.
    EXPECT_EQ(WriteRitSection(graph, rit, true),
              head + "    14  9118.000  5530.000     0.500     1.500     2.500\n"
                     "    15  5530.000  3519.100   100.500   101.500   102.500\n");
    // A chosen temperature between tabulated ones selects no row.
    rit.fAbsTemp = 450;
    // The group lines stay, with their energy bounds alone.
    EXPECT_EQ(WriteRitSection(graph, rit, true), head + "    14  9118.000  5530.000\n"
                                                        "    15  5530.000  3519.100\n");
    // Tables not loaded, or not of the lists' size, give no values either.
    rit.fAbsTemp = 600;
    // Five values instead of 4 x 3 = 12: the whole group loses its values, although entries 3 and
    // 4 of the chosen row are still there, and group 14 keeps its own.
    rit.ppTables[1].resize(5);
    EXPECT_EQ(WriteRitSection(graph, rit, true),
              head + "    14  9118.000  5530.000    10.500    11.500    12.500\n"
                     "    15  5530.000  3519.100\n");
}

TEST(WriteRitSectionTest, OtherTypesWriteTheTitleOnly) {
    GraphRecord graph;
    RitRecord rit;
    MakeGraph(kNuFission, graph, rit);
    EXPECT_EQ(WriteRitSection(graph, rit, true), "DEMO U-238 NuFission 293 \n");
    // Against temperature the title reads Fission for a NuFission graph too.
    EXPECT_EQ(WriteRitSection(graph, rit, false), "DEMO U-238 Fission, Bkg.Sigma 50 barn \n");
}

TEST(WriteRitSectionTest, DataFilePutsTheSectionBeforeEachGraph) {
    GraphSet set;
    MakeGraph(kAbsorption, set.m_graphs[0], set.m_ritRecords[0]);
    // One value for each of the 14 + 2 groups, so that the ordinary part of the data file has
    // something to write.
    set.m_graphs[0].pAbsorption.assign(16, 2.0f);
    ViewState view;
    view.m_nGraphs = 1;
    std::array<bool, kMaxGraphs> checks{};
    checks[0] = true;
    // Taken before the table mode is switched on, this is the graph's text without the section.
    const std::string plain = FormatDataFile(set, view, checks);
    view.m_bRit = true;
    view.m_bRitVsSigma = false;
    // The view's m_bRitVsSigma must reach the section as its last argument, so the expected text
    // is built with the same false.
    EXPECT_EQ(FormatDataFile(set, view, checks),
              WriteRitSection(set.m_graphs[0], set.m_ritRecords[0], false) + plain);
    // rfind with position 0 matches only at the start of the text, which makes this a prefix
    // check.
    EXPECT_EQ(plain.rfind("DEMO U-238 Absorption 293 \nGroup No.", 0), 0u);
}

} // namespace
} // namespace qelvar
