// The library comparison on libraries the tests write: what it finds, where, and how it counts.

#include "core/export/LibraryDiff.h"
#include "core/export/DiffFormat.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/wims/WholeLibrary.h"
#include "support/LibraryFixture.h"
#include "support/RitFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// Compares pairs of libraries that the tests write themselves, and checks which differences are
// reported, in what order and with what counts. Most tests change a copy of the small library and
// pass it to Compare, which writes both sides, reads them back into m_a and m_b and runs
// CompareLibraries on them. Tests that need another first library fill the two members through
// Read. Nuclide picks the record to change beforehand, and Of picks findings of one kind
// afterwards.
class Diff : public ::testing::Test {
protected:
    // Compares the small library (as A) with `b`; `rowsB` null: the same material list.
    DiffReport Compare(const wimsd::Library& b,
                       const std::vector<wimsd::MaterialRow>* rowsB = nullptr,
                       DiffOptions options = {}) {
        const auto rows = SmallMaterialList();
        // Both libraries stay in m_a and m_b after the return, so a test can compare them again
        // with other options or use their paths in expected text. A second Compare writes and
        // reads both files anew.
        Read(WriteLibrary(m_dir, "a.lib", SmallLibrary(), &rows), m_a);
        Read(WriteLibrary(m_dir, "b.lib", b, rowsB ? rowsB : &rows), m_b);
        return CompareLibraries(m_a, m_b, options);
    }
    // A failed ASSERT leaves only this function, and it needs a void return type. The caller
    // carries on with whatever the library then holds.
    static void Read(const std::string& path, WholeLibrary& library) {
        std::string error;
        ASSERT_EQ(ReadWholeLibrary(path, library, error), WholeReadStatus::kRead) << error;
    }
    // The pointers lead into r.findings and keep its order, so the report has to outlive them and
    // must not be reassigned while they are in use.
    static std::vector<const DiffFinding*> Of(const DiffReport& r, const std::string& kind) {
        std::vector<const DiffFinding*> found;
        for (const DiffFinding& f : r.findings)
            if (f.kind == kind)
                found.push_back(&f);
        return found;
    }
    // Gives a reference into the library's vector, so finish with it before erasing or adding
    // nuclides. An unknown NIN throws, which fails the test.
    static wimsd::Nuclide& Nuclide(wimsd::Library& library, int nin) {
        for (wimsd::Nuclide& n : library.nuclides)
            if (n.nin == nin)
                return n;
        throw std::runtime_error("no nuclide");
    }
    TempDir m_dir;
    WholeLibrary m_a, m_b;
};

} // namespace

TEST(DiffRule, RelativeDifferenceAgainstTheFirstLibrary) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const double dInf = std::numeric_limits<double>::infinity();
    // The change is taken relative to the size of a, so -2 to -1 is +50 and not -50. From 0 to
    // another value it is infinite with the sign of the change. A NaN or infinity on one side only
    // gives plus infinity, while two NaNs count as equal.
    struct Case {
        float a, b;
        double percent;
    } cases[] = {
        {2, 2, 0},         {2, 2.5f, 25},  {2, 1.5f, -25},   {-2, -1, 50},  {0, 0, 0},
        {0, 1e-30f, dInf}, {0, -1, -dInf}, {nan, nan, 0},    {inf, inf, 0}, {1, nan, dInf},
        {nan, 1, dInf},    {1, inf, dInf}, {-0.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RelativeDifference(c.a, c.b), c.percent) << c.a << " vs " << c.b;
}

TEST_F(Diff, IdenticalLibrariesHaveNoFindings) {
    const DiffReport r = Compare(SmallLibrary());
    EXPECT_TRUE(r.findings.empty());
    EXPECT_FALSE(r.AnyAbove());
    EXPECT_EQ(r.nMatched, 3);
    // Per temperature: 1001 NF 0 (the 4 types without fission data + matrix) x 2, 2235 NF 3
    // (9 + matrix) x 1, 3238 NF 1 (4 + matrix) x 3.
    EXPECT_EQ(r.nIdentical, 5 * 2 + 10 + 5 * 3);
    // The 0.1 % is the threshold of default DiffOptions, which the tests below rely on when they
    // pass no options.
    EXPECT_EQ(DiffText(r), m_a.path + " vs " + m_b.path +
                               ": 35 identical, 0 differing by at most 0.1 %, 0 above 0.1 % (3 "
                               "nuclides in both)\n");
}

TEST_F(Diff, OneChangedValueIsFoundWithItsGroupAndSize) {
    wimsd::Library b = SmallLibrary();
    // Absorption of U-238 in the thermal group 5 at 600 K only, by +5 %.
    float& value = Nuclide(b, kNinHeavy).blocks[1].absorption[1];
    // Kept because the next line overwrites it. Compare builds the first library afresh, so the
    // old value is what valueA must show.
    const float before = value;
    value *= 1.05f;
    const DiffReport r = Compare(b);
    ASSERT_FALSE(r.findings.empty());
    const DiffFinding& top = r.findings[0];
    EXPECT_EQ(top.kind, "values");
    EXPECT_EQ(top.type, "Absorption");
    EXPECT_EQ(top.ninA, kNinHeavy);
    EXPECT_EQ(top.name, "U-238");
    EXPECT_EQ(top.temperature, 600);
    // Groups count from 0 in this comparison: four fast and resonance groups come before the
    // thermal ones, so absorption[1] of a block is group 4 + 1 = 5, the last of six.
    EXPECT_EQ(top.group, 5);
    EXPECT_FLOAT_EQ(top.energyHigh, 0.1f);
    EXPECT_FLOAT_EQ(top.energyLow, 1.0e-5f);
    EXPECT_NEAR(top.percent, 5.0, 1e-4);
    EXPECT_NEAR(top.valueA, before, 1e-6f);
    EXPECT_TRUE(top.bExceeds);
    // Total (absorption + scattering) moves too, by less; nothing else does.
    ASSERT_EQ(r.findings.size(), 2u);
    EXPECT_EQ(r.findings[1].type, "Total");
    EXPECT_EQ(r.findings[1].group, 5);
    // The same absolute change is divided by a larger total. With absorption 1 and scattering 4,
    // for example, +5 % on the absorption is only +1 % on the total.
    EXPECT_LT(std::fabs(r.findings[1].percent), top.percent);
    // Counts go by nuclide, type and temperature, not by group, so one changed value costs two of
    // the 35: absorption and total, both at 600 K.
    EXPECT_EQ(r.nIdentical, 35 - 2);
    // Searching backwards from position 0 finds the text only at the very start, so this is a
    // prefix test that leaves the printed values open.
    EXPECT_EQ(
        DiffLine(top).rfind("+5 % U-238 (3238) Absorption 600 K, group 5 (0.1 - 1e-05 eV): ", 0),
        0u)
        << DiffLine(top);
}

TEST_F(Diff, TheThresholdSplitsTheCountsAndTheListing) {
    wimsd::Library b = SmallLibrary();
    Nuclide(b, kNinFissile).transport[0] *= 1.0005f; // +0.05 %
    Nuclide(b, kNinLight).transport[1] *= 1.5f;
    DiffReport r = Compare(b);
    // Index 1 lies before the thermal groups, in data that the nuclide holds once for all
    // temperatures, so a single change shows up at both.
    EXPECT_EQ(r.nAbove, 2); // 1001 transport at both its temperatures
    EXPECT_EQ(r.nBelow, 1);
    const std::string text = DiffText(r);
    // The difference of 0.05 % is below the threshold, so it is counted in nBelow but not listed
    // in the text.
    EXPECT_EQ(text.find("U-235"), std::string::npos) << text;
    EXPECT_NE(text.find("+50 % H1-in-H2O (1001) Transport 293 K, group 1"), std::string::npos)
        << text;
    DiffOptions strict;
    strict.thresholdPercent = 0.01;
    // Uses the libraries that Compare has left in the members. At 0.01 % the change of 0.05 %
    // moves over to the count above.
    r = CompareLibraries(m_a, m_b, strict);
    EXPECT_EQ(r.nAbove, 3);
    // Largest first.
    ASSERT_EQ(r.findings.size(), 3u);
    EXPECT_EQ(r.findings[2].ninA, kNinFissile);
}

TEST_F(Diff, TypesLimitWhatIsCompared) {
    wimsd::Library b = SmallLibrary();
    Nuclide(b, kNinLight).transport[1] *= 1.5f;
    DiffOptions options;
    options.types = {kAbsorption};
    const DiffReport r = Compare(b, nullptr, options);
    EXPECT_TRUE(r.findings.empty());
    // One comparison for each nuclide and temperature. The scattering matrix drops out too, or the
    // count would be higher.
    EXPECT_EQ(r.nIdentical, 2 + 1 + 3);
}

TEST_F(Diff, NuclidesInOneLibraryOnlyAndMatchingByName) {
    wimsd::Library b = SmallLibrary();
    // U-238 renumbered (matched by its name), hydrogen gone, a nuclide added.
    Nuclide(b, kNinHeavy).nin = 9238;
    // Hydrogen is the first record. The erase comes after the renumbering because it moves the
    // other records and would make a reference to them stale.
    b.nuclides.erase(b.nuclides.begin());
    b.nuclides.push_back(wimsd::MakeNuclide(4242, 0, {300.0f}, 2, 2, 2, 9));
    // The list of the second library ties 9238 to the name U-238, which is all that links it to
    // 3238 in the first.
    const std::vector<wimsd::MaterialRow> rows = {{kNinFissile, "U235", "A", "U-235"},
                                                  {9238, "U238", "A", "U-238"},
                                                  {4242, "X", "M", "Extra"}};
    const DiffReport r = Compare(b, &rows);
    const auto onlyA = Of(r, "only-in-a"), onlyB = Of(r, "only-in-b");
    ASSERT_EQ(onlyA.size(), 1u);
    EXPECT_EQ(onlyA[0]->ninA, kNinLight);
    EXPECT_EQ(onlyA[0]->name, "H1-in-H2O");
    ASSERT_EQ(onlyB.size(), 1u);
    EXPECT_EQ(onlyB[0]->ninB, 4242);
    EXPECT_EQ(DiffLine(*onlyB[0]),
              "only-in-b: Extra (4242): only " + m_b.path + " holds this nuclide");
    // U-235 is matched by its number and U-238 by its name.
    EXPECT_EQ(r.nMatched, 2);
    EXPECT_TRUE(Of(r, "values").empty()); // U-238 matched as 3238 / 9238, values equal
    // A nuclide in one library only counts as above the threshold, one here for each side.
    EXPECT_EQ(r.nAbove, 2);
}

TEST_F(Diff, OtherTemperaturesAreNamedAndTheCommonOnesCompared) {
    wimsd::Library b = SmallLibrary();
    wimsd::Nuclide& heavy = Nuclide(b, kNinHeavy);
    heavy.temps = {300.0f, 1200.0f};
    // Temperatures and blocks belong together by position, so a block goes whenever the list gets
    // shorter.
    heavy.blocks.erase(heavy.blocks.begin() + 1); // 600 K gone; 900 K's block now at 1200 K
    const DiffReport r = Compare(b);
    const auto temps = Of(r, "temperatures");
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(temps[0]->ninA, kNinHeavy);
    EXPECT_EQ(temps[0]->text, "temperatures (K) 300 600 900 in " + m_a.path + ", 300 1200 in " +
                                  m_b.path + "; the common ones are compared");
    // The old 900 K data now stand at 1200 K. Pairing blocks by position instead of by temperature
    // would show up here as value differences.
    EXPECT_EQ(Of(r, "values").size(), 0u);
    // U-238 adds only its five comparisons at 300 K, so 10 + 10 + 5 = 25 remain.
    EXPECT_EQ(r.nIdentical, 5 * 2 + 10 + 5 * 1);
}

TEST_F(Diff, OtherGroupStructuresAreRefusedSayingWhere) {
    wimsd::Library b = SmallLibrary();
    b.bounds[3] = 20.0f;
    // This doubled value would be a finding of its own if values were compared, so the single
    // finding below shows that the comparison stopped at the groups.
    Nuclide(b, kNinLight).transport[0] *= 2;
    DiffReport r = Compare(b);
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0].kind, "groups");
    EXPECT_EQ(r.findings[0].text, "the group structures differ: group boundary 3 is 10 eV in " +
                                      m_a.path + " and 20 eV in " + m_b.path +
                                      "; no values of the two libraries are compared");
    EXPECT_EQ(r.nIdentical, 0);

    wimsd::Library other = wimsd::Library{};
    other.fast = 1;
    other.resonance = 1;
    other.thermal = 1;
    // Three groups need four boundaries, falling from the highest energy.
    other.bounds = {1e7f, 1e3f, 1.0f, 1e-5f};
    other.nuclides = {wimsd::MakeNuclide(kNinLight, 0, {293.6f, 600.0f}, 1, 1, 1, 1)};
    r = Compare(other);
    const auto groups = Of(r, "groups");
    ASSERT_EQ(groups.size(), 1u);
    // Compares addresses, to check that this is the very first finding and not merely one of the
    // right kind.
    EXPECT_EQ(&r.findings[0], groups[0]); // before the nuclides of one library only
    EXPECT_NE(groups[0]->text.find("has 6 groups (2 fast, 2 resonance, 2 thermal), " + m_b.path +
                                   " has 3 groups (1 fast, 1 resonance, 1 thermal)"),
              std::string::npos)
        << groups[0]->text;
    // The second library holds only hydrogen, though its material list still names all three, so
    // presence goes by the records and not by the list.
    EXPECT_EQ(Of(r, "only-in-a").size(), 2u); // the nuclides are still matched
}

TEST_F(Diff, FissionDataInOneLibraryOnly) {
    wimsd::Library b = SmallLibrary();
    wimsd::Nuclide& heavy = Nuclide(b, kNinHeavy);
    heavy.nf = 2;
    heavy.nuFission = heavy.absorption;
    heavy.fission = heavy.absorption;
    // Fission data are stored in every thermal block as well as in the nuclide itself, so each
    // block needs both vectors once nf is 2.
    for (wimsd::ThermalBlock& block : heavy.blocks)
        block.nuFission = block.fission = block.absorption;
    const DiffReport r = Compare(b);
    const auto fission = Of(r, "fission-data");
    // One finding stands for the whole nuclide, not one for each missing type or temperature.
    ASSERT_EQ(fission.size(), 1u);
    EXPECT_EQ(fission[0]->ninA, kNinHeavy);
    EXPECT_TRUE(Of(r, "values").empty()); // the five types both have stay equal
}

TEST_F(Diff, ValuesThatAreNotFiniteAreTheLargestAndSayWhere) {
    wimsd::Library b = SmallLibrary();
    Nuclide(b, kNinFissile).absorption[2] = std::numeric_limits<float>::quiet_NaN();
    Nuclide(b, kNinLight).transport[0] = 0; // against a value: -100 %
    const DiffReport r = Compare(b);
    ASSERT_GE(r.findings.size(), 2u);
    const DiffFinding& top = r.findings[0];
    EXPECT_EQ(top.ninA, kNinFissile);
    EXPECT_EQ(top.group, 2);
    // An infinite percentage sorts before every finite one, so the NaN comes ahead of the -100 %
    // change.
    EXPECT_TRUE(std::isinf(top.percent));
    EXPECT_TRUE(std::isnan(top.valueB));
    EXPECT_NE(top.text.find(m_b.path + ", line "), std::string::npos) << top.text;
    EXPECT_NE(top.text.find(": nan is not a finite number"), std::string::npos) << top.text;
    bool found = false;
    for (const DiffFinding& f : r.findings)
        if (f.ninA == kNinLight && f.type == "Transport") {
            EXPECT_DOUBLE_EQ(f.percent, -100);
            found = true;
        }
    // The expectation in the loop runs only when a matching finding exists, so without this flag
    // the test would pass if there were none.
    EXPECT_TRUE(found);
}

TEST_F(Diff, TheP0MatrixDifferenceNamesBothGroups) {
    wimsd::Library b = SmallLibrary();
    // The down-scatter value of group 2's row (selfPos 1: its second value goes to group 3).
    Nuclide(b, kNinLight).scatter[2].values[1] *= 1.25f;
    const DiffReport r = Compare(b);
    const auto matrix = Of(r, "matrix");
    ASSERT_EQ(matrix.size(), 2u); // the fast and resonance rows are the same at both temperatures
    EXPECT_EQ(matrix[0]->group, 2);
    EXPECT_EQ(matrix[0]->toGroup, 3);
    EXPECT_NEAR(matrix[0]->percent, 25, 1e-4);
    // The matrix is compared value by value, where the change is the full 25 %. In a row's sum the
    // unchanged values dilute it.
    EXPECT_EQ(r.findings[0].kind, "matrix"); // larger than the row sums' differences
}

TEST_F(Diff, ResonanceTablesPerGroupAndTableWithTheirPoint) {
    wimsd::Library a = MakeRitLibrary(), b = MakeRitLibrary();
    // U-238's nu-fission table of resonance block 1 at (600 K, 100 barn): +10 %.
    int seen = 0;
    // A fissionable nuclide has two tables under one id, absorption first and nu-fission second,
    // so the second hit is the one to change. The counter moves only on a matching id, and the
    // check after the loop confirms that there are exactly two.
    for (wimsd::RitTable& t : b.ritBlocks[1])
        if (static_cast<int>(t.id) == kU238 && ++seen == 2)
            t.values[1 * t.sigmas.size() + 2] *= 1.1f;
    ASSERT_EQ(seen, 2);
    // Pu-239's absorption table of block 2 loses its last background cross section.
    for (wimsd::RitTable& t : b.ritBlocks[2])
        if (static_cast<int>(t.id) == kPu239) {
            // Values lie temperature by temperature, so dropping the last cross section means
            // leaving out the end of every row. With five cross sections, old index 5 becomes 4.
            // The copy has to be made before pop_back, because the old row length is still needed
            // to find the rows.
            std::vector<float> values;
            for (size_t i = 0; i < t.temps.size(); ++i)
                for (size_t k = 0; k + 1 < t.sigmas.size(); ++k)
                    values.push_back(t.values[i * t.sigmas.size() + k]);
            t.sigmas.pop_back();
            t.values = values;
            // Stops after the first table of this id, the absorption one, so the nu-fission table
            // keeps its full list.
            break;
        }
    Read(WriteRitLibrary(m_dir, a, "a"), m_a);
    Read(WriteRitLibrary(m_dir, b, "b"), m_b);
    const DiffReport r = CompareLibraries(m_a, m_b, {});
    const auto tables = Of(r, "resonance-table");
    // The shortened table is reported for its lists under another kind, so only the changed value
    // appears here.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->ninA, kU238);
    EXPECT_EQ(tables[0]->type, "nu-fission table");
    // Resonance block 1, counted from 0, follows the fast groups: 2 + 1 = 3, the group that the
    // printed line names.
    EXPECT_EQ(tables[0]->group, kRitFast + 1);
    EXPECT_FLOAT_EQ(tables[0]->ritTemperature, 600);
    EXPECT_FLOAT_EQ(tables[0]->ritSigma, 100);
    EXPECT_NEAR(tables[0]->percent, 10, 1e-3);
    const auto lists = Of(r, "resonance-lists");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->ninA, kPu239);
    EXPECT_EQ(lists[0]->type, "absorption table");
    EXPECT_EQ(lists[0]->group, kRitFast + 2);
    EXPECT_NE(DiffLine(*tables[0]).find("resonance group 3 ("), std::string::npos);
    EXPECT_NE(DiffLine(*tables[0]).find(" at 600 K, 100 barn: "), std::string::npos)
        << DiffLine(*tables[0]);
}

TEST_F(Diff, ReadingStopsWithFileAndLineOnADamagedLibrary) {
    const std::string path = m_dir.File("cut.lib");
    const std::string text = wimsd::LibraryText(SmallLibrary());
    wimsd::WriteFile(path, text.substr(0, text.size() / 2));
    WholeLibrary library;
    std::string error;
    EXPECT_EQ(ReadWholeLibrary(path, library, error), WholeReadStatus::kFailed);
    // Half a library can be opened but ends too early, so the error starts with the path and a
    // line. A file that cannot be opened has no line to give, as the second call shows.
    EXPECT_EQ(error.rfind(path + ", line ", 0), 0u) << error;
    EXPECT_EQ(ReadWholeLibrary(m_dir.File("missing.lib"), library, error),
              WholeReadStatus::kFailed);
    EXPECT_EQ(error.rfind(m_dir.File("missing.lib") + ": cannot open the library", 0), 0u) << error;
}

TEST_F(Diff, ReadingCanBeCancelled) {
    struct Cancel : ReadProgress {
        int calls = 0;
        bool OnProgress(double fraction) override {
            EXPECT_GE(fraction, 0.0);
            EXPECT_LE(fraction, 1.0);
            // The count is already 1 at the first call, so the answer is false at once and asks
            // the reader to stop.
            return ++calls < 1;
        }
    } cancel;
    const auto rows = SmallMaterialList();
    WholeLibrary library;
    std::string error;
    EXPECT_EQ(ReadWholeLibrary(WriteLibrary(m_dir, "a.lib", SmallLibrary(), &rows), library, error,
                               &cancel),
              WholeReadStatus::kCancelled);
    // A single call shows that the reader does not ask again after it has been told to stop.
    EXPECT_EQ(cancel.calls, 1);
}

TEST_F(Diff, ANuclideWithoutTemperaturesIsComparedOnItsFastAndResonanceGroups) {
    wimsd::Library a = SmallLibrary(), b = SmallLibrary();
    a.nuclides.push_back(wimsd::MakeNuclide(5010, 0, {}, 2, 2, 2, 4));
    b.nuclides.push_back(wimsd::MakeNuclide(5010, 0, {}, 2, 2, 2, 4));
    b.nuclides.back().absorption[1] *= 2;
    const auto rows = SmallMaterialList();
    // Compare always takes the plain small library as the first one, so both sides are written and
    // read here by hand.
    Read(WriteLibrary(m_dir, "a.lib", a, &rows), m_a);
    Read(WriteLibrary(m_dir, "b.lib", b, &rows), m_b);
    const DiffReport r = CompareLibraries(m_a, m_b, {});
    const auto values = Of(r, "values");
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values[0]->ninA, 5010);
    // With no temperatures there is no thermal block, and -1 stands for the missing temperature.
    // The printed line leaves the temperature out, and it shows only the number because the
    // material list has no row for 5010.
    EXPECT_EQ(values[0]->temperature, -1);
    EXPECT_EQ(values[0]->group, 1);
    EXPECT_NEAR(values[0]->percent, 100, 1e-4);
    EXPECT_EQ(DiffLine(*values[0]).rfind("+100 % 5010 Absorption, group 1 ", 0), 0u)
        << DiffLine(*values[0]);
}
