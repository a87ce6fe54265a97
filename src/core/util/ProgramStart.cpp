/*
 * Turns an argument list into a StartRequest, builds the texts for help and version, and reports
 * why a window cannot be opened. The functions keep no state and print nothing: each hands its
 * result back to the caller. The environment is read only through the lookup function passed in,
 * so a caller can supply its own values.
 */
#include "core/util/ProgramStart.h"

#include "core/util/Version.h"

namespace qelvar {

StartRequest ParseStartArguments(const std::vector<std::string>& arguments) {
    StartRequest request;
    // Stays true until the first "--". The arguments {"--", "--help"} therefore give one library
    // named "--help" and leave the action at kRun.
    bool bOptions = true;
    for (const std::string& argument : arguments) {
        if (bOptions && argument == "--") {
            bOptions = false;
        } else if (bOptions && (argument == "--help" || argument == "-h")) {
            // Only a request still at kRun is changed, which is what makes the first of several
            // such options win.
            if (request.action == StartAction::kRun)
                request.action = StartAction::kHelp;
        } else if (bOptions && argument == "--version") {
            if (request.action == StartAction::kRun)
                request.action = StartAction::kShowVersion;
        } else {
            // An unknown option such as "-x" also lands here, as does a second "--".
            request.libraries.push_back(argument);
        }
    }
    return request;
}

std::string ProgramHelpText() {
    return "qelvar: viewer for multigroup neutron cross sections of WIMS-D libraries\n"
           "\n"
           "usage: qelvar [LIB...]\n"
           "       qelvar --help | --version\n"
           "\n"
           "  LIB        libraries to open at once, each with its material list (.lst) beside\n"
           "             it; without LIB the welcome window and the library selection come\n"
           "             first (\"--\" before a name that begins with \"-\")\n"
           "  --help     this text\n"
           "  --version  the version\n"
           "\n"
           "A window needs a display (DISPLAY or WAYLAND_DISPLAY); qelvar-cli works without.\n"
           "See qelvar(1) and qelvar-cli(1).\n";
}

std::string ProgramVersionText(const std::string& program) {
    return program + " " + kVersion + "\n";
}

std::string NoDisplayReason(EnvironmentLookup lookup) {
    if (!lookup("QT_QPA_PLATFORM").empty())
        return "";
    if (!lookup("DISPLAY").empty() || !lookup("WAYLAND_DISPLAY").empty())
        return "";
    // Unlike the help and version texts, this one does not end in a newline.
    return "qelvar: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
           "qelvar-cli works without one";
}

} // namespace qelvar
