#include "cli/CliCommon.h"

#include "util/CFormat.h"
#include "wims/LibraryCatalog.h"
#include "wims/LibrarySet.h"
#include "wims/MaterialList.h"

#include <cstdio>

namespace qelvar::cli {

int RunInfo(const std::vector<std::string>& args) {
    if (args.size() != 1)
        throw UsageError{"info takes one library path"};
    const std::string& path = args[0];
    LibraryCatalog catalog;
    std::string error;
    const bool complete = ReadLibraryCatalog(path, catalog, error);
    MaterialList list;
    std::string listError;
    const bool haveList = LoadMaterialList(MaterialListPath(path), list, listError);

    const LibraryHeader& h = catalog.header;
    std::string out;
    CAppend(out, "Library %s (%s)\n", path.c_str(), ShortLibraryName(path).c_str());
    if (h.Groups() > 0) {
        CAppend(out, "Groups: %d total, %d fast, %d resonance, %d thermal\n", h.Groups(),
                h.Fast(), h.Resonance(), h.Thermal());
        CAppend(out, "Nuclides: %d\n", h.Nuclides());
        out += "Group boundaries (eV), highest first:\n";
        for (size_t i = 0; i < h.bounds.size(); ++i)
            CAppend(out, "%13.6e%s", static_cast<double>(h.bounds[i]),
                    (i % 6 == 5 || i + 1 == h.bounds.size()) ? "\n" : " ");
        out += "      NIN Symbol          Name                             NF Temperatures (K)\n";
        for (const NuclideSummary& nuclide : catalog.nuclides) {
            const NuclideEntry* row = haveList ? list.FindByNin(nuclide.header.nin) : nullptr;
            CAppend(out, "%9d %-15s %-32s %2d", nuclide.header.nin,
                    row ? row->szSymbol.c_str() : "-", row ? row->szName.c_str() : "-",
                    nuclide.header.nf);
            for (int temp : nuclide.temps)
                CAppend(out, " %d", temp);
            out += "\n";
        }
    }
    std::fputs(out.c_str(), stdout);
    if (!haveList)
        std::fprintf(stderr, "%s\n", listError.c_str());
    if (!complete) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace qelvar::cli
