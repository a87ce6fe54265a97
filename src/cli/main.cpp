// qelvar-cli: the headless companion of Qelvar, for scripts, reports and tests. The commands
// here link only the core, so that info and export start without loading Qt; render runs in
// qelvar-render beside this program.

#include "cli/CliCommon.h"
#include "core/model/ReactionType.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kHelp =
    "qelvar-cli: the command line companion of Qelvar, for WIMS-D libraries\n"
    "\n"
    "usage: qelvar-cli info [--json] LIB\n"
    "       qelvar-cli check [--json] LIB\n"
    "       qelvar-cli make-lst LIB [-o LST] [--force]\n"
    "       qelvar-cli export [-o FILE] [--format csv|dat] [--rit-plot sigma|temp] --graph SPEC "
    "...\n"
#ifdef QELVAR_RENDER
    "       qelvar-cli render -o OUT.png|.svg|.pdf [--size WxH] [--mode M] [--linear]\n"
    "                  [--reference K] [--vs sigma|temp] [--group N] [--legend] [--symbols]\n"
    "                  [--range R] [--print] --graph SPEC ...\n"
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
    "  export    the data file of the graphs: dat (the program's .dat sections) or csv (one\n"
    "            row per group, one column per graph); the format follows --format, else\n"
    "            the name of -o FILE (*.csv: csv), else dat\n"
#ifdef QELVAR_RENDER
    "  render    the picture of the graphs as the program's view draws it (--print: the\n"
    "            printed page); M: loglog (default), linear, ratio (against graph K, the\n"
    "            0-based slot) or rit (the resonance integral table plot against background\n"
    "            cross section or temperature, for resonance group N); R: all, fast,\n"
    "            resonance, thermal, resonance+fast, thermal+resonance or MIN:MAX:UNIT (eV,\n"
    "            keV, MeV)\n"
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

int main(int argc, char** argv) {
    using namespace qelvar::cli;
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        if (argc < 2) {
            std::fprintf(stderr, "%s\n", kUsageHint);
            return 2;
        }
        std::printf("%sTYPE: %s\n%s\n", kHelp, qelvar::ReactionTypeNameList().c_str(), kHelpEnd);
        return 0;
    }
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "info")
            return RunInfo(args);
        if (command == "export")
            return RunExport(args);
        if (command == "readout")
            return RunReadout(args);
        if (command == "check")
            return RunCheck(args);
        if (command == "make-lst")
            return RunMakeLst(args);
#ifdef QELVAR_RENDER
        if (command == "render")
            return ExecRenderer(argv);
#endif
        throw UsageError{"unknown command \"" + command + "\""};
    } catch (const UsageError& error) {
        return ReportUsageError(error);
    }
}
