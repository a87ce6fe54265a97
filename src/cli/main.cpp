// qelvar-cli: the headless companion of Qelvar, for scripts, reports and tests. The commands
// here link only the core, so that info and export start without loading Qt; render runs in
// qelvar-render beside this program.

#include "cli/CliCommon.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp =
    "usage: qelvar-cli info LIB\n"
    "       qelvar-cli export [-o FILE] [--rit-plot sigma|temp] --graph SPEC ...\n"
#ifdef QELVAR_RENDER
    "       qelvar-cli render -o OUT.png|.svg|.pdf [--size WxH] [--linear] [--legend] "
    "[--symbols] [--range R] [--print] --graph SPEC ...\n"
#endif
    "SPEC: lib=PATH,nuclide=NAME|nin=N,type=TYPE[,temp=K][,scatter=out][,abs=SIGMA@TEMP]"
    "[,fis=SIGMA@TEMP]";

} // namespace

int main(int argc, char** argv) {
    using namespace qelvar::cli;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout, "%s\n", argc < 2 ? kUsageHint : kHelp);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "info")
            return RunInfo(args);
        if (command == "export")
            return RunExport(args);
#ifdef QELVAR_RENDER
        if (command == "render")
            return ExecRenderer(argv);
#endif
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        return ReportUsageError(error);
    }
}
