#include "cli/CliOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qelvar::cli {

bool PrintToStdout(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0)
        return true;
    std::fprintf(stderr, "qelvar-cli: cannot write to standard output (%s)\n",
                 std::strerror(errno));
    return false;
}

} // namespace qelvar::cli
