// qelvar-render: the render command of qelvar-cli, which starts it with its own command line
// (`qelvar-render render ARGS...`); a program of its own so that only drawing loads Qt.

#include "cli/CliCommon.h"
#include "core/util/OutOfMemory.h"
#include "core/util/ProgramStart.h"

#include <cstdio>
#include <new>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace qelvar::cli;
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::fputs(qelvar::ProgramVersionText("qelvar-render").c_str(), stdout);
        return 0;
    }
    try {
        if (argc < 2 || std::string(argv[1]) != "render")
            throw UsageError{"qelvar-render runs the render command of qelvar-cli"};
        return RunRender(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const UsageError& error) {
        return ReportUsageError(error);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n",
                     qelvar::NotEnoughMemoryText(CommandInputs({argv + 2, argv + argc})).c_str());
        return 1;
    }
}
