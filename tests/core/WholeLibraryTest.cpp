// A library read whole: its graph records and values are those of a record made afresh, also
// when one record is filled again and again (the comparison fills it per temperature).

#include "core/wims/WholeLibrary.h"
#include "core/graphs/GraphValues.h"
#include "core/graphs/ScatterMatrix.h"
#include "core/model/GraphRecord.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryReader.h"
#include "support/LibraryFixture.h"
#include "support/NumberTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qelvar;
using namespace qelvar::test;

namespace {

void ExpectSameRecord(const GraphRecord& a, const GraphRecord& b, const std::string& where) {
    EXPECT_EQ(a.nTemp, b.nTemp) << where;
    EXPECT_EQ(a.nTemps, b.nTemps) << where;
    EXPECT_EQ(a.szName, b.szName) << where;
    EXPECT_TRUE(SameBits(a.pTransport, b.pTransport)) << where;
    EXPECT_TRUE(SameBits(a.pAbsorption, b.pAbsorption)) << where;
    EXPECT_TRUE(SameBits(a.pNuFission, b.pNuFission)) << where;
    EXPECT_TRUE(SameBits(a.pFission, b.pFission)) << where;
    ASSERT_EQ(a.pScatter.size(), b.pScatter.size()) << where;
    for (size_t j = 0; j < a.pScatter.size(); ++j) {
        EXPECT_EQ(a.pScatter[j].selfPos, b.pScatter[j].selfPos) << where << ", row " << j;
        EXPECT_EQ(a.pScatter[j].count, b.pScatter[j].count) << where << ", row " << j;
        EXPECT_TRUE(SameBits(a.pScatter[j].values, b.pScatter[j].values)) << where << ", row " << j;
    }
}

} // namespace

TEST(WholeLibrary, AReusedRecordIsTheFreshOneAndGivesTheReadersValues) {
    TempDir dir;
    const auto rows = SmallMaterialList();
    // Negative values, and a negative nu-fission value, which Eta and Nubar plot as 0.
    wimsd::Library small = SmallLibrary();
    small.nuclides[0].absorption[1] = -0.5f;
    small.nuclides[0].blocks[0].transport[0] = -2.0f;
    for (wimsd::Nuclide& n : small.nuclides)
        if (n.nf >= 2)
            n.nuFission[2] = -1.5f;
    const std::string path = WriteLibrary(dir, "small.lib", small, &rows);
    WholeLibrary library;
    std::string error;
    ASSERT_EQ(ReadWholeLibrary(path, library, error), WholeReadStatus::kRead) << error;
    ASSERT_FALSE(library.nuclides.empty());

    // Every (nuclide, block), the record filled before it being the last of the list: the
    // nuclide with most temperatures and groups leaves the most behind.
    std::vector<std::pair<const LibraryNuclide*, int>> order;
    for (const LibraryNuclide& n : library.nuclides)
        for (int block = -1; block < static_cast<int>(n.blocks.size()); ++block)
            order.emplace_back(&n, block);
    GraphRecord reused;
    library.FillGraph(*order.back().first, order.back().second, 0, reused);
    std::vector<float> sums, values;
    ScatterMatrix into;
    for (const auto& [n, block] : order) {
        const std::string where =
            "nuclide " + std::to_string(n->header.nin) + ", block " + std::to_string(block);
        GraphRecord fresh;
        library.FillGraph(*n, block, 0, fresh);
        library.FillGraph(*n, block, 0, reused);
        ExpectSameRecord(fresh, reused, where);
        if (n->header.nf < 2) { // nothing left of a fissile nuclide read before it
            EXPECT_TRUE(fresh.pNuFission.empty() && fresh.pFission.empty()) << where;
        }

        // The values of every type, each row summed once, are those of the one-value accessor.
        GetScatteringSums(reused, sums);
        for (int code = 0; code < kReactionTypeCount; ++code) {
            if (NeedsFissionData(code) && !reused.bFissile)
                continue;
            reused.nReaction = fresh.nReaction = code;
            GetGroupValues(reused, sums, values);
            ASSERT_EQ(values.size(), static_cast<size_t>(fresh.Groups()));
            for (int j = 0; j < fresh.Groups(); ++j) {
                const float one = GetGroupValue(fresh, j);
                EXPECT_TRUE(SameBits(values[static_cast<size_t>(j)], one))
                    << where << ", type " << code << ", group " << j;
            }
        }
        // A matrix built into the last one built is the matrix built afresh.
        BuildScatterMatrix(reused, into);
        const ScatterMatrix made = BuildScatterMatrix(fresh);
        ASSERT_EQ(into.nGroups, made.nGroups) << where;
        EXPECT_EQ(into.nOutside, made.nOutside) << where;
        for (int from = 0; from < made.nGroups; ++from)
            for (int to = 0; to < made.nGroups; ++to)
                EXPECT_EQ(into.At(from, to), made.At(from, to)) << where;
    }

    // Each block's values are those the reader gives the same graph from the file.
    for (const LibraryNuclide& n : library.nuclides)
        for (size_t block = 0; block < n.blocks.size(); ++block) {
            const int kelvin = n.body.temps[block];
            if (std::find(n.body.temps.begin(), n.body.temps.begin() + block, kelvin) !=
                n.body.temps.begin() + block)
                continue; // the reader takes the first block of a repeated temperature
            GraphRecord whole;
            library.FillGraph(n, static_cast<int>(block), 0, whole);
            GetScatteringSums(whole, sums);
            for (int code = 0; code < kReactionTypeCount; ++code) {
                GraphRecord read;
                read.szLibPath = path;
                read.nReaction = whole.nReaction = code;
                RecordingMessages messages;
                if (ReadGraphFile(path, read, RitRecord{}, n.header.nin, kelvin, messages) !=
                    ReadStatus::kLoaded)
                    continue; // no fission data
                GetGroupValues(whole, sums, values);
                for (int j = 0; j < read.Groups(); ++j)
                    EXPECT_EQ(values[static_cast<size_t>(j)], GetGroupValue(read, j))
                        << "nuclide " << n.header.nin << " at " << kelvin << " K, type " << code
                        << ", group " << j;
            }
        }
}
