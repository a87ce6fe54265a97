#pragma once
// What the program's command line asks before any window exists: its help, its version, or a
// run on the given libraries; and whether there is a display to open a window on. Both are
// decided before the toolkit starts, which cannot start without a display.

#include <string>
#include <vector>

namespace qelvar {

enum class StartAction { kRun, kHelp, kShowVersion };

struct StartRequest {
    StartAction action = StartAction::kRun;
    // The library arguments as given, "--" (which ends the options) left out.
    std::vector<std::string> libraries;
};

// `arguments` without the program name. "--help", "-h" and "--version" before "--" answer at
// once (the first of them wins); everything else is a library.
StartRequest ParseStartArguments(const std::vector<std::string>& arguments);

// The texts printed on standard output for --help and --version.
std::string ProgramHelpText();
std::string ProgramVersionText(const std::string& program);

// Looks up an environment variable; empty when unset.
using EnvironmentLookup = std::string (*)(const char* name);

// The one-line reason the program cannot open a window, or empty when it can try: a platform
// named in QT_QPA_PLATFORM is the toolkit's to judge; otherwise an X11 or Wayland display must
// be named.
std::string NoDisplayReason(EnvironmentLookup lookup);

} // namespace qelvar
