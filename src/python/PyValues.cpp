/*
 * Converts values between Python and the core: paths and numbers on the way in, arrays, warnings
 * and exceptions on the way out. Messages collected during a read go to Deliver, which issues
 * warnings and throws a LibraryFailure if the read failed; the registered translator then turns
 * that into the Python LibraryError. RegisterErrors has to run first, because it creates the two
 * types that these steps share.
 */
#include "python/PyValues.h"

#include "core/util/CFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace qelvar::python {

namespace {

// Both pointers are set by RegisterErrors and keep their references, so the types stay valid
// however the module's attributes change.
PyObject* g_pLibraryError = nullptr;
PyObject* g_pLibraryWarning = nullptr;

} // namespace

MessageAnswer CollectedMessages::Show(const std::string& text, const std::string&, MessageIcon,
                                      MessageButtons buttons) {
    // Nothing is displayed and nobody can answer, so a yes/no question gets No and other messages
    // get OK.
    m_texts.push_back(text);
    return buttons == MessageButtons::kYesNo || buttons == MessageButtons::kYesNoCancel
               ? MessageAnswer::kNo
               : MessageAnswer::kOk;
}

LibraryFailure FailureOf(const std::string& text, const std::string& path) {
    LibraryFailure failure{text, path, 0};
    const std::string marker = ", line ";
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        size_t end = at + marker.size();
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // Digits must be present and followed by a colon; the length test keeps text[end] within
        // the string.
        if (end == at + marker.size() || end >= text.size() || text[end] != ':')
            continue;
        failure.path = text.substr(0, at);
        failure.line = std::strtol(text.c_str() + at + marker.size(), nullptr, 10);
        break;
    }
    return failure;
}

void RegisterErrors(py::module_& module) {
    g_pLibraryError = PyErr_NewExceptionWithDoc(
        "qelvar.LibraryError",
        "A library, its material list or a graph of it could not be read.\n\n"
        "str(error) is the message the program shows; .path is the file it is about and .line "
        "the line in it (None when the message names no line).",
        PyExc_Exception, nullptr);
    g_pLibraryWarning = PyErr_NewExceptionWithDoc(
        "qelvar.LibraryWarning",
        "What the program tells about a library that it still reads, such as values that are "
        "not finite numbers (the plots leave those groups out).",
        PyExc_UserWarning, nullptr);
    // Defaults for an error a script raises itself.
    py::handle(g_pLibraryError).attr("path") = py::none();
    py::handle(g_pLibraryError).attr("line") = py::none();
    module.add_object("LibraryError", py::handle(g_pLibraryError));
    module.add_object("LibraryWarning", py::handle(g_pLibraryWarning));
    // Exceptions other than LibraryFailure leave this function again, and pybind11 offers them to
    // its other translators.
    py::register_exception_translator([](std::exception_ptr thrown) {
        try {
            if (thrown)
                std::rethrow_exception(thrown);
        } catch (const LibraryFailure& failure) {
            // An instance is built first so that path and line belong to this error and hide the
            // class defaults.
            py::object error = py::reinterpret_borrow<py::object>(g_pLibraryError)(failure.text);
            error.attr("path") = failure.path;
            error.attr("line") = failure.line > 0 ? py::object(py::int_(failure.line)) : py::none();
            PyErr_SetObject(g_pLibraryError, error.ptr());
        }
    });
}

void Deliver(const CollectedMessages& messages, bool failed, const std::string& path,
             const std::string& fallback) {
    // On failure the last text is the reason and is raised, the earlier ones become warnings:
    // three texts give two warnings and one error.
    const size_t warned =
        failed && !messages.m_texts.empty() ? messages.m_texts.size() - 1 : messages.m_texts.size();
    // A negative result means that the warning became a Python exception, which error_already_set
    // carries on.
    for (size_t i = 0; i < warned; ++i)
        if (PyErr_WarnEx(g_pLibraryWarning, messages.m_texts[i].c_str(), 1) < 0)
            throw py::error_already_set();
    if (failed)
        throw FailureOf(messages.m_texts.empty() ? path + ": " + fallback : messages.m_texts.back(),
                        path);
}

float FloatArgument(double value, const char* what, std::string& text) {
    char digits[64];
    // Writes the shortest digits that give the same double, then parses the float from them, so
    // the number used and the text in a graph SPEC agree.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text.assign(digits, written.ptr);
    float number = 0;
    if (!ParseFiniteFloat(text, number))
        throw py::value_error(std::string(what) + " must be a finite number, not " + text);
    return number;
}

float FloatArgument(double value, const char* what) {
    std::string text;
    return FloatArgument(value, what, text);
}

std::string PathArgument(const py::handle& value) {
    // os.fspath raises TypeError for an object that is not a path, so a number is not quietly
    // turned into a file name.
    return py::str(py::module_::import("os").attr("fspath")(value));
}

py::array_t<double> Array(const std::vector<float>& values) {
    py::array_t<double> array(static_cast<py::ssize_t>(values.size()));
    double* out = array.mutable_data();
    for (size_t i = 0; i < values.size(); ++i)
        out[i] = static_cast<double>(values[i]);
    return array;
}

py::array_t<double> Array(const std::vector<double>& values) {
    // Without a base object pybind11 copies the data, so the caller's vector may go out of scope.
    return py::array_t<double>(static_cast<py::ssize_t>(values.size()), values.data());
}

py::array_t<double> Table(const std::vector<float>& values, int rows, int columns) {
    py::array_t<double> array({static_cast<py::ssize_t>(rows), static_cast<py::ssize_t>(columns)});
    double* out = array.mutable_data();
    // A new array's memory is not initialised. Zeros fill cells that a short vector does not
    // reach, and surplus values are dropped: 5 values in a 2 by 3 table leave the last cell 0.
    std::fill(out, out + static_cast<size_t>(rows) * static_cast<size_t>(columns), 0.0);
    const size_t n =
        std::min(values.size(), static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<double>(values[i]);
    return array;
}

} // namespace qelvar::python
