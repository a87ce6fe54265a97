// qelvar-cli render: what the program's view shows for some graphs, as a PNG, SVG or PDF file,
// or the printed page (A4 or Letter, portrait or landscape) as a PDF through the print path or
// as a picture of it. Runs headless: without a platform named in the environment it paints on
// the offscreen one.

#include "cli/CliCommon.h"
#include "cli/PlotOptions.h"

#include "render/PictureFile.h"
#include "render/PlotRender.h"
#include "render/PrintedPage.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qelvar::cli {

namespace {

struct RenderArgs {
    std::string outPath;
    bool bPrint = false;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    bool bPageOption = false; // --paper or --orientation given
    PlotOptions plot;
};

std::string Extension(const std::string& path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

RenderArgs ParseArgs(const std::vector<std::string>& args) {
    RenderArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (TakePlotOption(args, i, parsed.plot))
            continue;
        if (arg == "-o") {
            if (i + 1 >= args.size())
                throw UsageError{arg + " needs a value"};
            parsed.outPath = args[++i];
        } else if (arg == "--print") {
            parsed.bPrint = true;
        } else if (arg == "--paper" || arg == "--orientation") {
            if (i + 1 >= args.size())
                throw UsageError{arg + " needs a value"};
            const std::string& value = args[++i];
            parsed.bPageOption = true;
            if (arg == "--paper" && (value == "a4" || value == "letter"))
                parsed.paper = value == "a4" ? QPageSize::A4 : QPageSize::Letter;
            else if (arg == "--orientation" && (value == "portrait" || value == "landscape"))
                parsed.orientation =
                    value == "portrait" ? QPageLayout::Portrait : QPageLayout::Landscape;
            else
                throw UsageError{arg + " takes " +
                                 (arg == "--paper" ? "a4 or letter" : "portrait or landscape") +
                                 ", not \"" + value + "\""};
        } else {
            throw UsageError{"unknown render argument \"" + arg + "\""};
        }
    }
    if (parsed.outPath.empty())
        throw UsageError{"render needs -o OUT (.png, .svg or .pdf)"};
    const std::string ext = Extension(parsed.outPath);
    if (ext != "png" && ext != "svg" && ext != "pdf")
        throw UsageError{"render writes .png, .svg or .pdf files"};
    if (parsed.bPrint && ext == "svg")
        throw UsageError{"--print writes the printed page as a .pdf or .png file"};
    if (parsed.bPageOption && !parsed.bPrint)
        throw UsageError{"--paper and --orientation choose the page of --print"};
    CheckPlotOptions(parsed.plot);
    return parsed;
}

QPageLayout PageOf(const RenderArgs& args) {
    return QPageLayout(QPageSize(args.paper), args.orientation, QMarginsF());
}

// The printed page as a PDF: the printer set up as the print path sets it, its page painted
// through the one picture writer.
bool WritePrintedPage(const std::string& path, const RenderArgs& args, const PlotScene& scene,
                      std::string& error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(PageOf(args));
    printer.setFullPage(true);
    PdfMeta meta;
    meta.layout = printer.pageLayout();
    meta.dpi = printer.resolution();
    return WritePdfFile(
        path, meta, [&](QPainter& painter, QPaintDevice& page) { PaintPage(painter, page, scene); },
        error);
}

// The printed page as a picture, painted as the printer would at the page's own resolution.
bool WritePageImage(const std::string& path, const RenderArgs& args, const PlotScene& scene,
                    std::string& error) {
    // From the paper's size in millimetres: its size in whole points loses a pixel of A4.
    const QSizeF mm = QPageSize(args.paper).size(QPageSize::Millimeter);
    QSize page(static_cast<int>(std::lround(mm.width() / 25.4 * kPageDpi)),
               static_cast<int>(std::lround(mm.height() / 25.4 * kPageDpi)));
    if (args.orientation == QPageLayout::Landscape)
        page.transpose();
    QImage image(page, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(kPageDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, image, scene);
    painter.end();
    return WriteImageFile(path, image, "PNG", {}, -1, error);
}

// A folder of this user only (mode 0700, as the toolkit wants it) named in XDG_RUNTIME_DIR
// while none is set; removed with whatever was put in it.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "qelvar-render-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data()))
            return;
        m_folder = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_folder));
    }
    ~PrivateRuntimeFolder() {
        if (m_folder.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

private:
    std::string m_folder;
};

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const RenderArgs parsed = ParseArgs(args);

    // A command line tool never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // From cron or ssh there is often no runtime folder, and the toolkit would say so on
    // standard error at every run: a private one lives as long as the command.
    const PrivateRuntimeFolder runtime;
    static int argc = 1;
    static char name[] = "qelvar-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    PreparedView prepared;
    PrepareView(parsed.plot, prepared);
    if (prepared.nStopStatus != 0)
        return prepared.nStopStatus;

    PlotScene scene;
    scene.pSet = &prepared.graphs;
    scene.pView = &prepared.view;
    scene.nLibraries = prepared.libs.Count();
    scene.pMessages = &prepared.messages;
    std::string error;
    const std::string ext = Extension(parsed.outPath);
    bool written = false;
    if (parsed.bPrint && ext == "png")
        written = WritePageImage(parsed.outPath, parsed, scene, error);
    else if (parsed.bPrint)
        written = WritePrintedPage(parsed.outPath, parsed, scene, error);
    else if (ext == "png")
        written =
            WriteScreenPng(parsed.outPath, scene, parsed.plot.width, parsed.plot.height, error);
    else if (ext == "svg")
        written =
            WriteScreenSvg(parsed.outPath, scene, parsed.plot.width, parsed.plot.height, error);
    else
        written =
            WriteScreenPdf(parsed.outPath, scene, parsed.plot.width, parsed.plot.height, error);
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", parsed.outPath.c_str(), error.c_str());
        return 1;
    }
    return prepared.nFailed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
