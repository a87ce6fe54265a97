/*
 * Turns the shared view options of the command line into a loaded, ready view. TakePlotOption
 * collects options one at a time, CheckPlotOptions tests how they fit together once all are read,
 * and PrepareView loads the graphs and applies the range and the mode. Wrong usage is thrown as
 * UsageError, while a view that cannot be shown is left in PreparedView::nStopStatus for the
 * caller to return. The modes are entered through the same commands and dialog classes as in the
 * program, so their checks apply here too.
 */
#include "cli/PlotOptions.h"

#include "core/graphs/RitPlotCheck.h"
#include "core/view/EnergyRangeChoice.h"
#include "core/view/RatioCommand.h"
#include "core/view/ViewCommands.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace qelvar::cli {

namespace {

// The plot modes of --mode, each as the view state that shows it.
struct PlotModeRow {
    const char* szName;
    // Only sets flags; PrepareView does the remaining work for ratio and rit.
    void (*apply)(ViewState& view);
};
// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// The loglog entry does nothing because a fresh ViewState already shows that plot.
constexpr PlotModeRow kPlotModes[] = {
    {"loglog", [](ViewState&) {}},
    {"linear", [](ViewState& view) { view.m_bLinear = true; }},
    {"ratio", [](ViewState& view) { view.m_bRatio = true; }},
    {"rit", [](ViewState& view) { view.m_bRit = true; }},
};

// The result points into the static table and stays valid; null means an unknown name.
const PlotModeRow* FindMode(const std::string& name) {
    for (const PlotModeRow& row : kPlotModes)
        if (name == row.szName)
            return &row;
    return nullptr;
}

// Built from the table as "loglog|linear|ratio|rit", so a new row also appears in the usage
// message.
std::string ModeNames() {
    std::string names;
    for (const PlotModeRow& row : kPlotModes)
        names += std::string(names.empty() ? "" : "|") + row.szName;
    return names;
}

float ParseEnergy(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be used up: "10x" stops at the x and is refused. Empty text needs its
    // own test, as it too ends at the terminator.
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
    // With no first colon the npos is passed on, so the one test below catches both a missing
    // first and a missing second colon.
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        throw UsageError{"--range takes all, fast, resonance, thermal, resonance+fast, "
                         "thermal+resonance or MIN:MAX:UNIT (eV, keV, MeV)"};
    // For "1:10:keV" the colons are at 1 and 4, which gives the minimum "1", the maximum "10" (two
    // characters from 2) and the unit "keV". The two energies are not compared here;
    // OnEnergyRangeDialogClosed may still refuse the choice.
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

int ParseReference(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A number too large for long comes back as the largest long, so the upper bound refuses it as
    // well.
    if (text.empty() || *end != '\0' || value < 0 || value >= kMaxGraphs)
        throw UsageError{"--reference takes the 0-based slot of a graph, 0 to 7"};
    return static_cast<int>(value);
}

// The resonance group N of --group: a resonance group of graph 0, as the data file numbers
// groups (0 is the highest-energy group).
int ParseRitGroup(const std::string& text, const GraphRecord& graph0) {
    // The resonance groups follow the fast ones in a count from 0: 14 fast and 13 resonance groups
    // allow 14 to 26.
    const int first = graph0.nFastGroups;
    const int last = graph0.nFastGroups + graph0.nResGroups - 1;
    const std::string range = std::to_string(first) + " to " + std::to_string(last);
    char* end = nullptr;
    const long group = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || group < first || group > last)
        throw UsageError{"--group takes a resonance group of the library: " + range};
    return static_cast<int>(group);
}

// The table plot as the Res.Int.Table command shows it: the check and the tables, then the
// abscissa and group asked for. False when the check refused (the user has been told).
bool ShowRitPlot(const PlotOptions& options, PreparedView& prepared) {
    ViewState& view = prepared.view;
    // Set before the check, which is given the view. Without --vs the view keeps its own abscissa.
    if (!options.vs.empty())
        view.m_bRitVsSigma = options.vs == "sigma";
    // With no graph loaded there is nothing to check, and the group parsing below relies on graph
    // 0 being there.
    if (view.m_nGraphs == 0 ||
        !CheckRitGraphs(prepared.libs, prepared.graphs, view, prepared.messages))
        return false;
    if (!options.group.empty())
        view.m_nRitGroup = ParseRitGroup(options.group, prepared.graphs.m_graphs[0]);
    return true;
}

} // namespace

void ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char tail = 0;
    // The extra %c catches trailing text: "1200x800" converts two items, "1200x800px" three. The
    // caller's values are written only after all tests, so a refused size leaves them as they
    // were.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 20000 ||
        h > 20000)
        throw UsageError{"--size takes WxH, for example 1200x800"};
    width = w;
    height = h;
}

bool TakePlotOption(const std::vector<std::string>& args, size_t& i, PlotOptions& options) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--size" || arg == "--mode" || arg == "--reference" ||
                            arg == "--vs" || arg == "--group" || arg == "--range" ||
                            arg == "--graph";
    // Lets the branches below use ++i without a test of their own. `arg` still refers to the
    // option's name after i has moved on.
    if (takesValue && i + 1 >= args.size())
        throw UsageError{arg + " needs a value"};
    if (arg == "--size") {
        ParseSize(args[++i], options.width, options.height);
    } else if (arg == "--mode") {
        options.mode = args[++i];
        // PrepareView uses FindMode's result without a null test, so an unknown mode must be
        // stopped here.
        if (!FindMode(options.mode))
            throw UsageError{"--mode takes " + ModeNames()};
    } else if (arg == "--linear") {
        // Shares the field with --mode, so the later of the two on the command line wins.
        options.mode = "linear";
    } else if (arg == "--reference") {
        options.reference = ParseReference(args[++i]);
    } else if (arg == "--vs") {
        options.vs = args[++i];
    } else if (arg == "--group") {
        options.group = args[++i];
    } else if (arg == "--range") {
        options.range = args[++i];
        // Parsed only for its errors and the result dropped, so a bad range is refused before any
        // library is read. PrepareView parses the text again.
        ParseRange(options.range);
    } else if (arg == "--graph") {
        options.specs.push_back(ParseGraphSpec(args[++i]));
    } else if (arg == "--legend") {
        options.bLegend = true;
    } else if (arg == "--symbols") {
        options.bSymbols = true;
    } else {
        // i has not moved, so the caller can try the same argument against its own options.
        return false;
    }
    return true;
}

void CheckPlotOptions(const PlotOptions& options) {
    if (options.specs.empty())
        throw UsageError{"at least one --graph SPEC is needed"};
    if (options.specs.size() > static_cast<size_t>(kMaxGraphs))
        throw UsageError{"at most 8 graphs can be shown at once"};
    if (options.reference >= 0 && options.mode != "ratio")
        throw UsageError{"--reference chooses the reference of --mode ratio"};
    if (options.mode != "rit" && (!options.vs.empty() || !options.group.empty()))
        throw UsageError{"--vs and --group belong to --mode rit"};
    if (!options.vs.empty() && options.vs != "sigma" && options.vs != "temp")
        throw UsageError{"--vs takes sigma or temp"};
    // The size is cast to int because the comparison with -1, for no reference given, would go
    // wrong in unsigned arithmetic.
    if (options.reference >= static_cast<int>(options.specs.size()))
        throw UsageError{"--reference " + std::to_string(options.reference) +
                         ": there is no such graph (slots 0 to " +
                         std::to_string(options.specs.size() - 1) + ")"};
}

void PrepareView(const PlotOptions& options, PreparedView& prepared) {
    ViewState& view = prepared.view;
    GraphSet& graphs = prepared.graphs;
    // The status is set ahead of the step it belongs to, so each early return leaves the right one
    // behind: 2 up to the energy range, 1 up to the end of the mode setup, 0 when all went
    // through.
    prepared.nStopStatus = 2;
    prepared.nFailed =
        LoadGraphs(options.specs, prepared.libs, graphs, view.m_nGraphs, prepared.messages);
    // `true` stands for closing the dialog with OK.
    if (!OnEnergyRangeDialogClosed(true, ParseRange(options.range), view, prepared.messages))
        return;
    prepared.nStopStatus = 1;
    view.m_nSymbolStep = graphs.m_nSymbolStep;
    view.m_bLegend = options.bLegend;
    if (options.bSymbols)
        for (GraphRecord& graph : graphs.m_graphs)
            graph.bSymbols = true;
    // Runs after the range and the legend are in place; for ratio and rit the flag it sets selects
    // one of the blocks below.
    FindMode(options.mode)->apply(view);
    if (view.m_bRatio) {
        view.m_bRatio = false; // the command switches it on
        const int reference = options.reference < 0 ? 0 : options.reference;
        // CheckPlotOptions counted the specs, but graphs may have failed to load since. With three
        // specs and one failure two graphs remain, and reference 2 no longer names one.
        if (reference >= view.m_nGraphs)
            throw UsageError{"--reference " + std::to_string(reference) +
                             ": that graph could not be loaded"};
        if (!UpdateRatioCommand(graphs, view).bEnabled)
            throw UsageError{"the ratio plot compares graphs of one type of data"};
        SelectReferenceModel dialog;
        // Any other step means that there is no reference to ask for, and the view is given up
        // with status 1.
        if (BeginViewRatio(graphs, view, prepared.messages, dialog) != RatioStep::kAsk)
            return;
        // The calls keep the order of a real dialog: it is initialised, the reference is clicked,
        // and EndViewRatio takes the choice over as after OK.
        dialog.OnInitDialog();
        dialog.OnClickRadio(reference);
        EndViewRatio(view, true, dialog);
    }
    if (view.m_bRit && !ShowRitPlot(options, prepared))
        return;
    prepared.nStopStatus = 0;
}

} // namespace qelvar::cli
