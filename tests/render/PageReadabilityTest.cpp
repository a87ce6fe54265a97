// Every plot mode as a reader meets it: the printed page of qelvar-cli render --print on A4 and
// Letter, portrait and landscape, and the picture of render -o at window sizes from the main
// window's smallest to a 4K screen. The PDF's words (pdftotext -bbox) must not overlap, must lie
// on the page and must each be a word the plot drew (labels that touch read as one word); a
// picture's outermost pixels must all be background, so no text is cut by its edge.

#include "support/TempDir.h"
#include "support/qt/PdfWords.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qelvar {
namespace {

using test::PdfPage;
using test::ReadFileText;
using test::TempDir;

int RunRender(const TempDir& dir, const std::string& args) {
    const std::string command =
        "'" + std::string(QELVAR_CLI) + "' render " + args + " 2>'" + dir.File("stderr.txt") + "'";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct Mode {
    const char* szName;
    std::string args;
};

std::vector<Mode> Modes() {
    const std::string lib = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    const auto graph = [&](const std::string& spec) { return " --graph lib=" + lib + "," + spec; };
    const std::string u238 = graph("nuclide=U-238,type=Absorption,temp=293") +
                             graph("nuclide=U-238,type=Absorption,temp=600") +
                             graph("nuclide=U-238,type=Absorption,temp=1200");
    const std::string tables = graph("nuclide=U-238,type=Absorption,abs=50@293") +
                               graph("nuclide=U-238,type=Absorption,abs=50@1200");
    return {
        {"log-log with Eta and Nubar", " --legend --symbols" + graph("nuclide=U-235,type=Total") +
                                           graph("nuclide=U-235,type=Eta") +
                                           graph("nuclide=U-235,type=Nubar")},
        {"linear", " --mode linear --legend" + graph("nuclide=U-235,type=Fission") +
                       graph("nuclide=U-238,type=Fission")},
        {"ratio", " --mode ratio --legend --symbols" + u238},
        {"table against dilution", " --mode rit --vs sigma --legend" + tables},
        {"table against temperature", " --mode rit --vs temp --legend" + tables},
    };
}

// The words of every text the plot draws in this mode, from its SVG at a size where no label
// is thinned out.
std::vector<std::string> DrawnTexts(const TempDir& dir, const Mode& mode) {
    const std::string svg = dir.File("texts.svg");
    EXPECT_EQ(RunRender(dir, "-o " + svg + " --size 3840x2160" + mode.args), 0) << mode.szName;
    const std::string text = ReadFileText(svg);
    static const QRegularExpression element(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    std::vector<std::string> texts;
    for (auto it = element.globalMatch(QString::fromStdString(text)); it.hasNext();)
        texts.push_back(it.next()
                            .captured(1)
                            .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                            .toStdString());
    EXPECT_GT(texts.size(), 10u) << mode.szName;
    return texts;
}

std::string Faults(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults)
        all += "\n  " + fault;
    return all;
}

const test::PdfWord* Word(const PdfPage& page, const std::string& text) {
    for (const test::PdfWord& word : page.words)
        if (word.text == text)
            return &word;
    return nullptr;
}

TEST(PageReadability, EveryModeOnEveryPaperAndOrientation) {
    struct Paper {
        const char* szPaper;
        const char* szOrientation;
        double width, height; // points
    };
    const Paper papers[] = {{"a4", "portrait", 595.28, 841.89},
                            {"a4", "landscape", 841.89, 595.28},
                            {"letter", "portrait", 612, 792},
                            {"letter", "landscape", 792, 612}};
    TempDir dir;
    for (const Mode& mode : Modes()) {
        const std::vector<std::string> drawn = DrawnTexts(dir, mode);
        for (const Paper& paper : papers) {
            const std::string where =
                std::string(mode.szName) + " on " + paper.szPaper + " " + paper.szOrientation;
            const std::string pdf = dir.File("page.pdf");
            ASSERT_EQ(RunRender(dir, "--print -o " + pdf + " --paper " + paper.szPaper +
                                         " --orientation " + paper.szOrientation + mode.args),
                      0)
                << where;
            const PdfPage page = test::ReadPdfPage(pdf);
            EXPECT_NEAR(page.width, paper.width, 1) << where;
            EXPECT_NEAR(page.height, paper.height, 1) << where;
            EXPECT_GT(page.words.size(), 10u) << where;
            EXPECT_EQ(Faults(test::PageFaults(page, drawn)), "") << where;
        }
    }
}

// The log-log plot's decade labels mark its corners: the energy labels start at the left and
// right ends of the axis, the cross-section labels' tops stand at the bottom and top decades.
TEST(PageReadability, ThePrintedPlotKeepsFiveBySixInches) {
    TempDir dir;
    const std::string lib = std::string(QELVAR_DEMO_DIR) + "/demo.lib";
    for (const char* orientation : {"portrait", "landscape"}) {
        const std::string pdf = dir.File("page.pdf");
        ASSERT_EQ(RunRender(dir, "--print -o " + pdf + " --orientation " + orientation +
                                     " --graph lib=" + lib + ",nuclide=U-235,type=Total"),
                  0);
        const PdfPage page = test::ReadPdfPage(pdf);
        const test::PdfWord* left = Word(page, "E-5");
        const test::PdfWord* right = Word(page, "E+7");
        ASSERT_TRUE(left && right) << orientation;
        EXPECT_NEAR(left->xMin, 1.5 * 72, 1) << orientation;
        EXPECT_NEAR(right->xMin - left->xMin, 5 * 72, 1) << orientation;
        double top = 1e9;
        double bottom = -1e9;
        for (const test::PdfWord& word : page.words)
            if (word.xMax < left->xMin && word.text.rfind("E", 0) == 0) {
                top = std::min(top, word.yMin);
                bottom = std::max(bottom, word.yMin);
            }
        EXPECT_NEAR(bottom - top, 6 * 72, 2) << orientation;
        EXPECT_GT(top, 0) << orientation;
        EXPECT_LT(bottom + 72, page.height) << orientation;
    }
}

TEST(PageReadability, EveryModeAtEveryWindowSize) {
    TempDir dir;
    for (const Mode& mode : Modes()) {
        const std::vector<std::string> drawn = DrawnTexts(dir, mode);
        for (const char* size : {"800x400", "800x600", "1200x800", "1920x1080", "3840x2160"}) {
            const std::string where = std::string(mode.szName) + " at " + size;
            const std::string pdf = dir.File("plot.pdf");
            const std::string png = dir.File("plot.png");
            ASSERT_EQ(RunRender(dir, "-o " + pdf + " --size " + size + mode.args), 0) << where;
            EXPECT_EQ(Faults(test::PageFaults(test::ReadPdfPage(pdf), drawn)), "") << where;

            ASSERT_EQ(RunRender(dir, "-o " + png + " --size " + size + mode.args), 0) << where;
            const QImage image(QString::fromStdString(png));
            ASSERT_FALSE(image.isNull()) << where;
            const QRgb background = image.pixel(0, 0);
            int touching = 0;
            for (int x = 0; x < image.width(); ++x)
                touching += (image.pixel(x, 0) != background) +
                            (image.pixel(x, image.height() - 1) != background);
            for (int y = 0; y < image.height(); ++y)
                touching += (image.pixel(0, y) != background) +
                            (image.pixel(image.width() - 1, y) != background);
            EXPECT_EQ(touching, 0) << where << ": pixels at the edge that are not background";
        }
    }
}

} // namespace
} // namespace qelvar
