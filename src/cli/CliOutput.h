#pragma once
// Writing a command's result to standard output, with the failure told (a full disk, a closed
// pipe): a command whose output is lost must not exit 0.

#include <string>

namespace qelvar::cli {

// Writes and flushes `text`; false after "qelvar-cli: cannot write to standard output (reason)"
// on standard error.
bool PrintToStdout(const std::string& text);

} // namespace qelvar::cli
