#include "core/wims/LibraryCatalog.h"

#include "core/wims/ScanCursor.h"

namespace qelvar {

bool ReadLibraryCatalog(const std::string& path, LibraryCatalog& catalog, std::string& error) {
    catalog = LibraryCatalog{};
    ScanCursor cursor;
    if (!OpenLibrary(cursor, path, error))
        return false;
    ScanResult result = ReadLibraryHeader(cursor, catalog.header, true, error);
    for (int k = 1; result == ScanResult::kOk && k <= catalog.header.Nuclides(); ++k) {
        NuclideSummary summary;
        NuclideHeader& nuclide = summary.header;
        result = ReadNuclideHeader(cursor, nuclide, error);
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
        if (result == ScanResult::kOk && !cursor.SkipPast(kSeparator))
            result = ScanResult::kEof;
        summary.temps.assign(data.temps.begin(), data.temps.begin() + data.nTemps);
        catalog.nuclides.push_back(std::move(summary));
    }
    if (result == ScanResult::kEof)
        error = EndOfFileMessageAt(cursor);
    return result == ScanResult::kOk;
}

} // namespace qelvar
