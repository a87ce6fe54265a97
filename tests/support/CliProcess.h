#pragma once
// qelvar-cli, or any command, as a user runs it: a real process, its output and exit status.

#include "support/TempDir.h"

#include <string>
#include <vector>

namespace qelvar::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell `command` (words quoted by the caller); standard output and error are caught in
// files of `dir`.
CliRun RunShell(const TempDir& dir, const std::string& command);

// Runs qelvar-cli with `args` (each passed as one word); standard output and error are caught
// in files of `dir`, or standard output goes to `stdoutPath` when given (then `out` is empty).
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& stdoutPath = "");

} // namespace qelvar::test
