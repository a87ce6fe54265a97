// qelvar-cli: the headless companion of Qelvar, for scripts, reports and tests. The commands
// here link only the core, so that info and export start without loading Qt; render runs in
// qelvar-render beside this program.

#include "cli/CliCommon.h"
#include "core/model/ReactionType.h"
#include "core/util/OutOfMemory.h"
#include "core/util/ProgramStart.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Printed by main through a %s argument, so the text can hold percent signs without doubling them.
// It ends with a line end because main puts the TYPE line straight after it. The render parts
// depend on QELVAR_RENDER, the same macro that guards the render branch in main, so the help
// offers the command just when it can be started.
constexpr const char* kHelp =
    "qelvar-cli: the command line companion of Qelvar, for WIMS-D libraries\n"
    "\n"
    "usage: qelvar-cli --help | --version\n"
    "       qelvar-cli info [--json] LIB\n"
    "       qelvar-cli check [--json] LIB\n"
    "       qelvar-cli make-lst LIB [-o LST] [--force]\n"
    "       qelvar-cli diff A.lib B.lib [--threshold PCT] [--types T,...] [--json]\n"
    "       qelvar-cli export [-o FILE] [--format csv|dat] [--rit-plot sigma|temp] [--matrix]\n"
    "                  --graph SPEC ...\n"
#ifdef QELVAR_RENDER
    "       qelvar-cli render -o OUT.png|.svg|.pdf [--size WxH] [--mode M] [--linear]\n"
    "                  [--reference K] [--vs sigma|temp] [--group N] [--legend] [--symbols]\n"
    "                  [--range R] [--print [--paper a4|letter]\n"
    "                  [--orientation portrait|landscape]] --graph SPEC ...\n"
#endif
    "       qelvar-cli readout --at X,Y [--size WxH] [--mode M] [--reference K]\n"
    "                  [--vs sigma|temp] [--group N] [--range R] --graph SPEC ...\n"
    "\n"
    "  info      the library header, group boundaries, nuclides and resonance tables\n"
    "            (--json: as JSON)\n"
    "  check     reads the whole library and its material list and reports, with file and\n"
    "            line, NaN or infinite values, negative cross sections, boundaries that do\n"
    "            not fall, temperatures out of order, nuclides missing from the list or the\n"
    "            library, repeated identifiers and damaged resonance tables; exit 0 when\n"
    "            clean, 1 with findings (--json: as JSON)\n"
    "  make-lst  writes a material list for a library that has none (default: the library\n"
    "            path with .lib replaced by .lst; -o - for standard output); an existing\n"
    "            file is kept unless --force\n"
    "  diff      compares two libraries: nuclides in one only, group structures and\n"
    "            temperatures that differ, and per nuclide, type and common temperature\n"
    "            the largest difference in percent (B against A) with its group; the same\n"
    "            for the resonance tables and the P0 scattering matrices; exit 0 when none\n"
    "            exceeds PCT (default 0.1), 1 when one does (--json: as JSON)\n"
    "  export    the data file of the graphs: dat (the program's .dat sections) or csv (one\n"
    "            row per group, one column per graph); the format follows --format, else\n"
    "            the name of -o FILE (*.csv: csv), else dat; --matrix: the P0 scattering\n"
    "            matrix of the one graph as CSV (one row per from-group)\n"
#ifdef QELVAR_RENDER
    "  render    the picture of the graphs as the program's view draws it (--print: the\n"
    "            printed page, A4 portrait unless --paper or --orientation say otherwise);\n"
    "            M: loglog (default), linear, ratio (against graph K, the 0-based slot),\n"
    "            rit (the resonance integral table plot against background cross section\n"
    "            or temperature, for resonance group N) or matrix (the P0 scattering\n"
    "            matrix of the first Total or Scattering graph); R: all, fast, resonance,\n"
    "            thermal, resonance+fast, thermal+resonance or MIN:MAX:UNIT (eV, keV, MeV)\n"
#endif
    "  readout   what the Coordinates.. window shows for the pointer at client pixel X,Y of\n"
    "            the view, one line per field (same options as render)\n"
    "\n"
    "SPEC: lib=PATH,nuclide=NAME|nin=N,type=TYPE[,temp=K][,scatter=out][,abs=SIGMA@TEMP]"
    "[,fis=SIGMA@TEMP]\n";
// After the line of the type names, which come from the table of types.
constexpr const char* kHelpEnd =
    "Exit status: 0 done, 1 something could not be read or written, 2 usage error.\n"
    "See qelvar-cli(1).";

} // namespace

// Picks the command by the first argument alone and returns its result as the exit status.
// Commands report wrong usage by throwing UsageError, so the message and the status for it come
// from one place, the handler below.
int main(int argc, char** argv) {
    using namespace qelvar::cli;
    // The count has to be tested first: without arguments argv[1] is the null pointer that ends
    // argv, and strcmp must not be given that.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        // A missing command is a usage error, so it gets a short hint on standard error and status
        // 2. Help that was asked for goes to standard output with status 0, which lets it be
        // piped.
        if (argc < 2) {
            std::fprintf(stderr, "%s\n", kUsageHint);
            return 2;
        }
        // The type names are put between the two help texts at run time, so a type added to the
        // table shows up here without an edit to the help.
        std::printf("%sTYPE: %s\n%s\n", kHelp, qelvar::ReactionTypeNameList().c_str(), kHelpEnd);
        return 0;
    }
    // Compared with the first argument only; further arguments after --version are ignored,
    // whereas qelvar-render takes the option just when it stands alone.
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs(qelvar::ProgramVersionText("qelvar-cli").c_str(), stdout);
        return 0;
    }
    const std::string command = argv[1];
    // What follows the command name. At least one argument exists here, so argv + 2 is at most the
    // end of the list, and a command without arguments gets an empty vector. Declared before the
    // try block because the out-of-memory handler names the inputs from it.
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        // The names are compared exactly and in full: neither abbreviations nor other letter cases
        // are accepted.
        if (command == "info")
            return RunInfo(args);
        if (command == "export")
            return RunExport(args);
        if (command == "readout")
            return RunReadout(args);
        if (command == "check")
            return RunCheck(args);
        if (command == "diff")
            return RunDiff(args);
        if (command == "make-lst")
            return RunMakeLst(args);
#ifdef QELVAR_RENDER
        // Gets the untouched argv and not args: execv needs the array with its closing null
        // pointer, and qelvar-render expects the word render as its first argument. On success the
        // helper replaces this process, so its exit status is what the caller sees; the call
        // returns, with 1, just when the helper could not be started.
        if (command == "render")
            return ExecRenderer(argv);
#endif
        // A build without QELVAR_RENDER has no render branch, so render ends here too, like a
        // misspelt command.
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        return ReportUsageError(error);
    } catch (const std::bad_alloc&) {
        // The readers catch their own; this is for what a command builds from what they read.
        std::fprintf(stderr, "%s\n", qelvar::NotEnoughMemoryText(CommandInputs(args)).c_str());
        // The same status as for something that could not be read: 2 stays reserved for a wrong
        // command line, so scripts can tell the two apart.
        return 1;
    }
}
