// qelvar-cli render: what the program's view shows for some graphs, as a PNG, SVG or PDF file,
// or the printed page as a PDF through the print path. Runs headless: without a platform
// named in the environment it paints on the offscreen one.

#include "cli/CliCommon.h"
#include "cli/PlotOptions.h"

#include "render/PlotRender.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qelvar::cli {

namespace {

struct RenderArgs {
    std::string outPath;
    bool bPrint = false;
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
    CheckPlotOptions(parsed.plot);
    return parsed;
}

bool WritePrintedPage(const std::string& path, const PlotScene& scene, std::string& error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setCreator("Qelvar");
    QPainter painter;
    if (!painter.begin(&printer)) {
        error = "cannot print to the PDF file";
        return false;
    }
    PaintPage(painter, printer, scene);
    painter.end();
    return true;
}

// The printed page as a picture: an A4 page at 150 dpi, painted as the printer would.
bool WritePageImage(const std::string& path, const PlotScene& scene, std::string& error) {
    QImage image(1240, 1754, QImage::Format_RGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, image, scene);
    painter.end();
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "cannot write the PNG file";
        return false;
    }
    return true;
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
        written = WritePageImage(parsed.outPath, scene, error);
    else if (parsed.bPrint)
        written = WritePrintedPage(parsed.outPath, scene, error);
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
