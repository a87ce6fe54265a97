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

} // namespace qelvar
