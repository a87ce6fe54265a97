// Libraries that are not plain files of the size they claim: a sparse file whose apparent size
// lets any count through, and a FIFO, which has no size at all. What a header announces must
// allocate nothing the file does not hold: qelvar-cli runs under a memory cap.

#include "core/model/GraphRecord.h"
#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/util/Messages.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibraryReader.h"
#include "support/CliRunner.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace qelvar;
using namespace qelvar::test;

namespace {

constexpr int kCapMiB = 512;

// The small library with header counts that ask for gigabytes: 1.5e9 nuclide identifiers or
// 1.5e9 groups.
std::string HugeCountText(bool groups) {
    wimsd::Library library = SmallLibrary();
    if (groups)
        library.groupsOverride = 1500000000;
    else
        library.nuclidesOverride = 1500000000;
    return wimsd::LibraryText(library);
}

// Writes `text` into the FIFO `path` from another thread, as a process piping a library would.
class FifoWriter {
public:
    FifoWriter(const std::string& path, std::string text)
        : m_thread([path, text = std::move(text)] {
              const int fd = ::open(path.c_str(), O_WRONLY);
              if (fd < 0)
                  return;
              for (size_t at = 0; at < text.size();) {
                  const ssize_t put = ::write(fd, text.data() + at, text.size() - at);
                  if (put <= 0)
                      break;
                  at += static_cast<size_t>(put);
              }
              ::close(fd);
          }) {}
    ~FifoWriter() { m_thread.join(); }

private:
    std::thread m_thread;
};

// Writes `head` and then values without end, until the reader goes away.
class EndlessFifoWriter {
public:
    EndlessFifoWriter(const std::string& path, std::string head)
        : m_strPath(path), m_previous(std::signal(SIGPIPE, SIG_IGN)),
          m_thread([path, head = std::move(head)] {
              const int fd = ::open(path.c_str(), O_WRONLY);
              if (fd < 0)
                  return;
              std::string run;
              while (run.size() < 65536)
                  run += " 1.0E+00";
              bool ok = ::write(fd, head.data(), head.size()) > 0;
              while (ok)
                  ok = ::write(fd, run.data(), run.size()) > 0;
              ::close(fd);
          }) {}
    ~EndlessFifoWriter() {
        // A command that never opened the FIFO: a reader of our own lets the writer finish.
        const int fd = ::open(m_strPath.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        m_thread.join();
        std::signal(SIGPIPE, m_previous);
    }

private:
    std::string m_strPath;
    void (*m_previous)(int);
    std::thread m_thread;
};

class NonRegularFile : public ::testing::Test {
protected:
    std::string MakeFifo(const std::string& name) {
        const std::string path = m_dir.File(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        wimsd::WriteFile(m_dir.File(name.substr(0, name.size() - 4) + ".lst"),
                         wimsd::MaterialListText(SmallMaterialList()));
        return path;
    }
    TempDir m_dir;
};

} // namespace

TEST_F(NonRegularFile, AValidLibraryThroughAFifoLoadsAsFromAFile) {
    const std::string path = MakeFifo("piped.lib");
    GraphRecord graph;
    graph.szLibPath = path;
    graph.nReaction = kTotal;
    RecordingMessages messages;
    ReadStatus status;
    {
        FifoWriter writer(path, wimsd::LibraryText(SmallLibrary()));
        status = ReadGraphFile(path, graph, RitRecord{}, kNinHeavy, 600, messages);
    }
    ASSERT_EQ(status, ReadStatus::kLoaded) << ::testing::PrintToString(messages.Texts());
    EXPECT_EQ(graph.pEnergyBounds, SmallLibrary().bounds);
    EXPECT_EQ(graph.nTemp, 600);
    EXPECT_EQ(graph.pScatter.size(), 6u);
}

// A count that only the end of the data refutes: the FIFO ends long before 1.5e9 values.
TEST_F(NonRegularFile, HugeCountsInAFifoAreRefusedWhereTheDataEnds) {
    for (bool groups : {false, true}) {
        SCOPED_TRACE(groups ? "groups" : "nuclides");
        const std::string path = MakeFifo(groups ? "groups.lib" : "nuclides.lib");
        CliRun run;
        {
            FifoWriter writer(path, HugeCountText(groups));
            run = RunCli(m_dir, {"info", path}, CliOptions{"", kCapMiB});
        }
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(path + ", line "), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
    }
}

// The header of a library, then a hole of 40 GiB: its apparent size would hold 1.5e9 values.
TEST_F(NonRegularFile, HugeCountsInASparseFileAreRefusedAtTheHole) {
    for (bool groups : {false, true}) {
        SCOPED_TRACE(groups ? "groups" : "nuclides");
        const std::string path = m_dir.File("sparse.lib");
        const std::string text = HugeCountText(groups);
        wimsd::WriteFile(path, text.substr(0, text.find('\n') + 1)); // the header only
        ASSERT_EQ(::truncate(path.c_str(), 40LL << 30), 0);
        wimsd::WriteFile(m_dir.File("sparse.lst"), wimsd::MaterialListText(SmallMaterialList()));
        const CliRun run = RunCli(m_dir, {"info", path}, CliOptions{"", kCapMiB});
        EXPECT_EQ(run.status, 1) << run.err;
        // The hole reads as NUL bytes, quoted in the message.
        EXPECT_NE(run.err.find(path + ", line "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("found \"\\x00\\x00"), std::string::npos) << run.err;
        const CliRun exported =
            RunCli(m_dir, {"export", "--graph", "lib=" + path + ",nin=1001,type=Total"},
                   CliOptions{"", kCapMiB});
        EXPECT_EQ(exported.status, 1) << exported.err;
        EXPECT_NE(exported.err.find(", line "), std::string::npos) << exported.err;
    }
}

// The case that once ended in std::bad_alloc after gigabytes: a FIFO whose header asks for
// 2^31 - 1 nuclides or groups, then values without end. Each command stops at the count.
TEST_F(NonRegularFile, AnEndlessFifoWithAHugeCountIsRefusedAtTheCount) {
    const struct {
        const char* header;
        const char* what;
    } counts[] = {
        {" 2147483647 6 0 2 2 2 0 0\n", "the library header's nuclides 2147483647, at most 100000"},
        {" 3 2147483647 0 2 2 2 0 0\n", "the library header's groups 2147483647, at most 20000"},
    };
    for (const auto& count : counts) {
        for (const char* command : {"info", "check", "export"}) {
            SCOPED_TRACE(std::string(command) + ": " + count.what);
            const std::string path = MakeFifo("endless.lib");
            std::vector<std::string> args = {command, path};
            if (std::string(command) == "export")
                args = {command, "--graph", "lib=" + path + ",nin=1001,type=Total"};
            CliRun run;
            {
                EndlessFifoWriter writer(path, count.header);
                run = RunCli(m_dir, args, CliOptions{"", kCapMiB});
            }
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE((run.out + run.err).find("count too large: " + std::string(count.what)),
                      std::string::npos)
                << run.out << run.err;
            EXPECT_EQ(run.err.find("bad_alloc"), std::string::npos) << run.err;
            ::unlink(path.c_str());
        }
    }
}

// A library is read from its start for every graph; a FIFO gives its bytes once. The first
// graph is read, the second refused with the reason, and nothing waits for a writer.
TEST_F(NonRegularFile, AStreamIsReadOncePerProcess) {
    const std::string path = MakeFifo("twice.lib");
    CliRun run;
    {
        FifoWriter writer(path, wimsd::LibraryText(SmallLibrary()));
        run = RunCli(m_dir, {"export", "--graph", "lib=" + path + ",nin=1001,type=Total", "--graph",
                             "lib=" + path + ",nin=3238,type=Total"});
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Total"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(path + ": cannot open the library (it is a pipe or device, which gives "
                                  "its contents only once, and it was read before"),
              std::string::npos)
        << run.err;
}
