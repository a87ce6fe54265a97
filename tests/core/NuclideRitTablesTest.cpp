// Every table of one nuclide as the library holds it: which nuclides have tables, both tables
// of a fission flag 3 nuclide, and nothing half read from a damaged section.

#include "core/wims/NuclideRitTables.h"
#include "core/util/Messages.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

class NuclideRitTablesTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
};

TEST_F(NuclideRitTablesTest, TablesOfEachFissionFlag) {
    const std::string path = test::WriteRitLibrary(m_dir, test::MakeRitLibrary());
    struct Case {
        int nin;
        int nf;
        bool bTables;
        bool bNuFission;
    };
    for (const Case& c :
         {Case{test::kHydrogen, 0, false, false}, Case{test::kZirconium, 1, true, false},
          Case{test::kU235, 2, true, false}, Case{test::kU238, 3, true, true}}) {
        SCOPED_TRACE(c.nin);
        NuclideRitTables tables;
        RecordingMessages messages;
        ASSERT_TRUE(ReadNuclideRitTables(path, c.nin, tables, messages));
        EXPECT_TRUE(messages.m_entries.empty());
        EXPECT_EQ(tables.nFissionFlag, c.nf);
        EXPECT_EQ(tables.absorption.size(), c.bTables ? size_t{test::kRitRes} : 0u);
        EXPECT_EQ(tables.nuFission.size(), c.bNuFission ? size_t{test::kRitRes} : 0u);
        if (!c.bTables)
            continue;
        EXPECT_EQ(tables.absTemps, test::RitTemps());
        EXPECT_EQ(tables.absSigmas, test::RitSigmas());
        const size_t nS = tables.absSigmas.size();
        for (int a = 0; a < test::kRitRes; ++a)
            for (int t = 0; t < 4; ++t)
                for (int s = 0; s < static_cast<int>(nS); ++s) {
                    const size_t at = static_cast<size_t>(t) * nS + static_cast<size_t>(s);
                    EXPECT_EQ(tables.absorption[static_cast<size_t>(a)][at],
                              test::RitValue(c.nin, 0, a, t, s));
                    if (c.bNuFission) {
                        EXPECT_EQ(tables.nuFission[static_cast<size_t>(a)][at],
                                  test::RitValue(c.nin, 1, a, t, s));
                    }
                }
    }
}

TEST_F(NuclideRitTablesTest, ADamagedSectionGivesNoTables) {
    wimsd::Library library = test::MakeRitLibrary();
    library.ritBlocks.pop_back(); // the last resonance block is missing
    const std::string path = test::WriteRitLibrary(m_dir, library, "short");
    NuclideRitTables tables;
    RecordingMessages messages;
    EXPECT_FALSE(ReadNuclideRitTables(path, test::kU238, tables, messages));
    EXPECT_EQ(messages.m_entries.size(), 1u);
    EXPECT_TRUE(tables.absorption.empty());
    EXPECT_TRUE(tables.nuFission.empty());
    EXPECT_TRUE(tables.absTemps.empty());
}

} // namespace
} // namespace qelvar
