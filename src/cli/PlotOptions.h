#pragma once
// The view options that qelvar-cli render and readout share: the client size, the plot mode,
// the ratio plot's reference, the energy range, legend and symbols, and the graphs. Core only,
// so that the readout works in a qelvar-cli built without the renderer.

#include "cli/CliCommon.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/wims/LibrarySet.h"

#include <string>
#include <vector>

namespace qelvar::cli {

struct PlotOptions {
    int width = 1200;
    int height = 800;
    std::string mode = "loglog";
    int reference = -1; // -1: not given (graph 1 is the reference)
    std::string vs;     // table plot abscissa: sigma or temp; empty: as the view starts
    std::string group;  // table plot group as the data file counts it; empty: the first
    std::string range = "all";
    bool bLegend = false;
    bool bSymbols = false;
    std::vector<GraphSpec> specs;
};

// Takes args[i] (and its value, moving i on) when it is one of the shared options: --size,
// --mode, --linear, --reference, --vs, --group, --range, --legend, --symbols, --graph. False for
// any other argument; throws UsageError for a bad value.
bool TakePlotOption(const std::vector<std::string>& args, size_t& i, PlotOptions& options);

// The checks once all arguments are read: one to eight graphs, a reference that names one of
// them and only in the ratio plot, --vs and --group only in the table plot.
void CheckPlotOptions(const PlotOptions& options);

// The graphs and the view of one command, as the program would show them.
struct PreparedView {
    StderrMessages messages;
    LibrarySet libs;
    GraphSet graphs;
    ViewState view;
    int nFailed = 0;     // graphs that could not be loaded
    int nStopStatus = 0; // not 0: the view cannot be shown, and this is the exit status
};

// Loads the graphs and sets the view up in the chosen mode, the ratio plot entered through the
// Ratio command with the reference chosen in its dialog, the table plot through the
// Res.Int.Table command's check and tables. The view cannot be shown when the energy range is
// refused (exit status 2), or when the ratio plot cannot compare the graphs' group counts or the
// table plot's check refuses the graphs (1); all are told on standard error.
void PrepareView(const PlotOptions& options, PreparedView& prepared);

// "WxH" into width and height (1 to 20000 each).
void ParseSize(const std::string& text, int& width, int& height);

} // namespace qelvar::cli
