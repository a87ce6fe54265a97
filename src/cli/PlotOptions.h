#pragma once
// The view options that qelvar-cli render and readout share: the client size, the plot mode,
// the ratio plot's reference, the energy range, legend and symbols, and the graphs. Core only,
// so that the readout works in a qelvar-cli built without the renderer.

#include "cli/CliCommon.h"

#include <string>
#include <vector>

namespace qelvar {
struct ViewState;
}

namespace qelvar::cli {

struct PlotOptions {
    int width = 1200;
    int height = 800;
    std::string mode = "loglog";
    int reference = -1; // -1: not given (graph 1 is the reference)
    std::string range = "all";
    bool bLegend = false;
    bool bSymbols = false;
    std::vector<GraphSpec> specs;
};

// Takes args[i] (and its value, moving i on) when it is one of the shared options: --size,
// --mode, --linear, --reference, --range, --legend, --symbols, --graph. False for any other
// argument; throws UsageError for a bad value.
bool TakePlotOption(const std::vector<std::string>& args, size_t& i, PlotOptions& options);

// The checks once all arguments are read: one to eight graphs, a reference that names one of
// them and only in the ratio plot.
void CheckPlotOptions(const PlotOptions& options);

// Loads the graphs and sets the view up as the program shows them in the chosen mode, the
// ratio plot entered through the Ratio command with the reference chosen in its dialog.
// Returns the number of graphs that could not be loaded. `stopStatus` is 0 when the view can be
// shown, else the exit status: 2 for an energy range refused, 1 for graphs whose group counts
// the ratio plot cannot compare (both told through `messages`).
int PrepareView(const PlotOptions& options, LibrarySet& libs, GraphSet& graphs, ViewState& view,
                Messages& messages, int& stopStatus);

// "WxH" into width and height (1 to 20000 each).
void ParseSize(const std::string& text, int& width, int& height);

} // namespace qelvar::cli
