// The conventions of command lines, as a user meets them in a shell, from cron or over ssh:
// --help and --version answer on standard output without a display, every program and manual
// page carries the one project version, a program without a display says so in one line, and
// a command that succeeds says nothing on standard error.

#include "support/CliProcess.h"
#include "support/PlotLibrary.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qelvar {
namespace {

using test::CliRun;
using test::ReadFileText;
using test::RunShell;
using test::TempDir;

// Runs `command` without any display or runtime folder in the environment, as from cron.
CliRun RunHeadless(const TempDir& dir, const std::string& command) {
    return RunShell(dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR "
                         "TMPDIR='" +
                             dir.Path().string() + "' " + command);
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

TEST(ProgramConventions, EveryProgramPrintsTheProjectVersionWithoutADisplay) {
    std::vector<std::pair<std::string, std::string>> programs = {
        {"qelvar-cli", QELVAR_CLI}, {"qelvar-render", QELVAR_RENDERER}};
#ifdef QELVAR_PROGRAM
    programs.emplace_back("qelvar", QELVAR_PROGRAM);
#endif
    for (const auto& [name, path] : programs) {
        TempDir dir;
        const CliRun run = RunHeadless(dir, Quoted(path) + " --version");
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.out, name + " " + QELVAR_PROJECT_VERSION + "\n");
        EXPECT_EQ(run.err, "") << name;
    }
    // The read-me text and the help pages, written by hand, name it as the windows do.
    EXPECT_EQ(ReadFileText(QELVAR_SOURCE_DIR "/res/ReadMe.txt")
                  .rfind("Qelvar " QELVAR_SHORT_VERSION " ", 0),
              0u);
    EXPECT_NE(ReadFileText(QELVAR_SOURCE_DIR "/res/help/index.html")
                  .find("<h1>Qelvar " QELVAR_SHORT_VERSION " Help</h1>"),
              std::string::npos);
    // The manual pages as built for installing name the same version.
    for (const char* page : {"qelvar.1.gz", "qelvar-cli.1.gz"}) {
        TempDir dir;
        const CliRun run =
            RunHeadless(dir, "gzip -dc " + Quoted(std::string(QELVAR_MAN_DIR) + "/" + page));
        ASSERT_EQ(run.status, 0) << page;
        EXPECT_NE(run.out.find("\"Qelvar " QELVAR_PROJECT_VERSION "\""), std::string::npos)
            << page << ": " << run.out.substr(0, run.out.find('\n'));
    }
}

#ifdef QELVAR_PROGRAM
TEST(ProgramConventions, TheViewerAnswersHelpAndRefusesToStartWithoutADisplay) {
    TempDir dir;
    for (const char* help : {"--help", "-h"}) {
        const CliRun run = RunHeadless(dir, Quoted(QELVAR_PROGRAM) + " " + help);
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_NE(run.out.find("usage: qelvar [LIB...]\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << help;
    }
    // A library named like an option comes after "--": the viewer then wants a window.
    for (const std::string& arguments : {std::string(), std::string("-- --help")}) {
        const CliRun run = RunHeadless(dir, Quoted(QELVAR_PROGRAM) + " " + arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err,
                  "qelvar: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not "
                  "set); qelvar-cli works without one\n")
            << arguments;
    }
}
#endif

TEST(ProgramConventions, RenderSaysNothingOnStandardErrorWhenItSucceeds) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const std::string out = dir.File("plot.png");
    const CliRun run = RunHeadless(dir, Quoted(QELVAR_CLI) + " render -o " + Quoted(out) +
                                            " --graph lib=" + lib + ",nuclide=U235,type=Total");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(out));
    // The private runtime folder it needed is gone again.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("qelvar-render-", 0), std::string::npos)
            << entry.path();
}

} // namespace
} // namespace qelvar
