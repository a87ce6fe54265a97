/*
 * Writes the data behind one or more graphs to a file or to standard output, as a data file or as
 * CSV. RunExport first reads the arguments and throws UsageError for bad ones, so nothing is
 * loaded for a wrong command line. The graphs then go through LoadGraphs into a GraphSet and
 * ViewState, --rit-plot adds the table plot's state to that view, and the chosen formatter turns
 * both into one text. That text is complete before anything is written.
 */
#include "cli/CliCommon.h"

#include "core/export/CsvExport.h"
#include "core/export/DataExport.h"
#include "core/graphs/RitPlotCheck.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/AtomicFile.h"
#include "core/wims/LibrarySet.h"

#include <cstdio>

namespace qelvar::cli {

int RunExport(const std::vector<std::string>& args) {
    std::string outPath;
    std::vector<GraphSpec> specs;
    std::string ritPlot; // abscissa of the resonance integral table plot; empty: not shown
    std::string format;  // empty: by the name of the output file
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Tested before the branches below, so that each ++i there stays inside args.
        if ((arg == "-o" || arg == "--graph" || arg == "--rit-plot" || arg == "--format") &&
            i + 1 >= args.size())
            throw UsageError{arg + " needs a value"};
        if (arg == "-o")
            outPath = args[++i];
        else if (arg == "--rit-plot")
            ritPlot = args[++i];
        else if (arg == "--format")
            format = args[++i];
        else if (arg == "--graph")
            specs.push_back(ParseGraphSpec(args[++i]));
        else
            throw UsageError{"unknown export argument \"" + arg + "\""};
    }
    if (!ritPlot.empty() && ritPlot != "sigma" && ritPlot != "temp")
        throw UsageError{"--rit-plot takes sigma or temp"};
    // Decided after the loop, so that -o and --format may come in either order. An explicit
    // --format wins over the file name.
    if (format.empty())
        format = IsCsvPath(outPath) ? "csv" : "dat";
    if (format != "csv" && format != "dat")
        throw UsageError{"--format takes csv or dat"};
    if (format == "csv" && !ritPlot.empty())
        throw UsageError{"--rit-plot adds resonance integral sections, which only the dat format "
                         "holds"};
    if (specs.empty())
        throw UsageError{"export needs at least one --graph SPEC"};
    if (specs.size() > static_cast<size_t>(kMaxGraphs))
        throw UsageError{"at most 8 graphs can be shown at once"};

    StderrMessages messages;
    LibrarySet libs;
    GraphSet graphs;
    ViewState view;
    const int failed = LoadGraphs(specs, libs, graphs, view.m_nGraphs, messages);
    // CheckRitGraphs takes the view, so the plot and its abscissa are set before the call.
    if (!ritPlot.empty()) {
        view.m_bRit = true;
        view.m_bRitVsSigma = ritPlot == "sigma";
        // The check is about the graphs together: its messages name all their libraries.
        std::string paths;
        // Two libraries a.lib and b.lib give "a.lib, b.lib".
        for (int i = 0; i < libs.Count(); ++i)
            paths += (i > 0 ? ", " : "") + libs.Path(i);
        LibraryMessages named(messages, paths);
        if (view.m_nGraphs == 0 || !CheckRitGraphs(libs, graphs, view, named))
            return 1;
    }

    // Every slot is ticked, so neither formatter leaves a graph out by this choice.
    std::array<bool, kMaxGraphs> checks{};
    checks.fill(true);
    std::string text;
    if (format == "dat") {
        text = FormatDataFile(graphs, view, checks);
    } else if (std::string error; !FormatCsvFile(graphs, view, checks, text, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (outPath.empty()) {
        if (!PrintToStdout(text, "the data file"))
            return 1;
    } else {
        std::string error;
        if (!WriteFileAtomically(outPath, text, error)) {
            std::fprintf(stderr, "%s: cannot write the data file (%s)\n", outPath.c_str(),
                         error.c_str());
            return 1;
        }
    }
    // Graphs that did load have been exported by now. The status still tells a script that some
    // are absent.
    return failed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
