// qelvar-cli readout: what the coordinates readout shows for the pointer at a client pixel of
// the view, one line per field shown. Core only: no picture is painted.

#include "cli/CliCommon.h"
#include "cli/PlotOptions.h"

#include "core/view/CoordinatesReadout.h"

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
    PreparedView prepared;
    PrepareView(parsed.plot, prepared);
    if (prepared.nStopStatus != 0)
        return prepared.nStopStatus;
    // The readout window as it shows after one mouse move.
    CoordinatesReadout readout;
    readout.Store(ComputeReadout(prepared.graphs, prepared.view, prepared.libs.Count(), parsed.at,
                                 parsed.plot.width, parsed.plot.height));
    readout.Update();
    std::string text;
    for (const std::string& line : readout.Lines())
        text += line + "\n";
    if (!PrintToStdout(text, "the readout"))
        return 1;
    return prepared.nFailed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
