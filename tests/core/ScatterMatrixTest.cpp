// The P0 scattering matrix from the scattering rows, read by the real reader from libraries the
// tests write, and its CSV table.

#include "core/graphs/ScatterMatrix.h"
#include "core/export/MatrixCsv.h"
#include "core/graphs/GraphValues.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryReader.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace qelvar;
using namespace qelvar::test;

namespace {

wimsd::Row MakeRow(float selfPos, std::vector<float> values) {
    wimsd::Row row;
    row.selfPos = selfPos;
    row.values = std::move(values);
    return row;
}

// 6 groups (2 fast, 2 resonance, 2 thermal), one nuclide at 300 and 600 K whose rows put the
// self-scatter term at different positions, scatter up in the thermal groups and, in group 0,
// one value beyond the structure's top (it has no group above it).
wimsd::Library MatrixLibrary() {
    wimsd::Library library = SmallLibrary();
    wimsd::Nuclide n = wimsd::MakeNuclide(1001, 0, {300.0f, 600.0f}, 2, 2, 2, 1);
    n.scatter = {MakeRow(2, {0.5f, 4, 2, 1}), MakeRow(1, {3, 1.5f}), MakeRow(1, {2.5f}),
                 MakeRow(1, {})};
    n.blocks[0].scatter = {MakeRow(2, {0.25f, 6, 0.5f}), MakeRow(2, {1.25f, 8})};
    n.blocks[1].scatter = {MakeRow(1, {7}), MakeRow(2, {2, 9})};
    library.nuclides = {n};
    return library;
}

class Matrix : public ::testing::Test {
protected:
    GraphRecord Read(int reaction, int temperature, bool outScattering = false) {
        const std::vector<wimsd::MaterialRow> rows = {{1001, "H1", "M", "H1-in-H2O"}};
        const std::string path = WriteLibrary(m_dir, "m.lib", MatrixLibrary(), &rows);
        GraphRecord graph;
        graph.nReaction = reaction;
        graph.bOutScattering = outScattering;
        RecordingMessages messages;
        EXPECT_EQ(ReadGraphFile(path, graph, RitRecord{}, 1001, temperature, messages),
                  ReadStatus::kLoaded);
        return graph;
    }
    TempDir m_dir;
};

} // namespace

TEST_F(Matrix, CellsFollowTheRowsWithTheSelfTermOnTheDiagonal) {
    const ScatterMatrix m = BuildScatterMatrix(Read(kTotal, 300));
    ASSERT_EQ(m.nGroups, 6);
    // from, to, value: every value of every row, where it belongs.
    struct Cell {
        int from, to;
        float value;
    } cells[] = {
        {0, 0, 4},     {0, 1, 2},    {0, 2, 1}, // row 0: selfPos 2, its first value above group 0
        {1, 1, 3},     {1, 2, 1.5f},            // row 1: self, then down
        {2, 2, 2.5f},                           // row 2: self only; row 3 is empty
        {4, 3, 0.25f}, {4, 4, 6},    {4, 5, 0.5f}, // thermal at 300 K: up, self, down
        {5, 4, 1.25f}, {5, 5, 8},                  // the last group scatters up
    };
    float expected[6][6] = {};
    for (const Cell& c : cells)
        expected[c.from][c.to] = c.value;
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to)
            EXPECT_FLOAT_EQ(m.At(from, to), expected[from][to]) << from << " -> " << to;
    EXPECT_EQ(m.nOutside, 1);
    float lo = 0, hi = 0;
    ASSERT_TRUE(m.PositiveRange(lo, hi));
    EXPECT_FLOAT_EQ(lo, 0.25f);
    EXPECT_FLOAT_EQ(hi, 8);
}

TEST_F(Matrix, TheThermalBlockIsThatOfTheTemperature) {
    const ScatterMatrix m = BuildScatterMatrix(Read(kScattering, 600));
    EXPECT_FLOAT_EQ(m.At(4, 4), 7);
    EXPECT_FLOAT_EQ(m.At(4, 3), 0);
    EXPECT_FLOAT_EQ(m.At(5, 4), 2);
    EXPECT_FLOAT_EQ(m.At(5, 5), 9);
    EXPECT_FLOAT_EQ(m.At(0, 1), 2); // the fast rows do not depend on it
    // Graphs without scattering rows have no matrix.
    EXPECT_EQ(BuildScatterMatrix(Read(kAbsorption, 600)).nGroups, 0);
}

TEST_F(Matrix, RowSumsAreTheScatteringGraphAndOffDiagonalSumsTheOutScattering) {
    for (int temperature : {300, 600}) {
        const GraphRecord scattering = Read(kScattering, temperature);
        const GraphRecord out = Read(kScattering, temperature, true);
        const ScatterMatrix m = BuildScatterMatrix(scattering);
        for (int g = 0; g < 6; ++g) {
            // Row 0's value above the structure is in the graph's sum, not in a cell.
            const double outside = g == 0 ? 0.5 : 0;
            EXPECT_FLOAT_EQ(static_cast<float>(MatrixRowSum(m, g) + outside),
                            GetScatteringSum(scattering, g))
                << temperature << " K, group " << g;
            EXPECT_FLOAT_EQ(static_cast<float>(MatrixOffDiagonalSum(m, g) + outside),
                            GetScatteringSum(out, g))
                << temperature << " K, group " << g;
        }
        // The out-scattering graph's own matrix has an empty diagonal.
        const ScatterMatrix mOut = BuildScatterMatrix(out);
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(mOut.At(g, g), 0);
    }
}

TEST_F(Matrix, CsvHasOneRowPerFromGroupAndOneColumnPerToGroup) {
    std::string text, error;
    ASSERT_TRUE(FormatMatrixCsv(Read(kTotal, 600), text, error)) << error;
    EXPECT_EQ(text, "From group,HighEnergy (eV),LowEnergy (eV),0,1,2,3,4,5\n"
                    "0,1e+07,1e+05,4,2,1,0,0,0\n"
                    "1,1e+05,1000,0,3,1.5,0,0,0\n"
                    "2,1000,10,0,0,2.5,0,0,0\n"
                    "3,10,1,0,0,0,0,0,0\n"
                    "4,1,0.1,0,0,0,0,7,0\n"
                    "5,0.1,1e-05,0,0,0,0,2,9\n");
    EXPECT_FALSE(FormatMatrixCsv(Read(kTransport, 600), text, error));
    EXPECT_EQ(error, "the graph has no scattering rows: the matrix is that of a Total or "
                     "Scattering graph");
}

TEST(DemoMatrix, SumsOfTheModeratorsMatrixAreItsScatteringGraphs) {
    const std::string lib = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    RecordingMessages messages;
    for (int temperature : {293, 600}) {
        GraphRecord scattering, out;
        scattering.nReaction = out.nReaction = kScattering;
        out.bOutScattering = true;
        ASSERT_EQ(ReadGraphFile(lib, scattering, RitRecord{}, 1001, temperature, messages),
                  ReadStatus::kLoaded);
        ASSERT_EQ(ReadGraphFile(lib, out, RitRecord{}, 1001, temperature, messages),
                  ReadStatus::kLoaded);
        ASSERT_EQ(scattering.nTemp, temperature);
        const ScatterMatrix m = BuildScatterMatrix(scattering);
        EXPECT_EQ(m.nOutside, 0);
        int upScatter = 0;
        for (int g = 0; g < m.nGroups; ++g) {
            EXPECT_NEAR(MatrixRowSum(m, g), GetScatteringSum(scattering, g),
                        1e-6 * GetScatteringSum(scattering, g))
                << temperature << " K, group " << g;
            EXPECT_NEAR(MatrixOffDiagonalSum(m, g), GetScatteringSum(out, g),
                        1e-5 * GetScatteringSum(scattering, g))
                << temperature << " K, group " << g;
            for (int to = 0; to < g; ++to)
                upScatter += m.At(g, to) > 0 ? 1 : 0;
            if (g < scattering.nFastGroups + scattering.nResGroups) {
                for (int to = 0; to < g; ++to)
                    EXPECT_EQ(m.At(g, to), 0) << "up-scatter above the thermal groups";
            }
        }
        EXPECT_GT(upScatter, 100) << "hydrogen in water scatters up in the thermal groups";
    }
    EXPECT_TRUE(messages.m_entries.empty());
}
