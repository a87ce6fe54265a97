// qelvar-cli render: the picture needs Qt, which the other commands must not load, so the
// command runs in qelvar-render, a helper program of its own in the package's libexec folder.

#include "cli/CliCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace qelvar::cli {

namespace {

constexpr const char* kRendererName = "qelvar-render";

// The folder of the running program, from the kernel's own link: never PATH or the current
// folder, which another user or a script could have pointed elsewhere.
std::string ProgramFolder() {
    std::string path(4096, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return "";
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            break;
        }
        path.resize(2 * path.size());
    }
    return path.substr(0, path.rfind('/') + 1);
}

} // namespace

int ExecRenderer(char** argv) {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "qelvar-cli: cannot find the program's folder: %s\n",
                     std::strerror(errno));
        return 1;
    }
    // The helper's folder as seen from this program's, set by the build from the install layout
    // (the build tree has the same shape).
    const std::string renderer =
        (std::filesystem::path(folder) / QELVAR_HELPER_FROM_BIN / kRendererName)
            .lexically_normal()
            .string();
    std::fflush(nullptr);
    argv[0] = const_cast<char*>(renderer.c_str());
    ::execv(renderer.c_str(), argv);
    std::fprintf(stderr, "qelvar-cli: cannot start %s: %s\n", renderer.c_str(),
                 std::strerror(errno));
    return 1;
}

} // namespace qelvar::cli
