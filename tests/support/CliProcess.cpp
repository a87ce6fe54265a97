#include "support/CliProcess.h"

#include <cstdlib>
#include <sys/wait.h>

namespace qelvar::test {

namespace {
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
} // namespace

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& stdoutPath) {
    std::string command = Quote(QELVAR_CLI);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    const std::string out = stdoutPath.empty() ? dir.File("cli-out.txt") : stdoutPath;
    const std::string err = dir.File("cli-err.txt");
    command += " >" + Quote(out) + " 2>" + Quote(err);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            stdoutPath.empty() ? ReadFileText(out) : std::string(), ReadFileText(err)};
}

} // namespace qelvar::test
