/*
 * Builds a listing of a library in one forward pass of a cursor: the header, then for each nuclide
 * record its header, body and temperatures, and a jump past the separator to the next record. The
 * public functions wrap that walk so that running out of memory becomes an ordinary error with an
 * emptied catalog. After other failures the catalog may keep the records read so far.
 */
#include "core/wims/LibraryCatalog.h"

#include "core/util/OutOfMemory.h"
#include "core/wims/ScanCursor.h"

#include <new>

namespace qelvar {

namespace {

bool ReadLibraryCatalogWhole(ScanCursor& cursor, const std::string& path, LibraryCatalog& catalog,
                             std::string& error) {
    catalog = LibraryCatalog{};
    if (!OpenLibrary(cursor, path, error))
        return false;
    ScanResult result = ReadLibraryHeader(cursor, catalog.header, true, error);
    for (int k = 1; result == ScanResult::kOk && k <= catalog.header.Nuclides(); ++k) {
        NuclideSummary summary;
        NuclideHeader& nuclide = summary.header;
        result = ReadNuclideHeader(cursor, nuclide, error);
        // A failed read also arrives as kEof, so the cursor's read error is looked at first;
        // otherwise it would be reported as a file that is too short.
        if (result == ScanResult::kEof && !cursor.ReadError().empty()) {
            error = EndOfFileMessage(cursor);
            return false;
        }
        if (result == ScanResult::kEof) {
            error = cursor.Where() + ": the file ends before nuclide record " + std::to_string(k) +
                    " of " + std::to_string(catalog.header.Nuclides());
            return false;
        }
        if (result != ScanResult::kOk)
            return false;
        NuclideData data;
        result = ReadNuclideBody(cursor, catalog.header, nuclide, KeepMask{}, data, error);
        if (result == ScanResult::kOk)
            result = ReadTemperatures(cursor, nuclide, data, error);
        // The thermal blocks after the temperatures are not read here: the skip passes over them
        // to the next record.
        if (result == ScanResult::kOk && !cursor.SkipPast(kSeparator))
            result = ScanResult::kEof;
        // This also runs after a failed step, so the last entry may be incomplete when the result
        // is false.
        summary.temps.assign(data.temps.begin(), data.temps.begin() + data.nTemps);
        catalog.nuclides.push_back(std::move(summary));
    }
    if (result == ScanResult::kEof)
        error = EndOfFileMessageAt(cursor);
    return result == ScanResult::kOk;
}

} // namespace

bool ReadLibraryCatalog(const std::string& path, LibraryCatalog& catalog, std::string& error) {
    ScanCursor cursor;
    return ReadLibraryCatalog(cursor, path, catalog, error);
}

bool ReadLibraryCatalog(ScanCursor& cursor, const std::string& path, LibraryCatalog& catalog,
                        std::string& error) {
    try {
        return ReadLibraryCatalogWhole(cursor, path, catalog, error);
    } catch (const std::bad_alloc&) {
        catalog = LibraryCatalog{};
        error = NotEnoughMemoryText(path);
        return false;
    }
}

} // namespace qelvar
