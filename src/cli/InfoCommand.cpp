/*
 * Lists a library's group structure, nuclides and resonance integral tables as text, or hands over
 * to RunInfoJson for --json. One ScanCursor is shared by ReadLibraryCatalog and ReadRitCatalog, so
 * they must run in that order, the second only after the first succeeded. The listing is built in
 * one string and printed before the messages about it go to standard error. What could be read is
 * still listed when a later part fails, and the exit status reports the failure.
 */
#include "cli/CliCommon.h"

#include "core/util/CFormat.h"
#include "core/wims/LibraryCatalog.h"
#include "core/wims/LibrarySet.h"
#include "core/wims/MaterialList.h"
#include "core/wims/RitCatalog.h"
#include "core/wims/RitSelection.h"
#include "core/wims/ScanCursor.h"

#include <cmath>
#include <cstdio>

namespace qelvar::cli {

namespace {

// The first resonance block's tables, with the texts the selection dialog lists (temperatures
// "%d", background cross sections "%e"), which abs= and fis= of a graph spec take back. A
// temperature that is not a finite number has no whole kelvin: it is printed as the C library
// prints it (nan, inf) and told in `warnings`.
void AppendRitTables(std::string& out, const std::vector<RitCatalogEntry>& entries,
                     std::vector<std::string>& warnings) {
    // Says so explicitly when there are no tables, rather than leaving out the section.
    if (entries.empty()) {
        out += "Resonance integral tables: none\n";
        return;
    }
    out += "Resonance integral tables of the first resonance group:\n";
    for (const RitCatalogEntry& entry : entries) {
        CAppend(out, "  NIN %d %s table: %d temperatures, %d background cross sections\n",
                entry.nin, entry.bFission ? "nu-fission" : "absorption",
                static_cast<int>(entry.temps.size()), static_cast<int>(entry.sigmas.size()));
        // The texts come from the same vectors as the numbers, so texts.temps[t] and
        // entry.temps[t] belong to one temperature.
        const RitListGroup texts =
            MakeRitListGroup(entry.temps.data(), static_cast<int>(entry.temps.size()),
                             entry.sigmas.data(), static_cast<int>(entry.sigmas.size()));
        out += "    Temperatures (K):";
        for (size_t t = 0; t < texts.temps.size(); ++t) {
            const float kelvin = entry.temps[t];
            if (std::isfinite(kelvin)) {
                out += " " + texts.temps[t];
                continue;
            }
            // Takes the place of the list's text, so the column still holds one item for each
            // temperature.
            out += CFormat(" %g", static_cast<double>(kelvin));
            // Collected here and printed by RunInfo after the listing, so the two outputs do not
            // mix.
            warnings.push_back(CFormat("the %s table of nuclide %d has a temperature that is not a "
                                       "finite number (%g)",
                                       entry.bFission ? "nu-fission" : "absorption", entry.nin,
                                       static_cast<double>(kelvin)));
        }
        out += "\n    Background cross sections (barn):";
        for (const std::string& text : texts.sigmas)
            out += " " + text;
        out += "\n";
    }
}

} // namespace

int RunInfo(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    bool bJson = false;
    for (const std::string& arg : args) {
        // The length test lets a lone "-" through as a path; longer arguments that start with a
        // dash must be known options.
        if (arg == "--json")
            bJson = true;
        else if (arg.size() > 1 && arg[0] == '-')
            throw UsageError{"unknown info argument \"" + arg + "\""};
        else
            paths.push_back(arg);
    }
    if (paths.size() != 1)
        throw UsageError{"info takes one library path (and --json)"};
    // Branches off before anything is read, since RunInfoJson does its own reading and reporting.
    if (bJson)
        return RunInfoJson(paths[0]);
    const std::string& path = paths[0];
    // One read: the tables are listed on from where the records end.
    ScanCursor cursor;
    LibraryCatalog catalog;
    std::string error;
    const bool complete = ReadLibraryCatalog(cursor, path, catalog, error);
    MaterialList list;
    std::string listError;
    // A failure here only costs the names: the listing goes on with "-" in their place.
    const bool haveList = LoadMaterialList(MaterialListPath(path), list, listError);

    const LibraryHeader& h = catalog.header;
    std::string out;
    CAppend(out, "Library %s (%s)\n", path.c_str(), ShortLibraryName(path).c_str());
    // Tested instead of `complete`, so that a library that breaks off after its header still shows
    // the groups and the nuclides read so far.
    if (h.Groups() > 0) {
        CAppend(out, "Groups: %d total, %d fast, %d resonance, %d thermal\n", h.Groups(), h.Fast(),
                h.Resonance(), h.Thermal());
        CAppend(out, "Nuclides: %d\n", h.Nuclides());
        out += "Group boundaries (eV), highest first:\n";
        // Six values to a line, and a line break after the last one: eight boundaries break after
        // i = 5 and i = 7.
        for (size_t i = 0; i < h.bounds.size(); ++i)
            CAppend(out, "%13.6e%s", static_cast<double>(h.bounds[i]),
                    (i % 6 == 5 || i + 1 == h.bounds.size()) ? "\n" : " ");
        out += "      NIN Symbol          Name                             NF Temperatures (K)\n";
        for (const NuclideSummary& nuclide : catalog.nuclides) {
            // Null both when there is no list and when the list has no row for this nuclide; both
            // columns then print "-".
            const NuclideEntry* row = haveList ? list.FindByNin(nuclide.header.nin) : nullptr;
            CAppend(out, "%9d %-15s %-32s %2d", nuclide.header.nin,
                    row ? row->szSymbol.c_str() : "-", row ? row->szName.c_str() : "-",
                    nuclide.header.nf);
            for (int temp : nuclide.temps) {
                out += ' ';
                out += std::to_string(temp);
            }
            out += "\n";
        }
    }
    std::vector<RitCatalogEntry> ritEntries;
    std::string ritError;
    // Counts as complete when there is nothing to read, either because the catalog already failed
    // or because there are no resonance groups. In the first case the cursor is not where the
    // tables start, and the catalog's own error is the one to tell.
    const bool ritComplete =
        !complete || h.Resonance() == 0 || ReadRitCatalog(cursor, catalog, ritEntries, ritError);
    std::vector<std::string> warnings;
    // Does not ask for ritComplete: the entries gathered before a failed read are listed too.
    if (complete && h.Resonance() > 0)
        AppendRitTables(out, ritEntries, warnings);
    const bool written = PrintToStdout(out, "the listing");
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "%s\n", NameLibrary(path, warning).c_str());
    const std::string listPath = MaterialListPath(path);
    if (!haveList)
        std::fprintf(stderr, "%s\n", NameLibrary(listPath, listError).c_str());
    if (!complete)
        std::fprintf(stderr, "%s\n", NameLibrary(path, error).c_str());
    else if (!ritComplete)
        std::fprintf(stderr, "%s\n", NameLibrary(path, ritError).c_str());
    // haveList is left out on purpose: a missing material list is told above but does not fail the
    // command.
    return written && complete && ritComplete ? 0 : 1;
}

} // namespace qelvar::cli
