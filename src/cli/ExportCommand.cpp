#include "cli/CliCommon.h"

#include "export/DataExport.h"
#include "graphs/GraphSet.h"
#include "view/ViewState.h"
#include "wims/LibrarySet.h"

#include <cstdio>

namespace qelvar::cli {

int RunExport(const std::vector<std::string>& args) {
    std::string outPath;
    std::vector<GraphSpec> specs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if ((arg == "-o" || arg == "--graph") && i + 1 >= args.size())
            throw UsageError{arg + " needs a value"};
        if (arg == "-o")
            outPath = args[++i];
        else if (arg == "--graph")
            specs.push_back(ParseGraphSpec(args[++i]));
        else
            throw UsageError{"unknown export argument \"" + arg + "\""};
    }
    if (specs.empty())
        throw UsageError{"export needs at least one --graph SPEC"};
    if (specs.size() > static_cast<size_t>(kMaxGraphs))
        throw UsageError{"at most 8 graphs can be shown at once"};

    StderrMessages messages;
    LibrarySet libs;
    GraphSet graphs;
    ViewState view;
    const int failed = LoadGraphs(specs, libs, graphs, view.m_nGraphs, messages);

    std::array<bool, kMaxGraphs> checks{};
    checks.fill(true);
    const std::string text = FormatDataFile(graphs, view, checks);
    if (outPath.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        std::string error;
        if (!WriteTextFile(outPath, text, error)) {
            std::fprintf(stderr, "%s: cannot write the data file (%s)\n", outPath.c_str(),
                         error.c_str());
            return 1;
        }
    }
    return failed > 0 ? 1 : 0;
}

} // namespace qelvar::cli
