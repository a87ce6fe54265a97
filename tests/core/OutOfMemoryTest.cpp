// A library that is well formed and within every ceiling, but needs more memory than the
// process may have: the command says so in one line and exits 1, never with an uncaught
// std::bad_alloc.

#include "support/CliRunner.h"

#include "wimswriter/WimsWriter.h"

#include <gtest/gtest.h>

using namespace qelvar;
using namespace qelvar::test;

namespace {

// One nuclide of 20000 fast groups, each with a scattering row of 200 values: 16 MB of
// scattering matrix to hold, written in about 8 MB of text. Unused where AddressSanitizer
// skips the test.
[[maybe_unused]] std::string LargeScatteringLibrary() {
    constexpr int kGroups = 20000;
    std::string text =
        " 1 " + std::to_string(kGroups) + " 0 " + std::to_string(kGroups) + " 0 0 0 0\n 1001\n";
    for (int i = kGroups + 1; i >= 1; --i)
        text += " " + std::to_string(i);
    text += "\n 999999999\n 1001 1.0 0 0 0 0\n";
    for (int i = 0; i < 2 * kGroups; ++i)
        text += " 1";
    text += "\n 0\n";
    std::string row = " 1 200";
    for (int i = 0; i < 200; ++i)
        row += " 1";
    row += "\n";
    for (int i = 0; i < kGroups; ++i)
        text += row;
    return text + " 999999999\n";
}

} // namespace

TEST(OutOfMemory, ALoadThatRunsOutOfMemoryIsOneMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reports an allocation past its cap instead of throwing";
#else
    TempDir dir;
    const std::string lib = dir.File("large.lib");
    ASSERT_TRUE(wimsd::WriteFile(lib, LargeScatteringLibrary()));
    ASSERT_TRUE(wimsd::WriteFile(dir.File("large.lst"), "1\n1001 H M H1\n"));
    const std::vector<std::string> args = {"export", "--graph",
                                           "lib=" + lib + ",nin=1001,type=Total"};
    // Enough to start and read, far too little to hold the matrix.
    const CliRun capped = RunCli(dir, args, CliOptions{"", 14});
    EXPECT_EQ(capped.status, 1) << capped.err;
    EXPECT_EQ(capped.err, "not enough memory to read " + lib + "\n");
    // The same library with room to spare loads.
    const CliRun free = RunCli(dir, args);
    EXPECT_EQ(free.status, 0) << free.err;
#endif
}
