#pragma once
// What the binding shares: the messages of a read collected while the GIL is released and
// handed to Python afterwards (the last one of a failed read as qelvar.LibraryError, the others
// as qelvar.LibraryWarning), numbers typed as the CLI reads them, and numpy arrays of values.

#include "core/util/Messages.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

namespace qelvar::python {

namespace py = pybind11;

// Every box of a read, kept for later: no Python object is touched while the GIL is released.
// Questions are answered No, as qelvar-cli answers them.
class CollectedMessages : public Messages {
public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;

    std::vector<std::string> m_texts;
};

// A read that failed: `text` as the program shows it, `path` the file it names (else the
// library's), `line` 0 when it names none. Becomes qelvar.LibraryError.
struct LibraryFailure {
    std::string text;
    std::string path;
    long line = 0;
};

// The file and line a message begins with ("PATH, line N: ..."); `path` and 0 when it names
// no line.
LibraryFailure FailureOf(const std::string& text, const std::string& path);

// Registers qelvar.LibraryError and qelvar.LibraryWarning on the module and the translation of
// LibraryFailure.
void RegisterErrors(py::module_& module);

// Warns with each collected text; with `failed`, the last one is thrown as LibraryFailure
// instead (or `fallback` when the read told nothing).
void Deliver(const CollectedMessages& messages, bool failed, const std::string& path,
             const std::string& fallback = "the library cannot be read");

// A number given to the module, read as qelvar-cli reads the same text: the shortest text
// that gives the Python float back (its repr), then the core's conversion to single
// precision. `text` gets that text. ValueError for a value that is not finite.
float FloatArgument(double value, const char* what, std::string& text);
float FloatArgument(double value, const char* what);

// A path given as str or os.PathLike.
std::string PathArgument(const py::handle& value);

py::array_t<double> Array(const std::vector<float>& values);
py::array_t<double> Array(const std::vector<double>& values);
// A table of `rows` x `columns` values, row by row.
py::array_t<double> Table(const std::vector<float>& values, int rows, int columns);

} // namespace qelvar::python
