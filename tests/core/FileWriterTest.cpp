// The one file writer on every kind of target: regular files are replaced whole or not at
// all, nodes are written in place and stay what they were, the process's own descriptors are
// reached, and a signal in the middle of a write leaves no temporary file.

#include "core/util/FileWriter.h"

#include "support/FileSizeLimit.h"
#include "support/OutputTargets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace qelvar;
using namespace qelvar::test;
namespace fs = std::filesystem;

namespace {

int CountEntries(const fs::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++n;
    return n;
}

// More than a pipe holds at once and more than the small file systems of the table take.
std::string LargeText() {
    std::string text;
    for (int i = 0; text.size() < 300000; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

} // namespace

TEST(FileWriter, EveryKindOfTarget) {
    TempDir dir;
    const std::string text = LargeText();
    for (TargetKind kind : AllTargetKinds()) {
        SCOPED_TRACE(TargetKindName(kind));
        OutputTarget target(dir, kind);
        if (!target.Skip().empty()) {
            std::printf("[ SKIPPED  ] %s: %s\n", TargetKindName(kind), target.Skip().c_str());
            continue;
        }
        std::string error;
        target.BeginWrite();
        const bool written = WriteFileAtomically(target.Path(), text, error);
        target.EndWrite();
        EXPECT_EQ(written, target.ShouldSucceed()) << error;
        EXPECT_EQ(error, written ? "" : target.Reason());
        for (const std::string& fault : target.Verify(text))
            ADD_FAILURE() << fault;
    }
}

TEST(FileWriter, AReplacedFileKeepsItsPermissionsAndAnEmptyFileIsWritten) {
    TempDir dir;
    const std::string path = dir.File("u235.dat");
    WriteFileText(path, "earlier contents, longer than the new ones\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "new\n", error)) << error;
    EXPECT_EQ(ReadFileText(path), "new\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(dir.File("empty.dat"), "", error)) << error;
    EXPECT_EQ(fs::file_size(dir.File("empty.dat")), 0u);
    // A dangling link names the file to create; the link stays.
    fs::create_symlink("later.dat", dir.Path() / "dangling.dat");
    ASSERT_TRUE(WriteFileAtomically(dir.File("dangling.dat"), "later\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.dat"));
    EXPECT_EQ(ReadFileText(dir.File("later.dat")), "later\n");
    // A hard link is broken: the other name keeps the earlier contents.
    fs::create_hard_link(path, dir.Path() / "other-name.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "newer\n", error)) << error;
    EXPECT_EQ(ReadFileText(path), "newer\n");
    EXPECT_EQ(ReadFileText(dir.File("other-name.dat")), "new\n");
    EXPECT_EQ(CountEntries(dir.Path()), 5);
}

TEST(FileWriter, FailuresNameTheSystemsReason) {
    TempDir dir;
    const std::string earlier = dir.File("u235.dat");
    WriteFileText(earlier, kEarlierContents);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/u235.dat"), "text\n", error));
    EXPECT_EQ(error, "No such file or directory");
    // A write that fails part way (the file size limit stands in for a full disk).
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(WriteFileAtomically(earlier, LargeText(), error));
    }
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(ReadFileText(earlier), kEarlierContents);
    // A writer given up, or dropped without a commit, leaves the target as it was.
    {
        FileWriter writer;
        ASSERT_TRUE(writer.Open(earlier, error)) << error;
        writer.Write("half of it");
    }
    EXPECT_EQ(ReadFileText(earlier), kEarlierContents);
    EXPECT_EQ(CountEntries(dir.Path()), 1);
}

// "-", /dev/stdout, /dev/fd/N: the descriptors of the process, as `-o >(cmd)` hands them.
TEST(FileWriter, TheProcesssOwnDescriptorsAreWrittenInPlace) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string path = "/dev/fd/" + std::to_string(ends[1]);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "through the pipe\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "again\n", error))
        << error;
    ::close(ends[1]);
    std::string got;
    char buffer[256];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    EXPECT_EQ(got, "through the pipe\nagain\n");

    // Standard output: a child whose standard output is a pipe writes "-" and /dev/stdout.
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        std::string childError;
        const bool ok = WriteFileAtomically("-", "dash ", childError) &&
                        WriteFileAtomically("/dev/stdout", "stdout\n", childError);
        ::_exit(ok ? 0 : 1);
    }
    ::close(ends[1]);
    got.clear();
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(got, "dash stdout\n");
}

TEST(FileWriter, ASocketNodeGetsTheBytesThroughAConnection) {
    TempDir dir;
    const std::string path = dir.File("listener.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    std::string got;
    std::thread reader([&] {
        const int connection = ::accept(listener, nullptr, nullptr);
        char buffer[256];
        for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;)
            got.append(buffer, static_cast<size_t>(n));
        ::close(connection);
    });
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(path, "to the socket\n", error)) << error;
    reader.join();
    ::close(listener);
    EXPECT_EQ(got, "to the socket\n");
    struct stat node {};
    ASSERT_EQ(::lstat(path.c_str(), &node), 0);
    EXPECT_TRUE(S_ISSOCK(node.st_mode));
}

// A process ended by SIGINT or SIGTERM half way through a write: the earlier file stays and
// the temporary file beside it goes with the process.
TEST(FileWriter, ASignalDuringAWriteLeavesTheEarlierFileAndNoTemporary) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        const std::string path = dir.File("u235.dat");
        WriteFileText(path, kEarlierContents);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileWriter writer;
            std::string error;
            if (!writer.Open(path, error))
                ::_exit(2);
            writer.Write("the first half of the new file\n");
            [[maybe_unused]] const ssize_t told = ::write(ready[1], "w", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(CountEntries(dir.Path()), 2); // the temporary file is there now
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        EXPECT_EQ(ReadFileText(path), kEarlierContents);
        EXPECT_EQ(CountEntries(dir.Path()), 1);
    }
}
