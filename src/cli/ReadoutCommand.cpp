// qelvar-cli readout: what the coordinates readout shows for the pointer at a client pixel of
// the view, one line per field shown. Core only: no picture is painted.

#include "cli/CliCommon.h"
#include "cli/PlotOptions.h"

#include "model/GraphSet.h"
#include "model/ViewState.h"
#include "view/CoordinatesReadout.h"
#include "wims/LibrarySet.h"

#include <cstdio>

namespace qelvar::cli {

namespace {

struct ReadoutArgs {
    bool bAt = false;
    Point at;
    PlotOptions plot;
};

Point ParsePoint(const std::string& text) {
    int x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d,%d%c", &x, &y, &tail) != 2)
        throw UsageError{"--at takes X,Y, a client pixel, for example 600,400"};
    return {x, y};
}

ReadoutArgs ParseArgs(const std::vector<std::string>& args) {
    ReadoutArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        if (TakePlotOption(args, i, parsed.plot))
            continue;
        if (args[i] != "--at")
            throw UsageError{"unknown readout argument \"" + args[i] + "\""};
        if (i + 1 >= args.size())
            throw UsageError{"--at needs a value"};
        parsed.at = ParsePoint(args[++i]);
        parsed.bAt = true;
    }
    if (!parsed.bAt)
        throw UsageError{"readout needs --at X,Y"};
    CheckPlotOptions(parsed.plot);
    return parsed;
}

} // namespace

int RunReadout(const std::vector<std::string>& args) {
    const ReadoutArgs parsed = ParseArgs(args);
    StderrMessages messages;
    LibrarySet libs;
    GraphSet graphs;
    ViewState view;
    int stopStatus = 0;
    const int failed = PrepareView(parsed.plot, libs, graphs, view, messages, stopStatus);
    if (stopStatus != 0)
        return stopStatus;
    // The readout window as it opens, after one mouse move.
    CoordinatesReadout readout;
    readout.Store(ComputeReadout(graphs, view, libs.Count(), parsed.at, parsed.plot.width,
                                 parsed.plot.height));
    readout.Update();
    for (const std::string& line : readout.Lines())
        std::printf("%s\n", line.c_str());
    return failed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
