// Files written whole or not at all: an earlier file survives every failure, and nothing of a
// failed write is left beside it.

#include "core/util/AtomicFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace qelvar;
using namespace qelvar::test;
namespace fs = std::filesystem;

namespace {

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

int CountEntries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

} // namespace

TEST(AtomicFile, ReplacesTheFileKeepingItsPermissionsAndLinks) {
    TempDir dir;
    const std::string path = dir.File("u235.dat");
    WriteText(path, "earlier contents, longer than the new ones\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    fs::create_symlink("u235.dat", dir.Path() / "link.dat");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(dir.File("link.dat"), "new\n", error)) << error;
    EXPECT_EQ(ReadFileText(path), "new\n");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.dat"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A new file, and an empty one.
    ASSERT_TRUE(WriteFileAtomically(dir.File("empty.dat"), "", error)) << error;
    EXPECT_TRUE(fs::exists(dir.File("empty.dat")));
    EXPECT_EQ(fs::file_size(dir.File("empty.dat")), 0u);
    EXPECT_EQ(CountEntries(dir.Path()), 3); // no temporary file left
}

TEST(AtomicFile, FailuresGiveTheSystemsReasonAndWriteNothing) {
    TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir.File("missing/u235.dat"), "No such file or directory"},
        {dir.File("folder"), "Is a directory"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(c.path, "text\n", error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
    EXPECT_EQ(CountEntries(dir.Path()), 1);
    EXPECT_EQ(CountEntries(dir.Path() / "folder"), 0);
}

TEST(AtomicFile, AFullDiskLeavesTheEarlierFileIntact) {
    TempDir dir;
    const std::string path = dir.File("u235.dat");
    WriteText(path, "the user's earlier file\n");
    std::string error;
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(WriteFileAtomically(path, std::string(100000, 'x'), error));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadFileText(path), "the user's earlier file\n");
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}
