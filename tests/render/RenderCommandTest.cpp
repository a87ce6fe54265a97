// qelvar-cli render on a real library on disk: the three file kinds, the printed page, the
// headless start, bad arguments, and the golden picture.
//
// Regenerate the golden picture (after a deliberate change of the plot) with
//   QELVAR_UPDATE_GOLDEN=1 build/tests/render/qelvar_render_tests --gtest_filter='Golden*'
// and look at tests/render/golden/loglog-480x320.png before committing it.

#include "support/OutputTargets.h"
#include "support/PlotLibrary.h"
#include "support/RitFixture.h"
#include "support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace qelvar {
namespace {

using test::ReadFileText;
using test::TempDir;

struct CliRun {
    int status;
    std::string errors;
};

CliRun RunCli(const TempDir& dir, const std::string& args, const std::string& env = "") {
    const std::string errFile = dir.File("stderr.txt");
    const std::string command =
        env + " '" + std::string(QELVAR_CLI) + "' render " + args + " 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    return CliRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileText(errFile)};
}

std::string FourGraphs(const std::string& lib) {
    std::string args;
    for (const char* type : {"Total", "Absorption", "Fission", "Eta"})
        args += " --graph lib=" + lib + ",nuclide=U235,type=" + type;
    return args;
}

int CountPages(const std::string& pdf) {
    const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

// Share of pixels whose colours differ by more than a faint antialiasing step.
double DifferentShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1.0;
    long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                    std::abs(p.blue() - q.blue()) >
                96)
                ++different;
        }
    return static_cast<double>(different) / (a.width() * a.height());
}

bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST(RenderCommand, FourGraphsAsPngSvgAndPdf) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const std::string graphs = FourGraphs(lib);

    ASSERT_EQ(RunCli(dir, "-o " + dir.File("plot.png") + " --legend" + graphs).status, 0);
    QImage png(QString::fromStdString(dir.File("plot.png")));
    ASSERT_EQ(png.size(), QSize(1200, 800));
    EXPECT_EQ(png.pixelColor(3, 3), QColor(224, 224, 224));
    EXPECT_TRUE(HasColour(png, QColor(0, 0, 255)));   // slot 0, Total
    EXPECT_TRUE(HasColour(png, QColor(128, 128, 0))); // slot 3, Eta
    // The energy axis runs along y = 750 from x = 80 to the right end of the plot.
    EXPECT_EQ(png.pixelColor(600, 750), QColor(0, 0, 0));

    ASSERT_EQ(RunCli(dir, "-o " + dir.File("plot.svg") + " --legend" + graphs).status, 0);
    QSvgRenderer svg(QString::fromStdString(dir.File("plot.svg")));
    ASSERT_TRUE(svg.isValid());
    QImage fromSvg(1200, 800, QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    QPainter painter(&fromSvg);
    svg.render(&painter);
    painter.end();
    EXPECT_LT(DifferentShare(png.convertToFormat(QImage::Format_RGB32), fromSvg), 0.02);

    ASSERT_EQ(RunCli(dir, "-o " + dir.File("plot.pdf") + " --legend" + graphs).status, 0);
    const std::string pdf = ReadFileText(dir.File("plot.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(CountPages(pdf), 1);
    // 1200 x 800 pixels at 96 dpi.
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/MediaBox \[0 0 900(\.0+)? 600(\.0+)?\])")));
}

// Every picture and page through the one writer, on every kind of target: a whole file or the
// earlier one, the system's reason and exit 1, nodes written in place, no temporary file.
TEST(RenderCommand, EveryKindOfTargetForEveryPicture) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const struct {
        const char* name;
        const char* options;
        bool (*isWhole)(const std::string&);
    } pictures[] = {
        {"plot.png", "",
         [](const std::string& b) {
             return b.rfind("\x89PNG", 0) == 0 && b.find("IEND") == b.size() - 8;
         }},
        {"plot.svg", "",
         [](const std::string& b) {
             return b.rfind("<?xml", 0) == 0 && b.find("</svg>") != std::string::npos;
         }},
        {"plot.pdf", "",
         [](const std::string& b) {
             return b.rfind("%PDF-", 0) == 0 && b.find("%%EOF") != std::string::npos;
         }},
        {"page.pdf", " --print",
         [](const std::string& b) {
             return b.rfind("%PDF-", 0) == 0 && b.find("%%EOF") != std::string::npos;
         }},
    };
    for (const auto& picture : pictures) {
        for (test::TargetKind kind : test::AllTargetKinds()) {
            SCOPED_TRACE(std::string(picture.name) + picture.options + ", " +
                         test::TargetKindName(kind));
            test::OutputTarget target(dir, kind, picture.name);
            if (!target.Skip().empty())
                continue;
            target.BeginWrite();
            const CliRun run = RunCli(dir, std::string(picture.options) + " -o '" + target.Path() +
                                               "' --legend" + FourGraphs(lib));
            target.EndWrite();
            if (target.ShouldSucceed()) {
                EXPECT_EQ(run.status, 0) << run.errors;
            } else {
                EXPECT_EQ(run.status, 1) << run.errors;
                EXPECT_NE(run.errors.find(target.Path() + ": "), std::string::npos) << run.errors;
                EXPECT_NE(run.errors.find(target.Reason()), std::string::npos) << run.errors;
            }
            for (const std::string& fault : target.Verify(picture.isWhole))
                ADD_FAILURE() << fault;
        }
    }
}

TEST(RenderCommand, PrintedPageThroughThePrintPath) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const CliRun run = RunCli(dir, "--print -o " + dir.File("page.pdf") + FourGraphs(lib));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string pdf = ReadFileText(dir.File("page.pdf"));
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(CountPages(pdf), 1);
    EXPECT_TRUE(std::regex_search(pdf, std::regex(R"(/MediaBox \[0 0 595(\.0+)? 842(\.0+)?\])")))
        << "not an A4 page";

    ASSERT_EQ(RunCli(dir, "--print -o " + dir.File("page.png") + FourGraphs(lib)).status, 0);
    QImage page(QString::fromStdString(dir.File("page.png")));
    ASSERT_EQ(page.size(), QSize(2480, 3508)); // A4 at 300 dpi, the page's own resolution
    EXPECT_EQ(page.dotsPerMeterX(), 11811);
    // Background from 0.5 to 7 inches across and 0.5 to 8 down; white outside it.
    EXPECT_EQ(page.pixelColor(160, 160), QColor(224, 224, 224));
    EXPECT_EQ(page.pixelColor(120, 120), QColor(255, 255, 255));
    EXPECT_EQ(page.pixelColor(2120, 1200), QColor(255, 255, 255));
    // The energy axis lies 8 inches down (page height 11 whole inches − 3), from 1.5 inches.
    EXPECT_EQ(page.pixelColor(1200, 2400), QColor(0, 0, 0));

    // Letter, and landscape pages; other values refused.
    struct Paper {
        const char* args;
        QSize size;
    };
    const Paper papers[] = {{" --paper letter", QSize(2550, 3300)},
                            {" --orientation landscape", QSize(3508, 2480)},
                            {" --paper letter --orientation landscape", QSize(3300, 2550)}};
    for (const Paper& paper : papers) {
        ASSERT_EQ(
            RunCli(dir, "--print -o " + dir.File("page.png") + paper.args + FourGraphs(lib)).status,
            0)
            << paper.args;
        EXPECT_EQ(QImage(QString::fromStdString(dir.File("page.png"))).size(), paper.size)
            << paper.args;
    }
    for (const char* bad : {" --print --paper a5", " --print --orientation sideways", " --paper a4",
                            " --print --paper"}) {
        const CliRun refused =
            RunCli(dir, std::string(bad) + " -o " + dir.File("bad.pdf") + FourGraphs(lib));
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_FALSE(std::filesystem::exists(dir.File("bad.pdf"))) << bad;
    }
}

TEST(RenderCommand, NeedsNoDisplay) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const CliRun run = RunCli(dir, "-o " + dir.File("plot.png") + FourGraphs(lib),
                              "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(QImage(QString::fromStdString(dir.File("plot.png"))).isNull());
}

TEST(RenderCommand, RangesAndBadArguments) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const std::string graph = " --graph lib=" + lib + ",nuclide=U235,type=Total";
    const std::string out = " -o " + dir.File("plot.png");
    for (const char* range : {"all", "fast", "resonance", "thermal", "resonance+fast",
                              "thermal+resonance", "2:80:eV", "0.5:2:MeV", "1:10:keV"})
        EXPECT_EQ(RunCli(dir, out + " --range " + range + graph).status, 0) << range;
    EXPECT_EQ(RunCli(dir, out + " --linear --symbols --size 640x480" + graph).status, 0);
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("plot.png"))).size(), QSize(640, 480));

    const CliRun inverted = RunCli(dir, out + " --range 80:2:eV" + graph);
    EXPECT_EQ(inverted.status, 2);
    EXPECT_NE(inverted.errors.find("Check Energy Maximum and Minimum"), std::string::npos);
    EXPECT_EQ(RunCli(dir, out + " --range 1:2:GeV" + graph).status, 2);
    EXPECT_EQ(RunCli(dir, out + " --size 0x10" + graph).status, 2);
    EXPECT_EQ(RunCli(dir, " -o " + dir.File("plot.bmp") + graph).status, 2);
    EXPECT_EQ(RunCli(dir, " --print -o " + dir.File("plot.svg") + graph).status, 2);
    EXPECT_EQ(RunCli(dir, out).status, 2);
    // A graph that cannot be loaded is reported; the picture shows the others.
    const CliRun missing =
        RunCli(dir, out + graph + " --graph lib=" + lib + ",nuclide=Pu239,type=Total");
    EXPECT_EQ(missing.status, 1);
}

// --mode with the table plot's --vs and --group, on a library with resonance tables.
TEST(RenderCommand, PlotModesAndTheTablePlot) {
    TempDir dir;
    const std::string lib = test::WriteRitLibrary(dir, test::MakeRitLibrary());
    const std::string zirconium = " --graph lib=" + lib + ",nin=4091,type=Absorption,abs=50@600";
    const std::string out = " -o " + dir.File("rit.png");
    auto picture = [&] { return QImage(QString::fromStdString(dir.File("rit.png"))); };
    ASSERT_EQ(RunCli(dir, out + " --mode rit" + zirconium).status, 0);
    const QImage vsSigma = picture();
    EXPECT_TRUE(HasColour(vsSigma, QColor(0, 0, 255))); // slot 0's points and curve
    // Group 4 is the last resonance group (2 fast, 3 resonance).
    for (const char* args : {" --mode rit --vs temp", " --mode rit --group 4"}) {
        ASSERT_EQ(RunCli(dir, out + args + zirconium).status, 0) << args;
        EXPECT_GT(DifferentShare(picture(), vsSigma), 0.0) << args;
    }
    ASSERT_EQ(RunCli(dir, out + " --mode rit --vs sigma --group 2" + zirconium).status, 0);
    EXPECT_EQ(picture(), vsSigma);

    ASSERT_EQ(RunCli(dir, out + " --mode linear" + zirconium).status, 0);
    const QImage linear = picture();
    ASSERT_EQ(RunCli(dir, out + " --linear" + zirconium).status, 0);
    EXPECT_EQ(picture(), linear);
    ASSERT_EQ(RunCli(dir, out + " --mode loglog" + zirconium).status, 0);
    EXPECT_NE(picture(), vsSigma);

    struct Bad {
        const char* args;
        int status;
        const char* error;
    };
    const Bad bad[] = {
        {" --mode rit --group 1", 2, "--group takes a resonance group of the library: 2 to 4"},
        {" --mode rit --group 5", 2, "--group takes a resonance group of the library: 2 to 4"},
        {" --mode rit --group 3x", 2, "--group takes a resonance group"},
        {" --mode rit --vs energy", 2, "--vs takes sigma or temp"},
        {" --vs temp", 2, "--vs and --group belong to --mode rit"},
        {" --mode ratio3", 2, "--mode takes loglog|linear|ratio|rit"},
    };
    for (const Bad& b : bad) {
        const CliRun run = RunCli(dir, out + b.args + zirconium);
        EXPECT_EQ(run.status, b.status) << b.args;
        EXPECT_NE(run.errors.find(b.error), std::string::npos) << b.args << ": " << run.errors;
    }
    // The check's refusal is the program's message, and nothing is written.
    std::filesystem::remove(dir.File("rit.png"));
    const CliRun total =
        RunCli(dir, out + " --mode rit --graph lib=" + lib + ",nin=4091,type=Total,abs=50@600");
    EXPECT_EQ(total.status, 1);
    EXPECT_NE(total.errors.find("shows Absorption, Fission and NuFission graphs only"),
              std::string::npos)
        << total.errors;
    EXPECT_FALSE(std::filesystem::exists(dir.File("rit.png")));
}

TEST(RenderCommand, PlotModesAndTheReference) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "FIX");
    const std::string graphs = " --graph lib=" + lib + ",nuclide=U235,type=Absorption" +
                               " --graph lib=" + lib + ",nuclide=H1,type=Absorption";
    auto image = [&](const std::string& name, const std::string& args) {
        const std::string path = dir.File(name);
        EXPECT_EQ(RunCli(dir, "-o " + path + " --size 480x320" + args + graphs).status, 0) << args;
        return QImage(QString::fromStdString(path));
    };
    const QImage loglog = image("loglog.png", "");
    EXPECT_EQ(image("default.png", " --mode loglog"), loglog);
    const QImage linear = image("linear.png", " --mode linear");
    EXPECT_EQ(image("synonym.png", " --linear"), linear);
    EXPECT_GT(DifferentShare(linear, loglog), 0.001);
    const QImage ratio = image("ratio.png", " --mode ratio");
    EXPECT_GT(DifferentShare(ratio, loglog), 0.001);
    EXPECT_GT(DifferentShare(ratio, linear), 0.001);
    const QImage against = image("against.png", " --mode ratio --reference 1");
    EXPECT_GT(DifferentShare(against, ratio), 0.0001);

    EXPECT_EQ(
        RunCli(dir, "-o " + dir.File("x.png") + " --mode ratio --reference 2" + graphs).status, 2);
    EXPECT_EQ(RunCli(dir, "-o " + dir.File("x.png") + " --mode sideways" + graphs).status, 2);
}

TEST(Golden, LogLogPngIsStable) {
    TempDir dir;
    const std::string lib = test::WritePlotLibrary(dir.Path().string(), "GOLD");
    const std::string args =
        "-o " + dir.File("golden.png") + " --size 480x320 --legend --symbols --graph lib=" + lib +
        ",nuclide=U235,type=Total --graph lib=" + lib +
        ",nuclide=U235,type=Eta --graph lib=" + lib + ",nuclide=H1,type=Absorption";
    ASSERT_EQ(RunCli(dir, args).status, 0);
    const QImage rendered = QImage(QString::fromStdString(dir.File("golden.png")))
                                .convertToFormat(QImage::Format_RGB32);
    const QString golden = QELVAR_GOLDEN_DIR "/loglog-480x320.png";
    if (qEnvironmentVariableIsSet("QELVAR_UPDATE_GOLDEN")) {
        ASSERT_TRUE(rendered.save(golden, "PNG"));
        GTEST_SKIP() << "golden picture written to " << golden.toStdString();
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << golden.toStdString();
    // Lines and fills must match exactly; text may differ by a glyph's antialiasing between
    // font rasteriser versions.
    EXPECT_LT(DifferentShare(rendered, expected), 0.002);
}

} // namespace
} // namespace qelvar
