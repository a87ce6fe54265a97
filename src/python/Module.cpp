// The qelvar Python module: WIMS-D libraries read by the program's own core, the values as
// numpy arrays. A thin binding: every rule (reading, loading a graph, table interpolation,
// the check, the picture) is the core's or qelvar-render's, called as qelvar-cli calls them.

#include "python/PyLibrary.h"

#include <pybind11/stl.h>

namespace py = pybind11;
using namespace qelvar::python;

namespace {

// Clears numpy's writeable flag, so an assignment from Python raises an error. py::array_t is a
// reference-counted handle, so taking it by value still changes the caller's numpy object. The
// properties below build a new array on each access; without the flag, graph.values[0] = 1 would
// change a temporary copy and be lost without a word. The arrays of Graph.steps() do not pass
// through here and stay writable.
py::array_t<double> Frozen(py::array_t<double> array) {
    array.attr("flags").attr("writeable") = false;
    return array;
}

// Gives the repr text of an optional name: quoted when present, a bare None when absent, so a
// nuclide whose name is the word None still looks different from one without a row.
std::string Optional(const std::optional<std::string>& text) {
    return text ? "'" + *text + "'" : "None";
}

using Size = std::optional<std::pair<int, int>>;
using Text = std::optional<std::string>;

// Turns render's keyword arguments into qelvar-render's command options. An absent optional or a
// false flag adds nothing, which leaves the default to the renderer. Example: mode "ratio", size
// (800, 600), reference 1 and legend true give --mode ratio --size 800x600 --reference 1 --legend.
// Only the mode is checked here; the other values are passed on for the renderer to judge.
std::vector<std::string> RenderOptions(const std::string& mode, const Size& size,
                                       std::optional<int> reference, const Text& vs,
                                       std::optional<int> group, bool legend, bool symbols,
                                       const Text& range, bool page) {
    // An option and its value are separate elements of the list, not one string with a space
    // between them.
    std::vector<std::string> options{"--mode", mode};
    // The comparison is exact and case-sensitive, and pybind11 turns py::value_error into Python's
    // ValueError. A new mode has to be added both to this condition and to the message.
    if (mode != "loglog" && mode != "linear" && mode != "ratio" && mode != "rit")
        throw py::value_error("mode must be \"loglog\", \"linear\", \"ratio\" or \"rit\"");
    // The pair is written as width, "x", height, so (1200, 800) becomes the single argument
    // 1200x800.
    if (size)
        options.insert(options.end(), {"--size", std::to_string(size->first) + "x" +
                                                     std::to_string(size->second)});
    // The test asks whether a number was given, not whether it is nonzero, so reference=0 is still
    // passed on as --reference 0.
    if (reference)
        options.insert(options.end(), {"--reference", std::to_string(*reference)});
    if (vs)
        options.insert(options.end(), {"--vs", *vs});
    // As with the reference, group=0 counts as given; groups are numbered from 0, so it is an
    // ordinary value.
    if (group)
        options.insert(options.end(), {"--group", std::to_string(*group)});
    // This flag and the two others below take no value: the option's presence alone switches the
    // feature on.
    if (legend)
        options.push_back("--legend");
    if (symbols)
        options.push_back("--symbols");
    // The text goes through unparsed, so the names and the MIN:MAX:UNIT form are interpreted
    // outside this module.
    if (range)
        options.insert(options.end(), {"--range", *range});
    // The names differ here: the Python keyword is page, the command option is --print.
    if (page)
        options.push_back("--print");
    return options;
}

} // namespace

// The first macro argument must equal the name under which Python imports the extension, because
// the macro builds the init function's name from it. The body runs when the module is first
// imported. Classes are registered before the functions that take them, so pybind11 can write
// their Python names into the generated signatures.
PYBIND11_MODULE(qelvar, m) {
    m.doc() =
        "WIMS-D multigroup cross-section libraries as numpy arrays.\n\n"
        "Reads libraries with Qelvar's own reader: the numbers are those qelvar-cli "
        "export writes, the messages those the program shows. Every read starts at the "
        "beginning of the file and releases the GIL, so threads read several libraries "
        "at once.\n\n"
        "    lib = qelvar.Library('demo.lib')      # demo.lst beside it\n"
        "    g = lib.graph(nuclide='U-235', type='Total')\n"
        "    energies, values = g.steps()          # plt.step(energies, values, where='post')";
    // Must run before a library can be opened: it creates the exception and warning types that
    // Deliver and the exception translator use, and their pointers are null until then.
    RegisterErrors(m);

    // There is no py::init, so scripts receive these objects from Library.nuclides and cannot
    // construct them. With pybind11/stl.h an empty std::optional reads as None, and the
    // temperatures vector is converted to a new Python list on each access, so changing that list
    // leaves the record as it was.
    py::class_<PyNuclide>(m, "Nuclide",
                          "One nuclide record of a library, with its material list row.")
        .def_readonly("nin", &PyNuclide::nin, "The identifier of the record (the NIN).")
        .def_readonly("name", &PyNuclide::name,
                      "The material list name (the key of nuclide=), None without a row.")
        .def_readonly("symbol", &PyNuclide::symbol, "The material list symbol, None without a row.")
        .def_readonly("class_code", &PyNuclide::kind,
                      "The material list class code (\"D\": no reaction type), None without a row.")
        .def_readonly("fission_flag", &PyNuclide::fissionFlag,
                      "NF of the record: 2 or more carries fission data; it also decides the "
                      "resonance tables (none for 0 and 4, a nu-fission table for 3).")
        .def_readonly("temperatures", &PyNuclide::temperatures,
                      "The thermal data's temperatures in K, truncated to whole kelvin.")
        .def("__repr__", [](const PyNuclide& n) {
            // Example: a record with nin 2235 and the name U-235 prints <qelvar.Nuclide nin=2235
            // name='U-235'>; without a material list row the name part is name=None.
            return "<qelvar.Nuclide nin=" + std::to_string(n.nin) + " name=" + Optional(n.name) +
                   ">";
        });

    // A PyGraph owns copies of its numbers and texts, so it stays usable after its Library is
    // gone. The array properties build a new array on each access; a loop over groups should fetch
    // the array once and keep it. The C++ member finite is not offered as an attribute, its effect
    // shows only as the NaN values of steps().
    py::class_<PyGraph>(m, "Graph", "One graph as the program loads it (Library.graph).")
        .def_property_readonly(
            "values", [](const PyGraph& g) { return Frozen(Array(g.values)); },
            "numpy float64, one per group from the highest energy: the "
            "plotted value the data export writes.")
        .def_property_readonly(
            "bounds", [](const PyGraph& g) { return Frozen(Array(g.bounds)); },
            "numpy float64, the groups + 1 boundaries in eV, highest first.")
        .def_readonly("type", &PyGraph::type, "The type of data: one of the nine names.")
        .def_readonly("temperature", &PyGraph::temperature,
                      "The temperature in K whose thermal block was read.")
        .def_readonly("description", &PyGraph::description,
                      "The section's description line of the .dat export.")
        .def_readonly("label", &PyGraph::label,
                      "The graph as the save dialog and the CSV export's header name it.")
        .def_readonly("nuclide", &PyGraph::nuclide, "The material list name of the nuclide.")
        .def_readonly("symbol", &PyGraph::symbol, "The nuclide's symbol.")
        .def_readonly("nin", &PyGraph::nin, "The nuclide's identifier.")
        .def_readonly("library", &PyGraph::library, "The library's path.")
        .def_readonly("spec", &PyGraph::spec, "The same graph as a qelvar-cli --graph SPEC.")
        .def("steps", &PyGraph::Steps,
             "(energies, values) to draw as the program does with "
             "matplotlib.pyplot.step(energies, values, where='post'): the boundaries and the "
             "values with the last one repeated; NaN where a value is not a finite number (the "
             "program's plots leave such groups out).")
        .def("__repr__", [](const PyGraph& g) { return "<qelvar.Graph " + g.label + ">"; });

    // The C++ side keeps the values as one flat vector; the lengths of the temperature and
    // dilution lists give it its shape when the values property is read.
    py::class_<PyRitTable>(m, "ResonanceTable",
                           "A resonance integral table of one resonance group.")
        .def_readonly("kind", &PyRitTable::kind, "\"absorption\" or \"nu-fission\".")
        .def_property_readonly(
            "temperatures", [](const PyRitTable& t) { return Frozen(Array(t.temps)); },
            "numpy float64, the tabulated temperatures in K.")
        .def_property_readonly(
            "dilutions", [](const PyRitTable& t) { return Frozen(Array(t.sigmas)); },
            "numpy float64, the tabulated background cross sections in barn.")
        .def_property_readonly(
            "values",
            [](const PyRitTable& t) {
                // Rows are temperatures and columns dilutions. With 3 temperatures and 4
                // dilutions, the value at temperature 1 and dilution 2 is flat element 1 * 4 + 2 =
                // 6. Swapping the two counts would keep the number of elements but put them in the
                // wrong cells.
                return Frozen(Table(t.values, static_cast<int>(t.temps.size()),
                                    static_cast<int>(t.sigmas.size())));
            },
            "numpy float64 (temperatures, dilutions): row i at temperature i.")
        .def("__repr__", [](const PyRitTable& t) {
            // The sizes appear in the order of the array's shape, so 3 temperatures and 4
            // dilutions print as 3x4.
            return "<qelvar.ResonanceTable " + t.kind + " " + std::to_string(t.temps.size()) + "x" +
                   std::to_string(t.sigmas.size()) + ">";
        });

    // def_readonly hands out the absorption table as a reference into this object, and pybind11
    // keeps the group alive while that table is in use. A script can therefore hold on to the
    // table alone.
    py::class_<PyResonanceGroup>(m, "ResonanceGroup",
                                 "The tables of a nuclide in one resonance group.")
        .def_readonly("group", &PyResonanceGroup::group,
                      "The group, numbered from 0 as Graph.values counts groups.")
        .def_readonly("absorption", &PyResonanceGroup::absorption, "The absorption table.")
        .def_readonly("fission", &PyResonanceGroup::fission,
                      "The nu-fission table that follows the absorption table of a nuclide with "
                      "fission flag 3 (fis= of a graph interpolates it); None otherwise.")
        .def("__repr__", [](const PyResonanceGroup& g) {
            // The number counts from the library's first group, not from its first resonance
            // group: with 5 fast groups the first table prints as group 5.
            return "<qelvar.ResonanceGroup " + std::to_string(g.group) + ">";
        });

    // Findings are plain data, returned in a list and not raised, so a script can filter them by
    // kind or line.
    py::class_<PyFinding>(m, "Finding", "One finding of qelvar.check.")
        .def_readonly("kind", &PyFinding::kind,
                      "What it is about: non-finite, negative, boundaries, temperatures, "
                      "duplicate, identifiers, not-in-library, not-in-list, material-list, "
                      "resonance-lists, resonance-values or unreadable.")
        .def_readonly("file", &PyFinding::file, "The library or its material list.")
        .def_property_readonly(
            "line",
            [](const PyFinding& f) {
                // The C++ record marks a missing line with 0, which Python sees as None. The
                // explicit py::object gives both branches of the conditional a common type.
                return f.line > 0 ? py::object(py::int_(f.line)) : py::none();
            },
            "The line in the file; None when the file cannot be opened.")
        .def_readonly("text", &PyFinding::text, "What is wrong, as qelvar-cli check says it.")
        .def("__repr__", [](const PyFinding& f) {
            // The parentheses around the conditional are needed because + binds more tightly than
            // ?:. Without a line number the text ends after the file name.
            return "<qelvar.Finding " + f.kind + " " + f.file +
                   (f.line > 0 ? ", line " + std::to_string(f.line) : "") + ">";
        });

    // The constructor takes a py::object so that both strings and os.PathLike objects work;
    // PathArgument converts them. Arguments of graph and resonance_tables are keyword-only, so
    // lib.graph("U-235") raises TypeError. The attributes are set once, in the constructor, and
    // are read-only from Python. The nuclides list is built anew on each access, so a script that
    // looks up many records should keep it in a variable.
    py::class_<PyLibrary>(m, "Library",
                          "A WIMS-D library and the material list beside it (the path with "
                          "\".lib\" replaced by \".lst\"), as the program opens them.\n\n"
                          "The attributes are read when the library is opened; every graph and "
                          "table read starts at the beginning of the file again.\n"
                          "Raises LibraryError when the library has no material list or its "
                          "header and group boundaries cannot be read; a library that cannot be "
                          "read to its last record opens with the nuclides before the damage "
                          "and a LibraryWarning that says where.")
        .def(py::init<const py::object&>(), py::arg("path"))
        .def_readonly("path", &PyLibrary::m_strPath, "The library's path.")
        .def_readonly("name", &PyLibrary::m_strName, "The short name (file name, upper case).")
        .def_property_readonly(
            "groups", [](const PyLibrary& l) { return l.m_nFast + l.m_nResonance + l.m_nThermal; },
            "The number of energy groups.")
        .def_readonly("fast_groups", &PyLibrary::m_nFast, "The number of fast groups (first).")
        .def_readonly("resonance_groups", &PyLibrary::m_nResonance,
                      "The number of resonance groups (after the fast ones).")
        .def_readonly("thermal_groups", &PyLibrary::m_nThermal,
                      "The number of thermal groups (last).")
        .def_property_readonly(
            "boundaries", [](const PyLibrary& l) { return Frozen(Array(l.m_bounds)); },
            "numpy float64, the groups + 1 boundaries in eV, highest first, "
            "as the file holds them.")
        .def_readonly("nuclides", &PyLibrary::m_nuclides, "The nuclide records in file order.")
        .def("graph", &PyLibrary::Graph, py::kw_only(), py::arg("nuclide") = py::none(),
             py::arg("nin") = py::none(), py::arg("type"), py::arg("temp") = py::none(),
             py::arg("abs") = py::none(), py::arg("fis") = py::none(),
             py::arg("scatter") = py::none(),
             "Reads one graph as the program loads it.\n\n"
             "nuclide: a material list name, or nin: the identifier (exactly one).\n"
             "type: Total, Scattering, Absorption, Transport, Fission, Abs_Fis, NuFission, Eta "
             "or Nubar.\n"
             "temp: the temperature in K (default the first; one not listed reads the last).\n"
             "scatter: \"out\" for out-scattering of a Scattering graph, \"total\" (default).\n"
             "abs, fis: (background cross section in barn, temperature in K): replace the "
             "resonance groups by the absorption or nu-fission table interpolated there.\n"
             "Raises LibraryError with the program's message (a nuclide that is not fissile "
             "for a type that needs fission data included).")
        .def("resonance_tables", &PyLibrary::ResonanceTables, py::kw_only(),
             py::arg("nuclide") = py::none(), py::arg("nin") = py::none(),
             "The nuclide's resonance integral tables, one ResonanceGroup per resonance "
             "group; an empty list for a nuclide the program offers no tables for (fission "
             "flag 0 or 4).")
        .def("__repr__", [](const PyLibrary& l) { return "<qelvar.Library " + l.m_strPath + ">"; });

    // The dilution and temperature are keyword-only, so two plain numbers cannot be swapped by
    // position. The table is bound as a C++ reference, which pybind11 does not make from None:
    // passing the fission attribute of a group without such a table raises TypeError.
    m.def("interpolate", &InterpolateTable, py::arg("table"), py::kw_only(), py::arg("dilution"),
          py::arg("temperature"),
          "The table at a background cross section (barn) and temperature (K) by the "
          "program's rule: linear in sqrt(sigma), in 1/sigma over the last interval and flat "
          "beyond it; linear in sqrt(T), extrapolated at both ends; single precision. The "
          "value a graph read with abs= or fis= at that point has in the table's group.");
    // Takes a path and not a Library, so a file that the Library constructor refuses to open can
    // still be given to it.
    m.def("check", &CheckLibraryFile, py::arg("path"),
          "Reads the whole library and its material list as qelvar-cli check does; the "
          "findings as a list of Finding (an empty list for a clean library). At most 100 "
          "findings of one kind are listed.");
    // pybind11 pairs the py::arg entries with the lambda's parameters by position. Several
    // parameters share a type, such as legend, symbols and page, so a changed order would compile
    // and connect keywords to the wrong options. The graphs argument needs a sequence of Graph
    // objects; a single Graph has to be put in a list.
    m.def(
        "render",
        [](const py::object& out, const std::vector<PyGraph>& graphs, const std::string& mode,
           const Size& size, std::optional<int> reference, const Text& vs, std::optional<int> group,
           bool legend, bool symbols, const Text& range, bool page) {
            // The option list is built while the arguments are evaluated, so a wrong mode raises
            // ValueError before RenderGraphs begins.
            RenderGraphs(
                out, graphs,
                RenderOptions(mode, size, reference, vs, group, legend, symbols, range, page));
        },
        py::arg("out_path"), py::arg("graphs"), py::kw_only(), py::arg("mode") = "loglog",
        py::arg("size") = py::none(), py::arg("reference") = py::none(), py::arg("vs") = py::none(),
        py::arg("group") = py::none(), py::arg("legend") = false, py::arg("symbols") = false,
        py::arg("range") = py::none(), py::arg("page") = false,
        "Draws the program's own picture of the graphs into out_path (.png, .svg or .pdf) "
        "with qelvar-render, as qelvar-cli render does.\n\n"
        "mode: loglog, linear, ratio (reference: the graph the others are compared with) "
        "or rit (vs: \"sigma\" or \"temp\", group: the resonance group as Graph.values counts "
        "groups). size: (width, height) of the view in pixels, default (1200, 800). range: "
        "all, fast, resonance, thermal, resonance+fast, thermal+resonance or MIN:MAX:UNIT. "
        "page: the printed page instead. Raises LibraryError when a graph or the picture "
        "cannot be made, ValueError for options qelvar-render refuses.");
}
