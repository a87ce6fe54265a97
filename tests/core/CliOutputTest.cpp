// Where qelvar-cli's data files and material lists go: every kind of target through the one
// writer, standard output by name, a process substitution, and make-lst --force.

#include "support/CliRunner.h"
#include "support/LibraryFixture.h"
#include "support/OutputTargets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

using namespace qelvar;
using namespace qelvar::test;

namespace {

class CliOutput : public ::testing::Test {
protected:
    void SetUp() override {
        const auto rows = SmallMaterialList();
        m_lib = WriteLibrary(m_dir, "small.lib", SmallLibrary(), &rows);
    }
    std::vector<std::string> Export(const std::string& out) const {
        return {"export", "-o", out, "--graph", "lib=" + m_lib + ",nin=1001,type=Total"};
    }
    // What export writes to standard output, for comparison.
    std::string Expected() const {
        return RunCli(m_dir, {"export", "--graph", "lib=" + m_lib + ",nin=1001,type=Total"}).out;
    }
    TempDir m_dir;
    std::string m_lib;
};

// Runs `script` with bash (process substitution is bash's); its exit status.
int RunBash(const std::string& script) {
    const int raw = std::system(("bash -c " + ShellQuote(script)).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST_F(CliOutput, ExportAndMakeLstOnEveryKindOfTarget) {
    const std::string data = Expected();
    ASSERT_FALSE(data.empty());
    const std::string list = RunCli(m_dir, {"make-lst", "-o", "-", m_lib}).out;
    for (const bool makeLst : {false, true}) {
        for (TargetKind kind : AllTargetKinds()) {
            SCOPED_TRACE(std::string(makeLst ? "make-lst --force, " : "export, ") +
                         TargetKindName(kind));
            OutputTarget target(m_dir, kind, makeLst ? "small.lst" : "u235.dat");
            if (!target.Skip().empty() || target.LimitsThisProcess())
                continue;
            target.BeginWrite();
            const CliRun run =
                RunCli(m_dir, makeLst ? std::vector<std::string>{"make-lst", "--force", "-o",
                                                                 target.Path(), m_lib}
                                      : Export(target.Path()));
            target.EndWrite();
            if (target.ShouldSucceed()) {
                EXPECT_EQ(run.status, 0) << run.err;
            } else {
                EXPECT_EQ(run.status, 1);
                EXPECT_NE(run.err.find(target.Path() + ": cannot write the "), std::string::npos)
                    << run.err;
                EXPECT_NE(run.err.find("(" + target.Reason() + ")"), std::string::npos) << run.err;
            }
            for (const std::string& fault : target.Verify(makeLst ? list : data))
                ADD_FAILURE() << fault;
        }
    }
}

TEST_F(CliOutput, StandardOutputByNameAndAProcessSubstitution) {
    const std::string data = Expected();
    const std::string cli = ShellQuote(QELVAR_CLI);
    const std::string graph = ShellQuote("lib=" + m_lib + ",nin=1001,type=Total");
    for (const char* out : {"-", "/dev/stdout"}) {
        SCOPED_TRACE(out);
        const std::string file = m_dir.File("piped.dat");
        ASSERT_EQ(RunBash(cli + " export -o " + out + " --graph " + graph + " | cat > " +
                          ShellQuote(file)),
                  0);
        EXPECT_EQ(ReadFileText(file), data);
    }
    const std::string file = m_dir.File("substituted.dat");
    ASSERT_EQ(
        RunBash(cli + " export -o >(cat > " + ShellQuote(file) + ") --graph " + graph + "; wait"),
        0);
    // The substituted command may still be writing when bash returns: wait for the whole file.
    for (int i = 0; i < 200 && ReadFileText(file).size() < data.size(); ++i)
        RunBash("sleep 0.01");
    EXPECT_EQ(ReadFileText(file), data);
}

TEST_F(CliOutput, MakeLstKeepsAnExistingListUnlessForced) {
    const std::string list = m_dir.File("small.lst"); // written by the fixture
    const std::string before = ReadFileText(list);
    const CliRun kept = RunCli(m_dir, {"make-lst", m_lib});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(kept.err.find("the file exists; give --force to overwrite it"), std::string::npos);
    EXPECT_EQ(ReadFileText(list), before);
    // Forced, the list is replaced whole: a link to it stays a link.
    std::filesystem::rename(list, m_dir.File("real.lst"));
    std::filesystem::create_symlink("real.lst", list);
    const CliRun forced = RunCli(m_dir, {"make-lst", "--force", m_lib});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_TRUE(std::filesystem::is_symlink(list));
    EXPECT_EQ(ReadFileText(m_dir.File("real.lst")),
              RunCli(m_dir, {"make-lst", "-o", "-", m_lib}).out);
}
