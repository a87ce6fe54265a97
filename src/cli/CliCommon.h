#pragma once
// Pieces shared by the qelvar-cli commands.

#include "core/graphs/GraphLoader.h"
#include "core/util/Messages.h"

#include <map>
#include <string>
#include <vector>

namespace qelvar::cli {

// The program's messages, printed to standard error with their exact text.
class StderrMessages : public Messages {
public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;
};

// Writes `text` to standard output and flushes it; false with `error` set to the system's
// reason when the write or the flush fails (a full disk, a closed pipe).
bool WriteStandardOutput(const std::string& text, std::string& error);
// The same, telling a failure on standard error as "standard output: cannot write <what>
// (reason)": a command whose output is lost must not exit 0.
bool PrintToStdout(const std::string& text, const std::string& what = "the output");

// The files a command's arguments name for reading (positional paths and the lib= of each
// --graph), joined by ", ": for the message of a command that ran out of memory.
std::string CommandInputs(const std::vector<std::string>& args);

// A usage error: the command prints the one-line hint and exits with 2.
struct UsageError {
    std::string text;
};

// The one line a usage error ends with.
inline constexpr const char* kUsageHint =
    "usage: qelvar-cli info|check|make-lst LIB | diff A.lib B.lib | export|render|readout ... "
    "--graph "
    "lib=PATH,nuclide=NAME|nin=N,type=TYPE,... (qelvar-cli --help)";

// Prints the error and the hint to standard error; returns the exit status 2.
int ReportUsageError(const UsageError& error);

// "key=value,key=value" into a map; throws UsageError on a malformed pair or a repeated key.
std::map<std::string, std::string> ParseSpec(const std::string& spec);

// A --graph SPEC as a choice (library path in `libPath`, index not yet known).
struct GraphSpec {
    std::string libPath;
    GraphChoice choice;
    std::map<std::string, std::string> keys; // all keys, for the commands' own additions
};
GraphSpec ParseGraphSpec(const std::string& spec);

// Loads each spec into the next slot as the program does; the libraries are added to `libs`
// in first-use order. Returns the number of graphs that could not be loaded.
int LoadGraphs(const std::vector<GraphSpec>& specs, LibrarySet& libs, GraphSet& graphs,
               int& nGraphs, Messages& messages);

int RunInfo(const std::vector<std::string>& args);
int RunInfoJson(const std::string& libPath);
int RunExport(const std::vector<std::string>& args);
int RunReadout(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunMakeLst(const std::vector<std::string>& args);
int RunDiff(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args); // in qelvar-render, built with Qt only

// Replaces this process by qelvar-render, found in ../libexec/qelvar from the running
// program's folder (never through PATH or the current folder), with the same arguments. Returns
// only when that fails: it then prints why and gives the exit status 1.
int ExecRenderer(char** argv);

} // namespace qelvar::cli
