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

CliRun RunShell(const TempDir& dir, const std::string& command) {
    const std::string out = dir.File("shell-out.txt");
    const std::string err = dir.File("shell-err.txt");
    const int raw = std::system((command + " >" + Quote(out) + " 2>" + Quote(err)).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFileText(out), ReadFileText(err)};
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
              const std::string& stdoutPath) {
    std::string command = Quote(QELVAR_CLI);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    if (stdoutPath.empty())
        return RunShell(dir, command);
    const std::string err = dir.File("cli-err.txt");
    command += " >" + Quote(stdoutPath) + " 2>" + Quote(err);
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, std::string(), ReadFileText(err)};
}

} // namespace qelvar::test
