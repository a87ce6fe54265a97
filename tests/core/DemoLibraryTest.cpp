// The committed demo library: that it is exactly what its generator writes, that every nuclide
// loads for every reaction type, and that its data has the shapes a physicist expects.

#include "demo/DemoLibrary.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphRecord.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibraryReader.h"
#include "core/wims/LibraryScan.h"
#include "core/wims/MaterialList.h"
#include "core/wims/ScanCursor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace qelvar {
namespace {

const std::string kDemoLib = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
const std::string kDemoLst = std::string(QELVAR_DEMO_DIR) + "/demo.lst";

struct Demo {
    LibraryCatalog catalog;
    MaterialList list;
};

const Demo& LoadDemo() {
    static const Demo demo = [] {
        Demo d;
        std::string error;
        EXPECT_TRUE(ReadLibraryCatalog(kDemoLib, d.catalog, error)) << error;
        EXPECT_TRUE(LoadMaterialList(kDemoLst, d.list, error)) << error;
        return d;
    }();
    return demo;
}

GraphRecord Read(int nin, int reaction, int temperature = -1) {
    GraphRecord slot;
    slot.szLibPath = kDemoLib;
    slot.nReaction = reaction;
    RecordingMessages messages;
    const ReadStatus status =
        ReadGraphFile(kDemoLib, slot, RitRecord{}, nin, temperature, messages);
    EXPECT_EQ(status, ReadStatus::kLoaded) << "nuclide " << nin << " type " << reaction;
    EXPECT_TRUE(messages.m_entries.empty());
    return slot;
}

TEST(DemoLibrary, CommittedFilesAreWhatTheGeneratorWrites) {
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(demo::WriteDemoLibrary(dir.Path().string(), error)) << error;
    const char* hint = "data/demo is out of date: run make_demo_library data/demo and commit";
    EXPECT_TRUE(test::ReadFileText(dir.File("demo.lib")) == test::ReadFileText(kDemoLib)) << hint;
    EXPECT_TRUE(test::ReadFileText(dir.File("demo.lst")) == test::ReadFileText(kDemoLst)) << hint;
}

TEST(DemoLibrary, HeaderAndMaterialListDescribeTheLibrary) {
    const Demo& demo = LoadDemo();
    const LibraryHeader& h = demo.catalog.header;
    EXPECT_EQ(h.Groups(), 69);
    EXPECT_EQ(h.Fast(), 14);
    EXPECT_EQ(h.Resonance(), 13);
    EXPECT_EQ(h.Thermal(), 42);
    ASSERT_EQ(h.bounds.size(), 70u);
    EXPECT_EQ(h.bounds.front(), 1.0e7f);
    EXPECT_EQ(h.bounds.back(), 1.0e-5f);
    EXPECT_EQ(h.bounds[27], 4.0f); // the thermal groups start at 4 eV
    for (size_t g = 0; g + 1 < h.bounds.size(); ++g)
        EXPECT_GT(h.bounds[g], h.bounds[g + 1]);

    ASSERT_GE(demo.list.rows.size(), 8u);
    ASSERT_LE(demo.list.rows.size(), 12u);
    ASSERT_EQ(demo.catalog.nuclides.size(), demo.list.rows.size());
    int classD = 0;
    std::vector<bool> flags(5, false);
    for (size_t i = 0; i < demo.list.rows.size(); ++i) {
        const NuclideEntry& row = demo.list.rows[i];
        const NuclideSummary& nuclide = demo.catalog.nuclides[i];
        EXPECT_EQ(row.nNin, nuclide.header.nin) << "the list follows the library order";
        EXPECT_EQ(demo.list.FindByName(row.szName), &row) << row.szName << " is not unique";
        EXPECT_LE(row.szName.size(), 63u);
        EXPECT_LE(row.szSymbol.size(), 15u);
        EXPECT_LE(row.szClass.size(), 7u);
        classD += row.szClass == "D";
        ASSERT_GE(nuclide.header.nf, 0);
        ASSERT_LE(nuclide.header.nf, 4);
        flags[static_cast<size_t>(nuclide.header.nf)] = true;
        EXPECT_GE(nuclide.temps.size(), 1u);
        EXPECT_LE(nuclide.temps.size(), 4u);
        EXPECT_EQ(nuclide.temps.front(), 293) << "293.6 K is listed truncated";
    }
    EXPECT_EQ(classD, 1);
    for (int nf = 0; nf <= 4; ++nf)
        EXPECT_TRUE(flags[static_cast<size_t>(nf)]) << "no nuclide with NF = " << nf;
}

TEST(DemoLibrary, PreambleHoldsTheFissionSpectrumOfH3Groups) {
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(kDemoLib, error)) << error;
    int h[8] = {};
    for (int& value : h)
        ASSERT_EQ(cursor.ReadInt(value), ScanCursor::kOk);
    for (int i = 0; i < h[0]; ++i)
        ASSERT_EQ(cursor.SkipToken(), ScanCursor::kOk);
    for (int i = 0; i <= h[1]; ++i)
        ASSERT_EQ(cursor.SkipFloat(), ScanCursor::kOk);
    ASSERT_GT(h[2], 0);
    ASSERT_LE(h[2], h[1]);
    double sum = 0;
    for (int g = 0; g < h[2]; ++g) {
        float chi = 0;
        ASSERT_EQ(cursor.ReadFloat(chi), ScanCursor::kOk);
        EXPECT_GE(chi, 0.0f);
        sum += chi;
    }
    EXPECT_NEAR(sum, 1.0, 1e-5);
}

TEST(DemoLibrary, EveryNuclideLoadsForEveryReactionTypeAtEveryTemperature) {
    for (const NuclideSummary& nuclide : LoadDemo().catalog.nuclides) {
        const int nin = nuclide.header.nin;
        for (int temp : nuclide.temps) {
            for (int type = 0; type < kReactionTypeCount; ++type) {
                SCOPED_TRACE("nuclide " + std::to_string(nin) + " " + ReactionTypeName(type) +
                             " at " + std::to_string(temp) + " K");
                GraphRecord slot;
                slot.szLibPath = kDemoLib;
                slot.nReaction = type;
                RecordingMessages messages;
                const ReadStatus status =
                    ReadGraphFile(kDemoLib, slot, RitRecord{}, nin, temp, messages);
                EXPECT_TRUE(messages.m_entries.empty());
                if (NeedsFissionData(type) && nuclide.header.nf < 2) {
                    EXPECT_EQ(status, ReadStatus::kNotFissile);
                    EXPECT_FALSE(slot.IsLoaded());
                    continue;
                }
                ASSERT_EQ(status, ReadStatus::kLoaded);
                EXPECT_EQ(slot.nTemp, temp);
                EXPECT_EQ(slot.bFissile, nuclide.header.nf >= 2);
                for (int g = 0; g < slot.Groups(); ++g) {
                    const float value = GetGroupValue(slot, g);
                    EXPECT_TRUE(std::isfinite(value)) << "group " << g;
                    EXPECT_GE(value, 0.0f) << "group " << g;
                    if (type != kEta && type != kNubar && type != kAbsFis && type != kFission &&
                        type != kNuFission) {
                        EXPECT_GT(value, 0.0f) << "group " << g;
                    }
                }
            }
        }
    }
}

TEST(DemoLibrary, ScatteringRowsHoldASelfTermAndSumToTheScattering) {
    for (const NuclideSummary& nuclide : LoadDemo().catalog.nuclides) {
        for (int temp : nuclide.temps) {
            const GraphRecord slot = Read(nuclide.header.nin, kScattering, temp);
            const int firstThermal = slot.nFastGroups + slot.nResGroups;
            for (int g = 0; g < slot.Groups(); ++g) {
                SCOPED_TRACE("nuclide " + std::to_string(nuclide.header.nin) + " group " +
                             std::to_string(g));
                const ScatterRow& row = slot.pScatter[static_cast<size_t>(g)];
                ASSERT_GE(row.selfPos, 1);
                ASSERT_LE(row.selfPos, row.count);
                // Rows reach no group outside the library, and nothing scatters up out of
                // the thermal range.
                const int top = g - (row.selfPos - 1);
                EXPECT_GE(top, g < firstThermal ? g : firstThermal);
                EXPECT_LE(top + row.count, slot.Groups());
                EXPECT_GT(row.values[static_cast<size_t>(row.selfPos - 1)], 0.0f);
                for (float v : row.values)
                    EXPECT_GE(v, 0.0f);
            }
        }
    }
}

// Physics the demo should show, nuclide by nuclide.
TEST(DemoLibrary, AbsorptionFallsLikeOneOverVAcrossTheThermalGroups) {
    for (const NuclideSummary& nuclide : LoadDemo().catalog.nuclides) {
        const GraphRecord slot = Read(nuclide.header.nin, kAbsorption);
        const int firstThermal = slot.nFastGroups + slot.nResGroups;
        const float lowest = slot.pAbsorption[static_cast<size_t>(slot.Groups() - 1)];
        const float highest = slot.pAbsorption[static_cast<size_t>(firstThermal)];
        EXPECT_GT(lowest, 5 * highest) << "nuclide " << nuclide.header.nin;
    }
}

TEST(DemoLibrary, FissileNuclidesHavePlausibleNuAndEta) {
    for (const NuclideSummary& nuclide : LoadDemo().catalog.nuclides) {
        if (nuclide.header.nf < 2)
            continue;
        const GraphRecord slot = Read(nuclide.header.nin, kNubar);
        for (int g = 0; g < slot.Groups(); ++g) {
            if (slot.pFission[static_cast<size_t>(g)] < 1e-30f)
                continue;
            EXPECT_GT(GetNubar(slot, g), 2.0f) << "nuclide " << nuclide.header.nin << " g " << g;
            EXPECT_LT(GetNubar(slot, g), 3.0f) << "nuclide " << nuclide.header.nin << " g " << g;
        }
    }
    // U-235 at 0.0253 eV (group 63: 0.030 to 0.025 eV) breeds: more than two neutrons per
    // absorption.
    const GraphRecord u235 = Read(92235, kEta);
    EXPECT_GT(GetEta(u235, 63), 2.0f);
    EXPECT_LT(GetEta(u235, 63), 2.2f);
}

TEST(DemoLibrary, ResonanceGroupsShowResonances) {
    // U-238: the 6.67 eV resonance (group 26) towers over the smooth groups around it.
    const GraphRecord u238 = Read(92238, kAbsorption);
    const float resonance = u238.pAbsorption[26];
    EXPECT_GT(resonance, 50 * u238.pAbsorption[13]); // last fast group
    EXPECT_GT(resonance, 50 * u238.pAbsorption[27]); // first thermal group
    EXPECT_GT(resonance, 50 * u238.pAbsorption[25]); // the group between resonances
}

TEST(DemoLibrary, HigherTemperaturesGiveOtherThermalData) {
    for (const NuclideSummary& nuclide : LoadDemo().catalog.nuclides) {
        if (nuclide.temps.size() < 2)
            continue;
        const GraphRecord cold = Read(nuclide.header.nin, kTotal, nuclide.temps.front());
        const GraphRecord hot = Read(nuclide.header.nin, kTotal, nuclide.temps.back());
        bool differs = false;
        for (int g = cold.nFastGroups + cold.nResGroups; g < cold.Groups(); ++g)
            differs |= GetGroupValue(cold, g) != GetGroupValue(hot, g);
        EXPECT_TRUE(differs) << "nuclide " << nuclide.header.nin;
    }
}

// The resonance table section, walked as the table readers walk it: per resonance group one
// block with the tables of every nuclide with NF 1 to 3 in library order (NF = 3: absorption
// table, then nu-fission table), then the P1 matrices (4 x G x G reals) and a last separator.
TEST(DemoLibrary, ResonanceSectionHasTheLayoutOfRealLibraries) {
    const Demo& demo = LoadDemo();
    std::vector<int> expected;
    for (const NuclideSummary& n : demo.catalog.nuclides) {
        if (n.header.nf >= 1 && n.header.nf <= 3)
            expected.push_back(n.header.nin);
        if (n.header.nf == 3)
            expected.push_back(n.header.nin);
    }
    ASSERT_FALSE(expected.empty());

    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(kDemoLib, error)) << error;
    LibraryHeader header;
    ASSERT_EQ(ReadLibraryHeader(cursor, header, true, error), ScanResult::kOk) << error;
    ASSERT_EQ(SkipSeparators(cursor, header.Nuclides()), ScanResult::kOk);
    const int fast = header.Fast();
    for (int a = 0; a < header.Resonance(); ++a) {
        for (size_t k = 0; k < expected.size(); ++k) {
            const bool nuFissionTable = k > 0 && expected[k] == expected[k - 1];
            SCOPED_TRACE("block " + std::to_string(a) + " table " + std::to_string(k));
            int unused = 0, nT = 0, nS = 0;
            float id = 0;
            ASSERT_EQ(cursor.ReadInt(unused), ScanCursor::kOk);
            ASSERT_EQ(cursor.ReadFloat(id), ScanCursor::kOk);
            ASSERT_EQ(cursor.ReadInt(nT), ScanCursor::kOk);
            ASSERT_EQ(cursor.ReadInt(nS), ScanCursor::kOk);
            EXPECT_EQ(static_cast<int>(id), expected[k]);
            ASSERT_GE(nT, 2);
            ASSERT_LE(nT, kMaxRitTemps);
            ASSERT_GE(nS, 6);
            ASSERT_LE(nS, kMaxRitSigmas);
            std::vector<float> temps(static_cast<size_t>(nT)), sigmas(static_cast<size_t>(nS));
            std::vector<float> values(static_cast<size_t>(nT * nS));
            for (float& v : temps)
                ASSERT_EQ(cursor.ReadFloat(v), ScanCursor::kOk);
            for (float& v : sigmas)
                ASSERT_EQ(cursor.ReadFloat(v), ScanCursor::kOk);
            for (float& v : values)
                ASSERT_EQ(cursor.ReadFloat(v), ScanCursor::kOk);
            for (size_t i = 1; i < temps.size(); ++i)
                EXPECT_GT(temps[i], temps[i - 1]);
            for (size_t i = 1; i < sigmas.size(); ++i)
                EXPECT_GT(sigmas[i], sigmas[i - 1]);
            auto at = [&](int t, int s) { return values[static_cast<size_t>(t * nS + s)]; };
            for (int t = 0; t < nT; ++t)
                for (int s = 0; s < nS; ++s) {
                    EXPECT_TRUE(std::isfinite(at(t, s)));
                    EXPECT_GT(at(t, s), 0.0f);
                    // Less self-shielding with more dilution and, by Doppler broadening, at
                    // higher temperature; at infinite dilution the temperature hardly matters.
                    if (s > 0) {
                        EXPECT_GE(at(t, s), at(t, s - 1) * (1 - 1e-3f));
                    }
                    if (t > 0) {
                        EXPECT_GE(at(t, s), at(t - 1, s) * (1 - 1e-3f));
                    }
                }
            if (!nuFissionTable) {
                const GraphRecord record = Read(expected[k], kAbsorption);
                EXPECT_NEAR(at(0, nS - 1), record.pAbsorption[static_cast<size_t>(fast + a)],
                            1e-3 * record.pAbsorption[static_cast<size_t>(fast + a)]);
            }
        }
        std::string word;
        ASSERT_EQ(cursor.ReadWord(word), ScanCursor::kOk);
        EXPECT_EQ(word, kSeparator) << "block " << a << " has more tables than expected";
    }
    const long long p1 = 4LL * header.Groups() * header.Groups();
    for (long long i = 0; i < p1; ++i)
        ASSERT_EQ(cursor.SkipFloat(), ScanCursor::kOk) << "P1 real " << i;
    std::string word;
    ASSERT_EQ(cursor.ReadWord(word), ScanCursor::kOk);
    EXPECT_EQ(word, kSeparator);
    EXPECT_EQ(cursor.ReadWord(word), ScanCursor::kEof);
}

} // namespace
} // namespace qelvar
