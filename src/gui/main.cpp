// qelvar: the viewer. `qelvar LIB...` opens the given libraries at once; with no arguments
// the welcome window and the library selection come first. --help and --version answer on
// standard output without a display.

#include "core/util/ProgramStart.h"
#include "gui/app/CVemoApp.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

int main(int argc, char** argv) {
    using namespace qelvar;
    const StartRequest request =
        ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (request.action != StartAction::kRun) {
        const std::string text =
            request.action == StartAction::kHelp ? ProgramHelpText() : ProgramVersionText("qelvar");
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    // The toolkit would abort with a page about platform plugins.
    const std::string noDisplay = NoDisplayReason(&Environment);
    if (!noDisplay.empty()) {
        std::fprintf(stderr, "%s\n", noDisplay.c_str());
        return 1;
    }
    CVemoApp app(argc, argv);
    if (!app.InitInstance())
        return 0;
    return app.exec();
}
