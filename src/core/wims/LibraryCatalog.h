#pragma once
// A walk over a whole library: header, boundaries and every nuclide record's header and
// temperatures. For listings (qelvar-cli info) and the dialogs that offer nuclides.

#include "core/wims/LibraryScan.h"

#include <string>
#include <vector>

namespace qelvar {

struct NuclideSummary {
    NuclideHeader header;
    std::vector<int> temps;
};

struct LibraryCatalog {
    LibraryHeader header;
    std::vector<NuclideSummary> nuclides;
};

// False with `error` (file and line) when the library cannot be read to its last record.
bool ReadLibraryCatalog(const std::string& path, LibraryCatalog& catalog, std::string& error);
// The same with `cursor`, opened here and left after the last record where the resonance
// section starts: a listing of the tables goes on from there (ReadRitCatalog) in the same read.
bool ReadLibraryCatalog(ScanCursor& cursor, const std::string& path, LibraryCatalog& catalog,
                        std::string& error);

} // namespace qelvar
