// The .dat sections, byte for byte.

#include "support/ExportFixture.h"

#include "core/export/DataExport.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace qelvar;
using qelvar::test::TwoGroupGraph;

TEST(DataExport, SectionsByReactionType) {
    struct Case {
        int reaction;
        bool out;
        const char* text;
    } cases[] = {
        {kTotal, false,
         "DEMO U-235 Total 293 \n"
         "Group No. HighEnergy     LowEnergy      Absorption      Scattering      Total\n"
         "        0  1.000000e+07  6.250000e-01  1.500000e+00  4.250000e+00  5.750000e+00\n"
         "        1  6.250000e-01  1.000000e-05  6.000000e+02  1.000000e+01  6.100000e+02\n"},
        {kScattering, true,
         "DEMO U-235 Scattering 293 \n"
         "Group No. HighEnergy     LowEnergy      Out Scattering\n"
         "        0  1.000000e+07  6.250000e-01  4.250000e+00\n"
         "        1  6.250000e-01  1.000000e-05  1.000000e+01\n"},
        {kAbsFis, false,
         "DEMO U-235 Abs_Fis 293 \n"
         "Group No. HighEnergy     LowEnergy      Absorption     Fission     Abs-Fisn\n"
         "        0  1.000000e+07  6.250000e-01  1.500000e+00  1.250000e+00  2.500000e-01\n"
         "        1  6.250000e-01  1.000000e-05  6.000000e+02  5.000000e+02  1.000000e+02\n"},
        {kEta, false,
         "DEMO U-235 Eta 293 \n"
         "Group No. HighEnergy     LowEnergy      NuFission      Absorption     Eta\n"
         "        0  1.000000e+07  6.250000e-01  3.000000e+00  1.500000e+00 2.000000\n"
         "        1  6.250000e-01  1.000000e-05  1.215000e+03  6.000000e+02 2.025000\n"},
        {kNubar, false,
         "DEMO U-235 Nubar 293 \n"
         "Group No. HighEnergy     LowEnergy      NuFission      Fission     Nubar\n"
         "        0  1.000000e+07  6.250000e-01  3.000000e+00  1.250000e+00 2.400000\n"
         "        1  6.250000e-01  1.000000e-05  1.215000e+03  5.000000e+02 2.430000\n"},
        {kTransport, false,
         "DEMO U-235 Transport 293 \n"
         "Group No. HighEnergy     LowEnergy      Transport\n"
         "        0  1.000000e+07  6.250000e-01  6.500000e+00\n"
         "        1  6.250000e-01  1.000000e-05  2.000000e+01\n"},
    };
    for (const Case& c : cases) {
        GraphRecord g = TwoGroupGraph(c.reaction);
        g.bOutScattering = c.out;
        EXPECT_EQ(FormatGraphSection(g), c.text) << ReactionTypeName(c.reaction);
    }
}

TEST(DataExport, HeadersOfTheSingleValueTypes) {
    const std::pair<int, const char*> cases[] = {{kScattering, "Scattering\n"},
                                                 {kAbsorption, "Absorption\n"},
                                                 {kFission, "Fission\n"},
                                                 {kNuFission, "NuFission\n"}};
    for (const auto& [reaction, title] : cases) {
        const std::string text = FormatGraphSection(TwoGroupGraph(reaction));
        const std::string header = text.substr(text.find('\n') + 1);
        EXPECT_EQ(header.substr(0, header.find('\n') + 1),
                  std::string("Group No. HighEnergy     LowEnergy      ") + title);
    }
}

TEST(DataExport, ChosenGraphsInSlotOrderWhateverTheLocale) {
    // A locale with a decimal comma must not change a number of the file.
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    GraphSet set;
    set.m_graphs[0] = TwoGroupGraph(kAbsorption);
    set.m_graphs[1] = TwoGroupGraph(kEta);
    set.m_graphs[2] = TwoGroupGraph(kFission);
    ViewState view;
    view.m_nGraphs = 3;
    const std::string text = FormatDataFile(set, view, {true, false, true, true});
    EXPECT_EQ(text, FormatGraphSection(set.m_graphs[0]) + FormatGraphSection(set.m_graphs[2]));
    EXPECT_NE(text.find("1.500000e+00"), std::string::npos);
    EXPECT_EQ(FormatDataFile(set, view, {}), "");
    if (previous)
        std::setlocale(LC_ALL, "C");
}

TEST(DataExport, DescriptionsOfTheSaveDialog) {
    GraphRecord g = TwoGroupGraph(kScattering);
    RitRecord rit;
    EXPECT_EQ(GraphDescription(g, rit), "DEMO,U-235,Scat,293");
    g.bOutScattering = true;
    EXPECT_EQ(GraphDescription(g, rit), "DEMO,U-235,Out Scat,293");
    g.bRit = true; // Scattering and Transport never show the table point
    EXPECT_EQ(GraphDescription(g, rit), "DEMO,U-235,Out Scat,293");
    rit.fAbsSigma = 50;
    rit.fAbsTemp = 600.7f;
    rit.fFisSigma = 1e10f;
    rit.fFisTemp = 900;
    g.nReaction = kAbsFis;
    EXPECT_EQ(GraphDescription(g, rit), "DEMO,U-235,Abs_Fis,(RIT:- Bkg. Sig=50 barn, T=600");
    g.nReaction = kNuFission;
    EXPECT_EQ(GraphDescription(g, rit), "DEMO,U-235,NuFis,(RIT:- Bkg. Sig=1e+10 barn, T=900");
}
