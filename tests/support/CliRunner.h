#pragma once
// qelvar-cli as a user runs it: a real process through the shell, standard output and error
// caught in files, optionally with a cap on its memory.

#include "support/TempDir.h"

#include <string>
#include <vector>

namespace qelvar::test {

struct CliRun {
    int status = -1; // exit status; -1 when the process did not exit (a signal)
    std::string out;
    std::string err;
};

struct CliOptions {
    // Standard output goes here instead of a file of `dir` (a FullDevice to see a write fail).
    std::string stdoutPath;
    // Address space the process may use, MiB (0: no cap). Under AddressSanitizer, which needs
    // far more address space, the cap is on each single allocation instead.
    int memoryMiB = 0;
};

// Runs qelvar-cli with `args`; its output files live in `dir`.
CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
              const CliOptions& options = {});

// The text in single quotes for the shell.
std::string ShellQuote(const std::string& text);

} // namespace qelvar::test
