#include "support/CliRunner.h"

#include <cstdlib>
#include <sys/wait.h>

#if defined(__SANITIZE_ADDRESS__)
#define QELVAR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QELVAR_TEST_ASAN 1
#endif
#endif

namespace qelvar::test {

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args, const CliOptions& options) {
    std::string command;
    if (options.memoryMiB > 0) {
#ifdef QELVAR_TEST_ASAN
        command = "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=" +
                  std::to_string(options.memoryMiB) + ":allocator_may_return_null=0\" ";
#else
        command = "ulimit -v " + std::to_string(options.memoryMiB * 1024) + " && ";
#endif
    }
    command += "exec " + ShellQuote(QELVAR_CLI);
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    const std::string outPath =
        options.stdoutPath.empty() ? dir.File("cli-out.txt") : options.stdoutPath;
    command += " >" + ShellQuote(outPath) + " 2>" + ShellQuote(dir.File("cli-err.txt"));
    const int raw = std::system(("sh -c " + ShellQuote(command)).c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (options.stdoutPath.empty())
        run.out = ReadFileText(outPath);
    run.err = ReadFileText(dir.File("cli-err.txt"));
    return run;
}

} // namespace qelvar::test
