#pragma once
// The tables of the first resonance block of a library, for listings (qelvar-cli info): which
// nuclides have tables and at which temperatures and background cross sections.

#include <string>
#include <vector>

namespace qelvar {

struct LibraryCatalog;
class ScanCursor;

struct RitCatalogEntry {
    int nin = 0;               // the table identifier, truncated
    bool bFission = false;     // the nu-fission table that follows a fission flag 3 nuclide's
    std::vector<float> temps;  // K
    std::vector<float> sigmas; // barn
};

// Walks the first resonance block of the library whose records `catalog` lists. A record whose
// identifier is that of a nuclide with fission flag 3 is followed by its nu-fission table. False
// with `error` (file and line) when the block cannot be read to its end; the entries read so far
// stay. A library without tables gives no entries.
bool ReadRitCatalog(const std::string& path, const LibraryCatalog& catalog,
                    std::vector<RitCatalogEntry>& entries, std::string& error);
// The same from `cursor` at the start of the resonance section, where ReadLibraryCatalog left
// it after reading `catalog` to its last record.
bool ReadRitCatalog(ScanCursor& cursor, const LibraryCatalog& catalog,
                    std::vector<RitCatalogEntry>& entries, std::string& error);

} // namespace qelvar
