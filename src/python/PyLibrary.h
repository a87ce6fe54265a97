#pragma once
// The objects of the qelvar module: a library with its nuclides, a graph read from it, the
// resonance tables of a nuclide and the findings of a check. Each holds plain values copied
// from the core's records; every read goes through the core as qelvar-cli makes it.

#include "python/PyValues.h"

#include "core/wims/LibrarySet.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qelvar::python {

struct PyNuclide {
    int nin = 0;
    std::optional<std::string> name, symbol, kind; // from the material list row, if any
    int fissionFlag = 0;
    std::vector<int> temperatures; // K, truncated as the selection dialog lists them
};

// One graph as the program loads it; `spec` is the same graph as a qelvar-cli --graph SPEC.
struct PyGraph {
    std::string library, nuclide, symbol, type, description, label, spec;
    int nin = 0;
    int temperature = 0;
    std::vector<float> values; // the plotted value of each group
    std::vector<float> bounds; // groups + 1, eV, highest first
    std::vector<bool> finite;  // whether the plots draw each group

    // (energies, values) for matplotlib's step(where="post"): the boundaries and the values
    // with the last repeated, NaN where the plots leave a group out.
    py::tuple Steps() const;
};

struct PyRitTable {
    std::string kind; // "absorption" or "nu-fission"
    std::vector<float> temps, sigmas, values;
};

struct PyResonanceGroup {
    int group = 0; // numbered from 0 as the data file counts groups
    PyRitTable absorption;
    std::optional<PyRitTable> fission;
};

struct PyFinding {
    std::string kind, file, text;
    long line = 0;
};

class PyLibrary {
public:
    explicit PyLibrary(const py::object& path);

    // A graph of the library; the arguments as qelvar-cli's graph SPEC keys.
    using Name = std::optional<std::string>;
    using Point = std::optional<std::pair<double, double>>;
    PyGraph Graph(const Name& nuclide, std::optional<int> nin, const std::string& type,
                  std::optional<int> temp, const Point& abs, const Point& fis,
                  const Name& scatter) const;
    std::vector<PyResonanceGroup> ResonanceTables(const Name& nuclide,
                                                  std::optional<int> nin) const;

    std::string m_strPath;
    std::string m_strName; // the short name
    int m_nFast = 0, m_nResonance = 0, m_nThermal = 0;
    std::vector<float> m_bounds;
    std::vector<PyNuclide> m_nuclides;

private:
    static int NinOf(const Name& nuclide, std::optional<int> nin);
    LibrarySet m_libs;
};

// The library check, as qelvar-cli check lists it.
std::vector<PyFinding> CheckLibraryFile(const py::object& path);

// A table at a background cross section (barn) and temperature (K), by the program's rule.
double InterpolateTable(const PyRitTable& table, double dilution, double temperature);

// Runs qelvar-render on the graphs; `options` the render command's options before --graph.
void RenderGraphs(const py::object& outPath, const std::vector<PyGraph>& graphs,
                  const std::vector<std::string>& options);

// The qelvar-render program beside the module; empty when there is none.
std::string RendererPath();

} // namespace qelvar::python
