// Graphs read with resonance tables, and the whole tables for the table plot, from fixture
// libraries on disk; bad resonance sections get their messages and leave no half-filled slot.

#include "core/wims/RitTables.h"
#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibrarySet.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace qelvar {
namespace {

using test::kRitFast;
using test::kRitRes;

struct Loaded {
    ReadStatus status = ReadStatus::kFailed;
    GraphSet graphs;
    RecordingMessages messages;
    const GraphRecord& Graph() const { return graphs.m_graphs[0]; }
    const RitRecord& Rit() const { return graphs.m_ritRecords[0]; }
};

std::unique_ptr<Loaded> Load(const std::string& path, int nin, int reaction, bool bRit,
                             std::optional<RitPoint> abs = {}, std::optional<RitPoint> fis = {}) {
    auto loaded = std::make_unique<Loaded>();
    LibrarySet libs;
    libs.AcceptStartupSelection({path}, loaded->messages);
    GraphChoice choice;
    choice.nin = nin;
    choice.reaction = reaction;
    choice.bRit = bRit;
    choice.absPoint = abs;
    choice.fisPoint = fis;
    loaded->status = LoadGraphIntoSlot(libs, loaded->graphs, 0, choice, loaded->messages);
    return loaded;
}

std::vector<float> Table(int nin, int kind, int a) {
    return test::MakeRitTable(nin, kind, a).values;
}

double Reference(int nin, int kind, int a, const RitPoint& point) {
    return test::ReferenceRit(test::RitTemps(), test::RitSigmas(), Table(nin, kind, a), point.fTemp,
                              point.fSigma);
}

void ExpectClose(double expected, float actual, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-6) << what;
}

class RitTablesTest : public ::testing::Test {
protected:
    void SetUp() override { m_path = test::WriteRitLibrary(m_dir, test::MakeRitLibrary()); }
    test::TempDir m_dir;
    std::string m_path;
};

TEST_F(RitTablesTest, ResonanceGroupsTakeTheInterpolatedTables) {
    const RitPoint abs{70, 450};    // inner sqrt interval, between temperatures
    const RitPoint fis{3000, 1500}; // 1/sigma interval, above the last temperature
    struct Case {
        int nin, reaction;
        bool absorption, fission, nuFission; // which arrays the tables replace
    };
    const Case cases[] = {
        {test::kZirconium, kAbsorption, true, false, false},
        {test::kZirconium, kTotal, true, false, false},
        {test::kZirconium, kScattering, false, false, false},
        {test::kU238, kAbsFis, true, true, false},  // NF 3: both tables
        {test::kU235, kAbsFis, true, false, false}, // NF 2: absorption only
        {test::kU238, kFission, false, true, false},
        {test::kPu239, kFission, false, true, false}, // a group without fission
        {test::kU238, kNuFission, false, false, true},
        {test::kU238, kEta, true, false, true},
        {test::kU238, kNubar, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.nin) + " " + ReactionTypeName(c.reaction);
        const auto plain = Load(m_path, c.nin, c.reaction, false);
        const auto rit = Load(m_path, c.nin, c.reaction, true, abs, fis);
        const auto record = Load(m_path, c.nin, kNubar, false); // nu-fission and fission as read
        ASSERT_EQ(rit->status, ReadStatus::kLoaded) << name;
        EXPECT_TRUE(rit->messages.m_entries.empty()) << name;
        const GraphRecord& got = rit->Graph();
        const GraphRecord& base = plain->Graph();
        for (int g = 0; g < got.Groups(); ++g) {
            const size_t j = static_cast<size_t>(g);
            const int a = g - kRitFast;
            const bool resonance = a >= 0 && a < kRitRes;
            const std::string what = name + ", group " + std::to_string(g);
            if (!got.pAbsorption.empty()) {
                if (resonance && c.absorption)
                    ExpectClose(Reference(c.nin, 0, a, abs), got.pAbsorption[j], what);
                else
                    EXPECT_EQ(got.pAbsorption[j], base.pAbsorption[j]) << what;
            }
            if (UsesFission(c.reaction)) {
                if (resonance && c.fission) {
                    const float f = record->Graph().pFission[j];
                    const float nubar = record->Graph().pNuFission[j] / f;
                    const double expected = f > 0 ? Reference(c.nin, 1, a, fis) / nubar : 0.0;
                    ExpectClose(expected, got.pFission[j], what);
                } else {
                    EXPECT_EQ(got.pFission[j], base.pFission[j]) << what;
                }
            }
            if (c.nuFission && !got.pNuFission.empty()) {
                if (resonance)
                    ExpectClose(Reference(c.nin, 1, a, fis), got.pNuFission[j], what);
                else
                    EXPECT_EQ(got.pNuFission[j], base.pNuFission[j]) << what;
            }
        }
    }
    // The Pu-239 group without fission keeps 0.
    const auto pu = Load(m_path, test::kPu239, kAbsFis, true, abs, fis);
    EXPECT_EQ(pu->Graph().pFission[kRitFast + 1], 0.0f);
    EXPECT_GT(pu->Graph().pFission[kRitFast], 0.0f);
}

TEST_F(RitTablesTest, ChosenPointAndBracketsAreStoredBeforeTheRead) {
    const auto loaded =
        Load(m_path, test::kU238, kAbsFis, true, RitPoint{100, 600}, RitPoint{20000, 100});
    ASSERT_EQ(loaded->status, ReadStatus::kLoaded);
    const RitRecord& rit = loaded->Rit();
    EXPECT_EQ(rit.nFissionFlag, 3);
    EXPECT_EQ(rit.nRitId, test::kU238);
    EXPECT_EQ(rit.nAbsTemps, 4);
    EXPECT_EQ(rit.nAbsSigmas, 5);
    EXPECT_EQ(rit.nFisTemps, 4);
    EXPECT_EQ(rit.nFisSigmas, 5);
    EXPECT_EQ(rit.fAbsSigma, 100);
    EXPECT_EQ(rit.fAbsTemp, 600);
    EXPECT_EQ(rit.nAbsSigmaLo, 2); // 100 is an inner entry: brackets with the next
    EXPECT_EQ(rit.nAbsSigmaHi, 3);
    EXPECT_EQ(rit.nAbsTempLo, 1);
    EXPECT_EQ(rit.nAbsTempHi, 2);
    EXPECT_EQ(rit.nFisSigmaLo, 3); // above the last
    EXPECT_EQ(rit.nFisSigmaHi, 4);
    EXPECT_EQ(rit.nFisTempLo, 0); // below the first
    EXPECT_EQ(rit.nFisTempHi, 1);
    // A tabulated point gives the table value.
    EXPECT_NEAR(loaded->Graph().pAbsorption[kRitFast], Table(test::kU238, 0, 0)[1 * 5 + 2], 1e-4f);
}

TEST_F(RitTablesTest, WithoutPointsTheFirstTabulatedOnesAreTaken) {
    const auto loaded = Load(m_path, test::kZirconium, kAbsorption, true);
    ASSERT_EQ(loaded->status, ReadStatus::kLoaded);
    EXPECT_EQ(loaded->Rit().fAbsTemp, 300);
    EXPECT_EQ(loaded->Rit().fAbsSigma, 10);
    for (int a = 0; a < kRitRes; ++a)
        ExpectClose(Table(test::kZirconium, 0, a)[0],
                    loaded->Graph().pAbsorption[static_cast<size_t>(kRitFast + a)], "first point");
}

TEST_F(RitTablesTest, NuclidesWithoutTablesForTheTypeAreRefused) {
    for (auto [nin, reaction] :
         {std::pair{test::kHydrogen, kAbsorption}, std::pair{test::kU235, kFission}}) {
        const auto loaded = Load(m_path, nin, reaction, true);
        EXPECT_EQ(loaded->status, ReadStatus::kFailed);
        ASSERT_EQ(loaded->messages.m_entries.size(), 1u);
        EXPECT_NE(loaded->messages.m_entries[0].text.find("offers no resonance integral tables"),
                  std::string::npos);
        EXPECT_FALSE(loaded->Graph().IsLoaded());
    }
}

TEST_F(RitTablesTest, ASingleBackgroundCrossSectionIsItsColumn) {
    wimsd::Library library = test::MakeRitLibrary();
    for (auto& block : library.ritBlocks)
        for (auto& table : block)
            if (static_cast<int>(table.id) == test::kZirconium) {
                table.sigmas = {50};
                table.values = {4, 5, 6, 7};
            }
    const std::string path = test::WriteRitLibrary(m_dir, library, "single");
    for (float sigma : {1.0f, 50.0f, 1e8f}) {
        const auto loaded = Load(path, test::kZirconium, kAbsorption, true, RitPoint{sigma, 600});
        ASSERT_EQ(loaded->status, ReadStatus::kLoaded);
        EXPECT_NEAR(loaded->Graph().pAbsorption[kRitFast], 5.0f, 1e-5f);
    }
}

struct BadCase {
    const char* name;
    std::function<void(wimsd::Library&)> change; // on the library
    std::function<void(std::string&)> edit;      // on its text
    int nin;
    int reaction;
    const char* message; // a part of the one message shown
};

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::vector<wimsd::RitTable>& Block(wimsd::Library& library, int a) {
    return library.ritBlocks[static_cast<size_t>(a)];
}

wimsd::RitTable& TableOf(wimsd::Library& library, int a, int nin) {
    for (auto& table : Block(library, a))
        if (static_cast<int>(table.id) == nin)
            return table;
    throw std::logic_error("no table");
}

void Resize(wimsd::RitTable& table, size_t temps, size_t sigmas) {
    table.temps.clear();
    table.sigmas.clear();
    for (size_t t = 0; t < temps; ++t)
        table.temps.push_back(300.0f + 100.0f * static_cast<float>(t));
    for (size_t s = 0; s < sigmas; ++s)
        table.sigmas.push_back(10.0f * static_cast<float>(s + 1));
    table.values.assign(temps * sigmas, 5.0f);
}

TEST_F(RitTablesTest, BadResonanceSectionsAreReported) {
    const BadCase cases[] = {
        {"section ends early", [](auto& l) { l.ritBlocks.resize(1); }, nullptr, test::kZirconium,
         kAbsorption, "EOF reached while searching skipTxt"},
        {"no resonance section", [](auto& l) { l.ritBlocks.clear(); }, nullptr, test::kZirconium,
         kAbsorption, "EOF reached while searching skipTxt"},
        {"nuclide missing from a block",
         [](auto& l) { std::erase_if(Block(l, 1), [](auto& t) { return int(t.id) == 4091; }); },
         nullptr, test::kZirconium, kAbsorption,
         "resonance block 2 ends without a table of nuclide 4091"},
        {"counts beyond what the file holds", nullptr,
         [](std::string& t) { Replace(t, " 7.77700000E+03 2 3 ", " 7.77700000E+03 2000 3000 "); },
         test::kZirconium, kAbsorption, "more than the rest of the file holds"},
        {"counts beyond any table", nullptr,
         [](std::string& t) { Replace(t, " 7.77700000E+03 2 3 ", " 7.77700000E+03 2 300000 "); },
         test::kZirconium, kAbsorption,
         "count too large: the resonance table 7777's background cross sections 300000, at "
         "most 10000"},
        {"a later block's lists other than the first block's",
         [](auto& l) { TableOf(l, 2, 4091).sigmas[0] += 1; }, nullptr, test::kZirconium,
         kAbsorption,
         "the resonance table of nuclide 4091 in resonance block 3 has other temperatures or "
         "background cross sections than the first resonance block's"},
        {"negative count", nullptr,
         [](std::string& t) { Replace(t, " 7.77700000E+03 2 3 ", " 7.77700000E+03 -2 3 "); },
         test::kZirconium, kAbsorption, "gives -2 temperatures and 3 background"},
        {"more than 8 temperatures", [](auto& l) { Resize(TableOf(l, 0, 4091), 9, 5); }, nullptr,
         test::kZirconium, kAbsorption,
         "has 9 temperatures and 5 background cross sections; 1 to 8 and 1 to 16 can be used"},
        {"more than 16 background cross sections",
         [](auto& l) { Resize(TableOf(l, 0, 4091), 4, 17); }, nullptr, test::kZirconium,
         kAbsorption, "has 4 temperatures and 17 background cross sections"},
        {"no temperature", [](auto& l) { Resize(TableOf(l, 0, 4091), 0, 5); }, nullptr,
         test::kZirconium, kAbsorption, "has 0 temperatures"},
        {"different sizes in a later block", [](auto& l) { Resize(TableOf(l, 2, 4091), 3, 5); },
         nullptr, test::kZirconium, kAbsorption,
         "resonance block 3 has 3 temperatures and 5 background cross sections; the table "
         "lists of the first resonance block have 4 and 5"},
        {"background cross sections out of order",
         [](auto& l) { std::swap(TableOf(l, 0, 4091).sigmas[1], TableOf(l, 0, 4091).sigmas[2]); },
         nullptr, test::kZirconium, kAbsorption,
         "background cross sections of the resonance table of nuclide 4091 in resonance block 1 "
         "are not numbers of 0 or more in increasing order"},
        {"equal temperatures", [](auto& l) { TableOf(l, 0, 4091).temps[1] = 300; }, nullptr,
         test::kZirconium, kAbsorption, "temperatures of the resonance table"},
        {"nu-fission table missing at the block's end",
         [](auto& l) {
             auto& block = Block(l, 1);
             block.resize(
                 static_cast<size_t>(std::find_if(block.begin(), block.end(),
                                                  [](auto& t) { return int(t.id) == 2238; }) -
                                     block.begin()) +
                 1);
         },
         nullptr, test::kU238, kAbsFis,
         "resonance block 2 ends before the nu-fission table of nuclide 2238"},
        {"table values that are not finite",
         [](auto& l) { TableOf(l, 0, 4091).values.assign(20, INFINITY); }, nullptr,
         test::kZirconium, kAbsorption,
         "resonance block 1 gives no finite value at the chosen point (70 barn, 450 K)"},
        // Skipped as no nuclide's, it would let the nu-fission table pass for the absorption one.
        {"identifier that is not a number", [](auto& l) { TableOf(l, 1, 2238).id = NAN; }, nullptr,
         test::kU238, kAbsorption,
         "line 197: the resonance table identifier nan is not a whole number"},
        {"infinite identifier", [](auto& l) { TableOf(l, 0, 7777).id = INFINITY; }, nullptr,
         test::kZirconium, kAbsorption, "the resonance table identifier inf is not a whole number"},
        {"identifier beyond an integer", [](auto& l) { TableOf(l, 0, 7777).id = 1e30f; }, nullptr,
         test::kZirconium, kAbsorption,
         "the resonance table identifier 1e+30 is not a whole number in the integer range"},
        {"file cut inside a table header", nullptr,
         [](std::string& t) { t.resize(t.rfind(" 7.77700000E+03") + 16); }, test::kPu239,
         kAbsorption, "the file ends inside a resonance table header"},
        {"a number that is not one", nullptr,
         [](std::string& t) {
             Replace(t, " 1.00000000E+00  2.00000000E+00", " 1.00000000E+00  x2");
         },
         test::kZirconium, kAbsorption, "a background cross section of a resonance table"},
    };
    int index = 0;
    for (const BadCase& c : cases) {
        wimsd::Library library = test::MakeRitLibrary();
        if (c.change)
            c.change(library);
        const std::string path =
            test::WriteRitLibrary(m_dir, library, "bad" + std::to_string(index++));
        if (c.edit) {
            std::string text = test::ReadFileText(path);
            c.edit(text);
            wimsd::WriteFile(path, text);
        }
        const auto loaded =
            Load(path, c.nin, c.reaction, true, RitPoint{70, 450}, RitPoint{70, 450});
        EXPECT_EQ(loaded->status, ReadStatus::kFailed) << c.name;
        EXPECT_FALSE(loaded->Graph().IsLoaded()) << c.name;
        const std::vector<std::string> texts = loaded->messages.Texts();
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_NE(texts[0].find(c.message), std::string::npos) << c.name << ": " << texts[0];
        if (std::string(c.message).find("EOF") == std::string::npos) {
            EXPECT_EQ(texts[0].rfind(path + ", line ", 0), 0u) << c.name << ": " << texts[0];
        }
    }
}

TEST_F(RitTablesTest, SkippedTablesMayBeOfAnySize) {
    wimsd::Library library = test::MakeRitLibrary();
    for (auto& block : library.ritBlocks)
        Resize(block[0], 9, 40); // the stranger, read past by every search
    const std::string path = test::WriteRitLibrary(m_dir, library, "stranger");
    EXPECT_EQ(Load(path, test::kZirconium, kAbsorption, true)->status, ReadStatus::kLoaded);
}

class ReadRitTablesTest : public RitTablesTest {
protected:
    // A loaded graph of `reaction`, then its tables.
    std::unique_ptr<Loaded> Tables(const std::string& path, int nin, int reaction, bool& ok) {
        auto loaded = Load(path, nin, reaction, true);
        EXPECT_EQ(loaded->status, ReadStatus::kLoaded);
        LibrarySet libs;
        libs.AcceptStartupSelection({path}, loaded->messages);
        ok = ReadRitTables(libs, 0, loaded->graphs, 0, nin, loaded->messages);
        return loaded;
    }
};

TEST_F(ReadRitTablesTest, AbsorptionFissionAndNuFissionGraphsGetTheirTables) {
    bool ok = false;
    const auto absorption = Tables(m_path, test::kZirconium, kAbsorption, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(absorption->Rit().ppTables.size(), size_t(kRitRes));
    for (int a = 0; a < kRitRes; ++a)
        EXPECT_EQ(absorption->Rit().ppTables[size_t(a)], Table(test::kZirconium, 0, a));

    const auto record = Load(m_path, test::kPu239, kNubar, false);
    const auto fission = Tables(m_path, test::kPu239, kFission, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(fission->Rit().ppTables.size(), size_t(kRitRes));
    for (int a = 0; a < kRitRes; ++a) {
        const size_t g = size_t(kRitFast + a);
        const float f = record->Graph().pFission[g];
        const std::vector<float> raw = Table(test::kPu239, 1, a);
        const std::vector<float>& got = fission->Rit().ppTables[size_t(a)];
        ASSERT_EQ(got.size(), raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            const double expected = f > 0 ? raw[i] * f / record->Graph().pNuFission[g] : 0.0;
            ExpectClose(expected, got[i], "group " + std::to_string(g));
        }
    }
    EXPECT_EQ(fission->Rit().ppTables[1], std::vector<float>(20, 0.0f)); // no fission there

    // NuFission graphs show the nu-fission table as it stands.
    const auto nuFission = Tables(m_path, test::kU238, kNuFission, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(nuFission->Rit().ppTables.size(), size_t(kRitRes));
    for (int a = 0; a < kRitRes; ++a)
        EXPECT_EQ(nuFission->Rit().ppTables[size_t(a)], Table(test::kU238, 1, a));
}

TEST_F(ReadRitTablesTest, OtherTypesGetEmptyTablesOfTheFirstSize) {
    bool ok = false;
    for (int reaction : {kTotal, kEta}) {
        const auto loaded = Tables(m_path, test::kU238, reaction, ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(loaded->Rit().ppTables.size(), size_t(kRitRes));
        for (const auto& table : loaded->Rit().ppTables)
            EXPECT_EQ(table, std::vector<float>(20, 0.0f));
    }
}

TEST_F(ReadRitTablesTest, TablesOfDifferentSizesAreRefused) {
    wimsd::Library library = test::MakeRitLibrary();
    const std::string good = test::WriteRitLibrary(m_dir, library, "good");
    bool ok = false;
    auto loaded = Tables(good, test::kZirconium, kAbsorption, ok);
    ASSERT_TRUE(ok);
    // The same graph against a library whose third block has a smaller table.
    Resize(TableOf(library, 2, test::kZirconium), 4, 3);
    const std::string bad = test::WriteRitLibrary(m_dir, library, "good"); // same path
    LibrarySet libs;
    libs.AcceptStartupSelection({bad}, loaded->messages);
    loaded->messages.m_entries.clear();
    EXPECT_FALSE(ReadRitTables(libs, 0, loaded->graphs, 0, test::kZirconium, loaded->messages));
    ASSERT_EQ(loaded->messages.m_entries.size(), 1u);
    EXPECT_NE(loaded->messages.m_entries[0].text.find("resonance block 3 has 4 temperatures and 3"),
              std::string::npos);
    // What was read stays, every table of the first size.
    for (const auto& table : loaded->Rit().ppTables)
        EXPECT_EQ(table.size(), 20u);
}

} // namespace
} // namespace qelvar
