// qelvar-cli render: what the program's view shows for some graphs, as a PNG, SVG or PDF file,
// or the printed page as a PDF through the print path. Runs headless: without a platform
// named in the environment it paints on the offscreen one.

#include "cli/CliCommon.h"

#include "model/GraphSet.h"
#include "model/ViewState.h"
#include "render/PlotRender.h"
#include "util/Messages.h"
#include "view/EnergyRangeChoice.h"
#include "view/ViewCommands.h"
#include "wims/LibrarySet.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace qelvar::cli {

namespace {

struct RenderArgs {
    std::string outPath;
    int width = 1200;
    int height = 800;
    bool bLinear = false;
    bool bLegend = false;
    bool bSymbols = false;
    bool bPrint = false;
    std::string range = "all";
    std::vector<GraphSpec> specs;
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

void ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 20000 ||
        h > 20000)
        throw UsageError{"--size takes WxH, for example 1200x800"};
    width = w;
    height = h;
}

float ParseEnergy(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0')
        throw UsageError{"--range: \"" + text + "\" is not a number"};
    return value;
}

// The range as the Energy Range dialog would hand it back on OK.
EnergyRangeChoice ParseRange(const std::string& text) {
    EnergyRangeChoice choice;
    static const std::map<std::string, int> kNamed = {
        {"all", kAllGroupsRange},
        {"fast", kFastRange},
        {"resonance", kResonanceRange},
        {"thermal", kThermalRange},
        {"resonance+fast", kResonanceFastRange},
        {"thermal+resonance", kThermalResonanceRange},
    };
    if (auto named = kNamed.find(text); named != kNamed.end()) {
        choice.ClickRange(named->second);
        return choice;
    }
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        throw UsageError{"--range takes all, fast, resonance, thermal, resonance+fast, "
                         "thermal+resonance or MIN:MAX:UNIT (eV, keV, MeV)"};
    choice.ClickRange(kUserDefinedRange);
    choice.m_fMinEnergy = ParseEnergy(text.substr(0, first));
    choice.m_fMaxEnergy = ParseEnergy(text.substr(first + 1, second - first - 1));
    const std::string unit = text.substr(second + 1);
    if (unit == "eV")
        choice.ClickUnit(EnergyUnit::kEV);
    else if (unit == "keV")
        choice.ClickUnit(EnergyUnit::kKeV);
    else if (unit == "MeV")
        choice.ClickUnit(EnergyUnit::kMeV);
    else
        throw UsageError{"--range unit must be eV, keV or MeV"};
    return choice;
}

RenderArgs ParseArgs(const std::vector<std::string>& args) {
    RenderArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue =
            arg == "-o" || arg == "--size" || arg == "--range" || arg == "--graph";
        if (takesValue && i + 1 >= args.size())
            throw UsageError{arg + " needs a value"};
        if (arg == "-o")
            parsed.outPath = args[++i];
        else if (arg == "--size")
            ParseSize(args[++i], parsed.width, parsed.height);
        else if (arg == "--range")
            parsed.range = args[++i];
        else if (arg == "--graph")
            parsed.specs.push_back(ParseGraphSpec(args[++i]));
        else if (arg == "--linear")
            parsed.bLinear = true;
        else if (arg == "--legend")
            parsed.bLegend = true;
        else if (arg == "--symbols")
            parsed.bSymbols = true;
        else if (arg == "--print")
            parsed.bPrint = true;
        else
            throw UsageError{"unknown render argument \"" + arg + "\""};
    }
    if (parsed.outPath.empty())
        throw UsageError{"render needs -o OUT (.png, .svg or .pdf)"};
    const std::string ext = Extension(parsed.outPath);
    if (ext != "png" && ext != "svg" && ext != "pdf")
        throw UsageError{"render writes .png, .svg or .pdf files"};
    if (parsed.bPrint && ext == "svg")
        throw UsageError{"--print writes the printed page as a .pdf or .png file"};
    if (parsed.specs.empty())
        throw UsageError{"render needs at least one --graph SPEC"};
    if (parsed.specs.size() > static_cast<size_t>(kMaxGraphs))
        throw UsageError{"at most 8 graphs can be shown at once"};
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

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const RenderArgs parsed = ParseArgs(args);
    const EnergyRangeChoice range = ParseRange(parsed.range);

    // A command line tool never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "qelvar-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    StderrMessages messages;
    LibrarySet libs;
    GraphSet graphs;
    ViewState view;
    const int failed = LoadGraphs(parsed.specs, libs, graphs, view.m_nGraphs, messages);
    if (!OnEnergyRangeDialogClosed(true, range, view, messages))
        return 2;
    view.m_nSymbolStep = graphs.m_nSymbolStep;
    view.m_bLinear = parsed.bLinear;
    view.m_bLegend = parsed.bLegend;
    if (parsed.bSymbols)
        for (GraphRecord& graph : graphs.m_graphs)
            graph.bSymbols = true;

    PlotScene scene;
    scene.pSet = &graphs;
    scene.pView = &view;
    scene.nLibraries = libs.Count();
    std::string error;
    const std::string ext = Extension(parsed.outPath);
    bool written = false;
    if (parsed.bPrint && ext == "png")
        written = WritePageImage(parsed.outPath, scene, error);
    else if (parsed.bPrint)
        written = WritePrintedPage(parsed.outPath, scene, error);
    else if (ext == "png")
        written = WriteScreenPng(parsed.outPath, scene, parsed.width, parsed.height, error);
    else if (ext == "svg")
        written = WriteScreenSvg(parsed.outPath, scene, parsed.width, parsed.height, error);
    else
        written = WriteScreenPdf(parsed.outPath, scene, parsed.width, parsed.height, error);
    if (!written) {
        std::fprintf(stderr, "%s: %s\n", parsed.outPath.c_str(), error.c_str());
        return 1;
    }
    return failed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
