// qelvar-cli links no Qt and reaches the renderer beside itself: by the program's own folder,
// never through PATH or the current folder.

#include "support/CliProcess.h"
#include "support/PlotLibrary.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qelvar {
namespace {

using test::CliRun;
using test::RunShell;
using test::TempDir;

std::string CliFolder() {
    return std::filesystem::path(QELVAR_CLI).parent_path().string();
}

TEST(RenderLauncher, CommandLineToolLoadsNoQtLibrary) {
    TempDir dir;
    const CliRun ldd = RunShell(dir, "ldd '" + std::string(QELVAR_CLI) + "'");
    ASSERT_EQ(ldd.status, 0) << ldd.err;
    EXPECT_NE(ldd.out.find("libc.so"), std::string::npos) << ldd.out;
    EXPECT_EQ(ldd.out.find("libQt"), std::string::npos) << ldd.out;
}

TEST(RenderLauncher, FindsTheRendererBesideItselfWithoutPath) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const std::string out = dir.File("plot.png");
    // Started from elsewhere with an empty PATH.
    const CliRun run =
        RunShell(dir, "cd / && env PATH= '" + std::string(QELVAR_CLI) + "' render -o '" + out +
                          "' --graph lib=" + lib + ",nuclide=U235,type=Total");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(QImage(QString::fromStdString(out)).size(), QSize(1200, 800));
}

TEST(RenderLauncher, RendererMissingBesideACopyIsReported) {
    TempDir dir;
    const std::filesystem::path copy = dir.Path() / "qelvar-cli";
    std::filesystem::copy_file(QELVAR_CLI, copy);
    // The real renderer is on PATH and in the current folder; neither may be used.
    const CliRun run = RunShell(dir, "cd '" + CliFolder() + "' && env PATH='" + CliFolder() +
                                         "' '" + copy.string() + "' render -o x.png");
    EXPECT_EQ(run.status, 1);
    // Where the helper lies as installed, seen from the copy's folder.
    const std::filesystem::path expected =
        (dir.Path() / std::filesystem::path(QELVAR_RENDERER).lexically_relative(CliFolder()))
            .lexically_normal();
    EXPECT_EQ(run.err,
              "qelvar-cli: cannot start " + expected.string() + ": No such file or directory\n");
}

} // namespace
} // namespace qelvar
