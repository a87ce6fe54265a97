// The table of reaction types: its look-ups, that every value reads only the arrays its row
// names (the reader keeps no others), and the graph descriptions built from it.

#include "core/export/DataExport.h"
#include "core/graphs/GraphSelectModel.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/view/RatioPlot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelvar {
namespace {

// Two groups with only the arrays the row of `code` names; an array the value read beyond
// those would be an empty vector.
GraphRecord GraphWithItsArrays(int code) {
    // The values are chosen so that group 1 gives an easily told result for each code; the tests
    // below work mostly with that group.
    GraphRecord g;
    g.nReaction = code;
    g.nFastGroups = 2;
    // Two groups need three bounds, highest first: group 0 runs from 100 down to 10, group 1 from
    // 10 down to 1.
    g.pEnergyBounds = {100, 10, 1};
    const unsigned arrays = DescribeReaction(code).arrays;
    if (arrays & kAbsorptionArray)
        g.pAbsorption = {4.0f, 2.0f};
    // Both groups get the same row, whose entries add up to 2.5, the scattering value the tests
    // expect.
    if (arrays & kScatterArray)
        g.pScatter.assign(2, ScatterRow{1, 2, {2.0f, 0.5f}});
    if (arrays & kTransportArray)
        g.pTransport = {3.0f, 3.5f};
    if (arrays & kFissionArray)
        g.pFission = {1.0f, 0.5f};
    // For group 1, 1.25 over the fission value 0.5 makes nubar 2.5, and over the absorption value
    // 2.0 makes eta 0.625.
    if (arrays & kNuFissionArray)
        g.pNuFission = {2.5f, 1.25f};
    return g;
}

// A record of library "L" for the descriptions. The names are copied from strings: GCC 12 at
// -O3 takes a short literal's assignment for a read of uninitialized bytes.
GraphRecord Named(const std::string& name, int code, int temp) {
    // The temperature shows up in a description only where no table point is given, as in
    // "L,H1,Out Scat,293".
    GraphRecord g;
    g.szLibName = std::string("L");
    g.szName = name;
    g.nReaction = code;
    g.nTemp = temp;
    return g;
}

// The addresses are compared, not the contents, so each look-up must return the table's own row
// and not a copy. A row out of code order would fail here.
TEST(ReactionTable, RowsInCodeOrderAndLookUpsBothWays) {
    ASSERT_EQ(static_cast<int>(ReactionTypes().size()), kReactionTypeCount);
    for (const ReactionDescriptor& row : ReactionTypes()) {
        const int code = ReactionCode(row.type);
        EXPECT_EQ(FindReactionType(code), &row);
        EXPECT_EQ(FindReactionType(std::string_view(row.name)), &row);
        EXPECT_EQ(&DescribeReaction(code), &row);
        EXPECT_EQ(SelectedTypeCode(row.name), code);
    }
    // One code below the table, the first one past it, and one far beyond.
    for (int code : {-1, kReactionTypeCount, 1000})
        EXPECT_EQ(FindReactionType(code), nullptr) << code;
    // Names must match exactly: case and a trailing blank count, and "Out Scat" is a description
    // text, not a row name. SelectedTypeCode still has to return a code, and falls back to nubar.
    for (const char* other : {"", "total", "Nubar ", "Out Scat"}) {
        EXPECT_EQ(FindReactionType(std::string_view(other)), nullptr) << other;
        EXPECT_EQ(SelectedTypeCode(other), kNubar) << other;
    }
    EXPECT_EQ(ReactionTypeNameList(),
              "Total, Scattering, Absorption, Transport, Fission, Abs_Fis, NuFission, Eta, Nubar");
}

TEST(ReactionTable, EveryValueReadsOnlyTheArraysItsRowNames) {
    // Plotted, range, raw and .dat values of group 1, per code.
    struct Case {
        // The range value differs from the plotted one only for eta and nubar, where it equals the
        // nu-fission value 1.25 instead of the ratio. The .dat row lists the parts before the
        // result: total is 2.0 + 2.5 = 4.5, Abs_Fis is 2.0 - 0.5 = 1.5.
        int code;
        float plotted, range;
        const char* datRow;
    } cases[] = {
        {kTotal, 4.5f, 4.5f, "  2.000000e+00  2.500000e+00  4.500000e+00\n"},
        {kScattering, 2.5f, 2.5f, "  2.500000e+00\n"},
        {kAbsorption, 2.0f, 2.0f, "  2.000000e+00\n"},
        {kTransport, 3.5f, 3.5f, "  3.500000e+00\n"},
        {kFission, 0.5f, 0.5f, "  5.000000e-01\n"},
        {kAbsFis, 1.5f, 1.5f, "  2.000000e+00  5.000000e-01  1.500000e+00\n"},
        {kNuFission, 1.25f, 1.25f, "  1.250000e+00\n"},
        {kEta, 0.625f, 1.25f, "  1.250000e+00  2.000000e+00 0.625000\n"},
        {kNubar, 2.5f, 1.25f, "  1.250000e+00  5.000000e-01 2.500000\n"},
    };
    // A type added to the table without a case here stops the test.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kReactionTypeCount));
    for (const Case& c : cases) {
        GraphSet set;
        set.m_graphs[0] = GraphWithItsArrays(c.code);
        const GraphRecord& g = set.m_graphs[0];
        EXPECT_FLOAT_EQ(GetGroupValue(g, 1), c.plotted) << c.code;
        EXPECT_FLOAT_EQ(GetRawValue(g, 1), c.plotted) << c.code;
        EXPECT_FLOAT_EQ(GetRangeValue(g, 1), c.range) << c.code;
        EXPECT_TRUE(IsFiniteGroup(g, 1)) << c.code;
        const std::string section = FormatGraphSection(g);
        // The start of the row is common to all codes: the group index, then its upper and lower
        // energy bounds.
        const std::string row = "        1  1.000000e+01  1.000000e+00";
        EXPECT_NE(section.find(row + c.datRow), std::string::npos) << c.code << "\n" << section;
        // Starting from -1 shows that the call really writes its result, since a graph compared
        // with itself gives 0 percent.
        float percent = -1;
        EXPECT_TRUE(GetRatioPercent(set, 0, 0, 1, percent)) << c.code;
        EXPECT_EQ(percent, 0.0f) << c.code;
    }
}

// With -2.0 as nu-fission, eta is -2.0 / 2.0 = -1 and nubar is -2.0 / 0.5 = -4. The plotted value
// is held at zero, while the raw value keeps the sign.
TEST(ReactionTable, NegativeRatiosPlotAsZeroButCompareAsTheyAre) {
    for (int code : {kEta, kNubar}) {
        GraphRecord g = GraphWithItsArrays(code);
        g.pNuFission[1] = -2.0f;
        EXPECT_EQ(GetGroupValue(g, 1), 0.0f) << code;
        EXPECT_LT(GetRawValue(g, 1), 0.0f) << code;
    }
    GraphRecord absFis = GraphWithItsArrays(kAbsFis);
    // Absorption 2.0 less fission 3.0 gives -1.
    absFis.pFission[1] = 3.0f;
    EXPECT_EQ(GetGroupValue(absFis, 1), -1.0f); // a cross section keeps its sign
}

TEST(ReactionTable, UnknownCodeHasNoNameArraysOrValue) {
    const int unknown = kReactionTypeCount; // the first code past the table
    GraphSet set;
    // The graph is built as absorption first, so it holds real data and the zeros below come from
    // the unknown code, not from empty arrays.
    set.m_graphs[0] = GraphWithItsArrays(kAbsorption);
    set.m_graphs[0].nReaction = unknown;
    const GraphRecord& g = set.m_graphs[0];
    EXPECT_EQ(ReactionTypeName(unknown), "");
    EXPECT_EQ(GetGroupValue(g, 0), 0.0f);
    EXPECT_FALSE(UsesAbsorption(unknown) || NeedsFissionData(unknown) ||
                 UsesNuFission(unknown, true));
    float percent = 0;
    // The ratio is refused rather than reported as 0 percent, so a caller must check the return
    // value.
    EXPECT_FALSE(GetRatioPercent(set, 0, 0, 0, percent));
    // The section still lists both groups with their bounds; just the name is empty and the values
    // are zero.
    EXPECT_EQ(FormatGraphSection(g), "   0 \nGroup No. HighEnergy     LowEnergy      \n"
                                     "        0  1.000000e+02  1.000000e+01  0.000000e+00\n"
                                     "        1  1.000000e+01  1.000000e+00  0.000000e+00\n");
}

// The three dialogs that list graphs describe a graph read with tables by the chosen point of
// a table, each by its own rule; read without tables all end in the temperature.
TEST(GraphDescription, TablePointByStyle) {
    // The styles disagree on which types show a point: nu-fission has one in the reference and
    // save texts but not in the appearance text, nubar only in the save text. Scattering and
    // transport have none, and there only the save style falls back to the temperature, 300. The
    // save style also shortens names, such as Scat, Trans and Fis.
    struct Case {
        int code;
        const char* reference;
        const char* appearance;
        const char* save;
    } cases[] = {
        {kTotal, "L,U5,Total(RIT: 5.0e+01 barn, 600 K)", "L , U5 , Total(RIT: 5.0e+01 barn, 600 K)",
         "L,U5,Total,(RIT:- Bkg. Sig=50 barn, T=600"},
        {kScattering, "L,U5,Scattering", "L , U5 , Scattering", "L,U5,Scat,300"},
        {kTransport, "L,U5,Transport", "L , U5 , Transport", "L,U5,Trans,300"},
        {kFission, "L,U5,Fission(RIT:2.800000e+01 barn, 900 K)",
         "L , U5 , Fission(RIT:2.800000e+01 barn, 900 K)",
         "L,U5,Fis,(RIT:- Bkg. Sig=28 barn, T=900"},
        {kAbsFis, "L,U5,Abs_Fis(RIT: 5.0e+01 barn, 600 K)",
         "L , U5 , Abs_Fis(RIT: 5.0e+01 barn, 600 K)",
         "L,U5,Abs_Fis,(RIT:- Bkg. Sig=50 barn, T=600"},
        {kNuFission, "L,U5,NuFission(RIT:2.800000e+01 barn, 900 K)", "L , U5 , NuFission",
         "L,U5,NuFis,(RIT:- Bkg. Sig=28 barn, T=900"},
        {kEta, "L,U5,Eta(RIT: 5.0e+01 barn, 600 K)", "L , U5 , Eta(RIT: 5.0e+01 barn, 600 K)",
         "L,U5,Eta,(RIT:- Bkg. Sig=50 barn, T=600"},
        {kNubar, "L,U5,Nubar", "L , U5 , Nubar", "L,U5,Nubar,(RIT:- Bkg. Sig=28 barn, T=900"},
    };
    for (const Case& c : cases) {
        GraphRecord g = Named("U5", c.code, 300);
        g.bRit = true;
        // The two points differ in both numbers, so each text shows which one was taken: 50 barn
        // and 600 K for absorption, 28 barn and 900 K for fission.
        RitRecord rit;
        rit.fAbsSigma = 50;
        rit.fAbsTemp = 600.7f;
        rit.fFisSigma = 28;
        rit.fFisTemp = 900.2f;
        EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kReference), c.reference);
        EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kAppearance), c.appearance);
        EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kSaveDialog), c.save);
        // Without a table point, the reference style ends in the graph's own temperature for every
        // type. The substr call drops the five characters "L,U5,", leaving for example
        // "Total,300".
        g.bRit = false;
        EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kReference).substr(5),
                  std::string(ReactionTypeName(c.code)) + ",300");
    }
}

// The flag replaces the type name with the same words in all three styles, even in the save style,
// which would otherwise write Scat.
TEST(GraphDescription, OutScatteringNamesItself) {
    GraphRecord g = Named("H1", kScattering, 293);
    g.bOutScattering = true;
    const RitRecord rit;
    EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kReference), "L,H1,Out Scat,293");
    EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kAppearance),
              "L , H1 , Out Scat,293");
    EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kSaveDialog), "L,H1,Out Scat,293");
    g.nReaction = kTransport; // the flag means nothing for another kind
    EXPECT_EQ(FormatGraphDescription(g, rit, DescriptionStyle::kSaveDialog), "L,H1,Trans,293");
}

} // namespace
} // namespace qelvar
