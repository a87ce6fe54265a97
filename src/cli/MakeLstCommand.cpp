// qelvar-cli make-lst LIB [-o LST] [--force]: a material list for a library that has none, from
// its nuclide records, so that the program can open it.

#include "cli/CliCommon.h"

#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/NuclideNames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qelvar::cli {

namespace {

// Creates `path` (only when it does not exist, unless `overwrite`) and writes `text`.
bool WriteNewFile(const std::string& path, const std::string& text, bool overwrite,
                  std::string& error) {
    // With "x" the open itself fails if the file exists, so there is no gap between a check and
    // the creation in which another program's file could be overwritten. "w" empties an existing
    // file.
    std::FILE* file = std::fopen(path.c_str(), overwrite ? "w" : "wx");
    if (!file) {
        error = errno == EEXIST ? "the file exists; give --force to overwrite it"
                                : std::string(std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the condition, so the file is closed after a short write too. Its
    // result counts because buffered text may reach the disk only then, and a full disk can show
    // up here.
    if (std::fclose(file) == 0 && written)
        return true;
    error = std::strerror(errno);
    return false;
}

} // namespace

int RunMakeLst(const std::vector<std::string>& args) {
    std::string libPath, outPath;
    bool bForce = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o") {
            if (i + 1 >= args.size())
                throw UsageError{"-o needs a value"};
            outPath = args[++i];
        } else if (arg == "--force") {
            bForce = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" is refused as a library path. After -o it never gets here, because that
            // branch takes the next argument unseen.
            throw UsageError{"unknown make-lst argument \"" + arg + "\""};
        } else if (libPath.empty()) {
            libPath = arg;
        } else {
            throw UsageError{"make-lst takes one library path"};
        }
    }
    if (libPath.empty())
        throw UsageError{"make-lst needs a library path"};
    if (outPath.empty()) {
        outPath = MaterialListPath(libPath);
        // An unchanged name would make the library its own output file, and --force would then
        // overwrite it.
        if (outPath == libPath)
            throw UsageError{"the library's name has no \".lib\" to replace by \".lst\": give -o "
                             "LST"};
    }

    LibraryCatalog catalog;
    std::string error;
    // A partly read catalog is not used, since the list would lack the nuclides after the break.
    if (!ReadLibraryCatalog(libPath, catalog, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<int> nins;
    for (const NuclideSummary& nuclide : catalog.nuclides)
        nins.push_back(nuclide.header.nin);
    const MaterialList list = MakeMaterialList(nins);
    const std::string text = MaterialListText(list);
    // Returns without the report below, so that standard output holds the list and nothing else.
    if (outPath == "-")
        return PrintToStdout(text) ? 0 : 1;
    if (!WriteNewFile(outPath, text, bForce, error)) {
        std::fprintf(stderr, "%s: cannot write the material list (%s)\n", outPath.c_str(),
                     error.c_str());
        return 1;
    }
    // Each number brings its own leading space: rows 9001 and 9002 of class X give " 9001 9002",
    // which follows straight on the report's words.
    std::string unknown;
    for (const NuclideEntry& row : list.rows)
        if (row.szClass == "X")
            unknown += " " + std::to_string(row.nNin);
    std::string report = outPath + ": " + std::to_string(list.rows.size()) + " nuclides";
    if (!unknown.empty())
        report += "; placeholder names for the unknown identifiers" + unknown;
    return PrintToStdout(report + "\n") ? 0 : 1;
}

} // namespace qelvar::cli
