/*
 * Performs the reads behind the Python objects and copies their results into plain records.
 * Opening a library, reading a graph and reading resonance tables follow one path: arguments are
 * converted while the GIL is held, the core reads files without it and collects its messages, then
 * Deliver warns or throws before results are copied. The constructor fills the library selection,
 * group counts and nuclide list that later reads use without changing them. The check returns
 * findings as data, and interpolation works on a table already in memory.
 */
#include "python/PyLibrary.h"

#include "core/export/DataExport.h"
#include "core/graphs/GraphLoader.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibraryCheck.h"
#include "core/wims/MaterialList.h"
#include "core/wims/NuclideRitTables.h"
#include "core/wims/RitInterpolation.h"

#include <cmath>

namespace qelvar::python {

namespace {

// A table point (sigma0 in barn, temperature in K) and its text in a graph SPEC.
RitPoint PointArgument(const std::pair<double, double>& pair, const char* what, std::string& text) {
    // The name in what stands for both numbers of the pair, so an error names the keyword the
    // script used. Example: (50.0, 300.0) gives the text 50@300.
    RitPoint point;
    std::string sigma, temp;
    point.fSigma = FloatArgument(pair.first, what, sigma);
    point.fTemp = FloatArgument(pair.second, what, temp);
    text = sigma + "@" + temp;
    return point;
}

// The .dat section's first line, with the table points it was read at, without its line feed.
std::string DescriptionLine(const GraphRecord& graph, const RitRecord& rit) {
    const std::string line = GraphDescriptionLine(graph, &rit);
    // Without a line feed, find returns npos and substr keeps the whole text.
    return line.substr(0, line.find('\n'));
}

} // namespace

py::tuple PyGraph::Steps() const {
    std::vector<double> y;
    y.reserve(values.size() + 1);
    // Reads finite and values by the same index, which works because Graph fills both once per
    // group. Example: bounds 10, 1, 0.1 with values 5, 7 give y = 5, 7, 7, one entry per boundary,
    // as step needs equal lengths.
    for (size_t j = 0; j < values.size(); ++j)
        y.push_back(finite[j] ? static_cast<double>(values[j]) : std::nan(""));
    // Calling back() on an empty vector is undefined, hence the test. A NaN in the last group is
    // repeated as well.
    if (!y.empty())
        y.push_back(y.back());
    return py::make_tuple(Array(bounds), Array(y));
}

PyLibrary::PyLibrary(const py::object& path) : m_strPath(PathArgument(path)) {
    CollectedMessages messages;
    LibraryCatalog catalog;
    MaterialList list;
    std::string error, listError;
    bool taken = false, complete = false, haveList = false;
    {
        // No Python object may be touched until this block ends, so messages are gathered as C++
        // strings. The closing brace takes the GIL back, which Deliver needs.
        py::gil_scoped_release release;
        LibraryMessages named(messages, m_strPath);
        taken = m_libs.AcceptStartupSelection({m_strPath}, named) == 1;
        if (taken) {
            complete = ReadLibraryCatalog(m_strPath, catalog, error);
            haveList = LoadMaterialList(MaterialListPath(m_strPath), list, listError);
        }
    }
    // Deliver throws whenever its second argument is true, so the code below runs only for an
    // accepted library.
    if (!taken)
        Deliver(messages, true, m_strPath);
    const LibraryHeader& header = catalog.header;
    // N groups need N + 1 boundaries, for example 70 for 69 groups. The error is appended last
    // because Deliver raises the last text and turns earlier ones into warnings.
    if (header.Groups() <= 0 || header.bounds.size() != static_cast<size_t>(header.Groups()) + 1) {
        messages.m_texts.push_back(NameLibrary(m_strPath, error));
        Deliver(messages, true, m_strPath);
    }
    // With a usable header, an incomplete catalogue is only a warning, and the nuclides read so
    // far are kept.
    if (!complete)
        messages.m_texts.push_back(NameLibrary(m_strPath, error));
    if (!haveList)
        messages.m_texts.push_back(NameLibrary(MaterialListPath(m_strPath), listError));
    // Can still throw although nothing failed, when the script's warning filter turns warnings
    // into errors.
    Deliver(messages, false, m_strPath);

    m_strName = m_libs.Name(0);
    m_nFast = header.Fast();
    m_nResonance = header.Resonance();
    m_nThermal = header.Thermal();
    m_bounds = header.bounds;
    for (const NuclideSummary& summary : catalog.nuclides) {
        PyNuclide nuclide;
        nuclide.nin = summary.header.nin;
        nuclide.fissionFlag = summary.header.nf;
        nuclide.temperatures = summary.temps;
        // The list is searched only if it was loaded. Without a row the three optionals stay empty
        // and read as None.
        if (const NuclideEntry* row = haveList ? list.FindByNin(nuclide.nin) : nullptr) {
            nuclide.name = row->szName;
            nuclide.symbol = row->szSymbol;
            nuclide.kind = row->szClass;
        }
        m_nuclides.push_back(std::move(nuclide));
    }
}

int PyLibrary::NinOf(const Name& nuclide, std::optional<int> nin) {
    // The two flags are equal when both arguments are given or both are missing; either case is
    // refused.
    if (nuclide.has_value() == nin.has_value())
        throw py::type_error("give exactly one of nuclide= (a material list name) and nin=");
    if (nin && *nin < 0)
        throw py::value_error("nin must be 0 or more");
    // Returns -1 for a choice by name. Negative input was refused above, so the marker cannot be
    // confused with an identifier.
    return nin.value_or(-1);
}

PyGraph PyLibrary::Graph(const Name& nuclide, std::optional<int> nin, const std::string& type,
                         std::optional<int> temp, const Point& abs, const Point& fis,
                         const Name& scatter) const {
    GraphChoice choice;
    choice.libIndex = 0;
    choice.nin = NinOf(nuclide, nin);
    // The spec grows beside choice, with optional keys only for arguments given, for example
    // lib=demo.lib,nin=2235,type=Total,temp=300.
    std::string spec = "lib=" + m_strPath;
    if (choice.nin < 0) {
        choice.nuclideName = *nuclide;
        spec += ",nuclide=" + choice.nuclideName;
    } else {
        spec += ",nin=" + std::to_string(choice.nin);
    }
    if (!FindReactionType(type))
        throw py::value_error("type must be one of " + ReactionTypeNameList() + ", not \"" + type +
                              "\"");
    choice.reaction = ReactionTypeFromName(type);
    spec += ",type=" + type;
    if (temp) {
        choice.temperature = *temp;
        spec += ",temp=" + std::to_string(choice.temperature);
    }
    if (scatter) {
        const std::string& text = *scatter;
        if (text != "out" && text != "total")
            throw py::value_error("scatter must be \"out\" or \"total\"");
        choice.outScattering = text == "out";
        spec += ",scatter=" + text;
    }
    std::string text;
    if (abs) {
        choice.absPoint = PointArgument(*abs, "abs", text);
        // Either point alone switches the table interpolation on.
        choice.bRit = true;
        spec += ",abs=" + text;
    }
    if (fis) {
        choice.fisPoint = PointArgument(*fis, "fis", text);
        choice.bRit = true;
        spec += ",fis=" + text;
    }

    GraphSet graphs;
    CollectedMessages messages;
    ReadStatus status = ReadStatus::kFailed;
    {
        py::gil_scoped_release release;
        LibraryMessages named(messages, m_strPath);
        status = LoadGraphIntoSlot(m_libs, graphs, 0, choice, named);
    }
    // Any status other than kLoaded throws, so slot 0 holds a loaded graph below.
    Deliver(messages, status != ReadStatus::kLoaded, m_strPath);

    const GraphRecord& graph = graphs.m_graphs[0];
    PyGraph result;
    result.library = m_strPath;
    result.nuclide = graph.szName;
    result.symbol = graph.szSymbol;
    result.type = ReactionTypeName(graph.nReaction);
    result.description = DescriptionLine(graph, graphs.m_ritRecords[0]);
    result.label = GraphDescription(graph, graphs.m_ritRecords[0]);
    result.spec = spec;
    result.temperature = graph.nTemp;
    result.bounds = graph.pEnergyBounds;
    for (int j = 0; j < graph.Groups(); ++j) {
        result.values.push_back(GetGroupValue(graph, j));
        result.finite.push_back(IsFiniteGroup(graph, j));
    }
    // A choice by name carries no identifier, so it is looked up in the nuclide list read at
    // opening.
    if (choice.nin >= 0) {
        result.nin = choice.nin;
    } else {
        for (const PyNuclide& entry : m_nuclides)
            if (entry.name == graph.szName)
                result.nin = entry.nin;
    }
    return result;
}

std::vector<PyResonanceGroup> PyLibrary::ResonanceTables(const Name& nuclide,
                                                         std::optional<int> nin) const {
    int id = NinOf(nuclide, nin);
    GraphRecord named;
    named.szLibPath = m_strPath;
    if (id < 0)
        named.szName = *nuclide;
    CollectedMessages messages;
    NuclideRitTables tables;
    bool read = false;
    {
        py::gil_scoped_release release;
        LibraryMessages out(messages, m_strPath);
        if (id < 0)
            id = FindNin(named, out);
        // The tables are read only once an identifier is known; a failed lookup leaves read false,
        // and Deliver throws.
        read = id >= 0 && ReadNuclideRitTables(m_strPath, id, tables, out);
    }
    Deliver(messages, !read, m_strPath);
    std::vector<PyResonanceGroup> groups;
    // Tables count from the first resonance group, so the fast groups are added: with 14 fast
    // groups, table 0 belongs to group 14. Each table gets its own copy of the axes and can be
    // used alone.
    for (size_t a = 0; a < tables.absorption.size(); ++a) {
        PyResonanceGroup group;
        group.group = m_nFast + static_cast<int>(a);
        group.absorption = {"absorption", tables.absTemps, tables.absSigmas, tables.absorption[a]};
        if (a < tables.nuFission.size())
            group.fission =
                PyRitTable{"nu-fission", tables.fisTemps, tables.fisSigmas, tables.nuFission[a]};
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<PyFinding> CheckLibraryFile(const py::object& path) {
    const std::string file = PathArgument(path);
    CheckReport report;
    {
        py::gil_scoped_release release;
        report = CheckLibrary(file);
    }
    std::vector<PyFinding> findings;
    // The braces fill PyFinding in its declaration order. Three members are strings, so a changed
    // order would still compile.
    for (const CheckFinding& finding : report.findings)
        findings.push_back({finding.kind, finding.file, finding.text, finding.line});
    return findings;
}

double InterpolateTable(const PyRitTable& table, double dilution, double temperature) {
    const float sigma = FloatArgument(dilution, "dilution");
    const float temp = FloatArgument(temperature, "temperature");
    // The view is worked out from the axes and the point; the table's values enter only in the
    // next call.
    const RitTableView view =
        RitViewAt(table.temps.data(), static_cast<int>(table.temps.size()), table.sigmas.data(),
                  static_cast<int>(table.sigmas.size()), sigma, temp);
    return static_cast<double>(EvaluateRitTable(table.values.data(), view));
}

} // namespace qelvar::python
