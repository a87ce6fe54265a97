// qelvar.render(): the program's own picture, drawn by qelvar-render as `qelvar-cli render`
// draws it, with the graphs as --graph SPECs.

#include "python/PyLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace qelvar::python {

std::string RendererPath() {
    // The module's own file, links resolved: never PATH or the current folder.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&RendererPath), &info) == 0 || !info.dli_fname)
        return "";
    char* resolved = ::realpath(info.dli_fname, nullptr);
    if (!resolved)
        return "";
    std::string folder(resolved);
    std::free(resolved);
    folder = folder.substr(0, folder.rfind('/') + 1);
    for (const char* relative : {QELVAR_RENDER_FROM_BUILD, QELVAR_RENDER_FROM_INSTALL}) {
        const std::string candidate = folder + relative;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

void RenderGraphs(const py::object& outPath, const std::vector<PyGraph>& graphs,
                  const std::vector<std::string>& options) {
    const std::string renderer = RendererPath();
    if (renderer.empty())
        throw py::value_error("qelvar-render is not beside the qelvar module: this build draws "
                              "no pictures");
    if (graphs.empty())
        throw py::value_error("render needs at least one graph");
    py::list args;
    args.append(renderer);
    args.append("render");
    args.append("-o");
    args.append(PathArgument(outPath));
    for (const std::string& option : options)
        args.append(option);
    for (const PyGraph& graph : graphs) {
        // The SPEC separates its keys with commas and its pairs with '='.
        if (graph.library.find(',') != std::string::npos ||
            graph.nuclide.find(',') != std::string::npos)
            throw py::value_error("qelvar-render cannot be given a graph whose library path or "
                                  "nuclide name holds a comma: " +
                                  graph.spec);
        args.append("--graph");
        args.append(graph.spec);
    }
    py::object run = py::module_::import("subprocess").attr("run");
    py::object done = run(args, py::arg("capture_output") = true, py::arg("text") = true,
                          py::arg("stdin") = py::module_::import("subprocess").attr("DEVNULL"));
    const int status = done.attr("returncode").cast<int>();
    if (status == 0)
        return;
    std::string text = py::cast<std::string>(done.attr("stderr").attr("strip")());
    if (status == 2)
        throw py::value_error(text);
    // Every line qelvar-render printed; the first names the file and line when there is one.
    CollectedMessages messages;
    messages.m_texts.push_back(text);
    Deliver(messages, true, graphs.front().library, "qelvar-render failed");
}

} // namespace qelvar::python
