/*
 * Lists the tables of a library's first resonance block by walking it header by header, keeping
 * the temperature and background lists and passing over the values. The catalog supplies the
 * nuclides with fission flag 3, which decides how tables pair up.
 */
#include "core/wims/RitCatalog.h"

#include "core/wims/LibraryCatalog.h"
#include "core/wims/RitScan.h"
#include "core/wims/ScanCursor.h"

#include <set>

namespace qelvar {

bool ReadRitCatalog(const std::string& path, const LibraryCatalog& catalog,
                    std::vector<RitCatalogEntry>& entries, std::string& error) {
    entries.clear();
    std::set<int> withFissionTable;
    for (const NuclideSummary& nuclide : catalog.nuclides)
        if (nuclide.header.nf == 3)
            withFissionTable.insert(nuclide.header.nin);
    ScanCursor cursor;
    if (!OpenLibrary(cursor, path, error))
        return false;
    LibraryHeader library;
    ScanResult result = ReadLibraryHeader(cursor, library, false, error);
    if (result == ScanResult::kOk && SkipToRitSection(cursor, library) != ScanResult::kOk)
        return true; // the nuclide records end the file: no tables
    bool fissionNext = false;
    int owner = 0;
    while (result == ScanResult::kOk) {
        RitTableHeader header;
        bool blockEnd = false;
        result = ReadRitHeader(cursor, header, blockEnd, error);
        // A file that ends where the first header would start has no tables, whereas an end after
        // some entries is reported as an error below.
        if (result == ScanResult::kEof && entries.empty())
            return true;
        if (result != ScanResult::kOk || blockEnd)
            break;
        RitCatalogEntry entry;
        entry.bFission = fissionNext;
        entry.nin = fissionNext ? owner : header.Id();
        RitTableBody body;
        result = ReadRitBody(cursor, header, true, false, body, error);
        entry.temps = std::move(body.temps);
        entry.sigmas = std::move(body.sigmas);
        // After the absorption table of a flag 3 nuclide 2235 this turns true, so the next table
        // is filed under 2235 as fission. That entry carries the same nin, and only the
        // !fissionNext test stops it from announcing another.
        fissionNext = !fissionNext && withFissionTable.count(entry.nin) > 0;
        owner = entry.nin;
        if (result == ScanResult::kOk)
            entries.push_back(std::move(entry));
    }
    if (result == ScanResult::kEof)
        error = EndOfFileMessageAt(cursor);
    return result == ScanResult::kOk;
}

} // namespace qelvar
