#pragma once
// The resonance integral tables at the end of a library.

#include "wims/LibraryScan.h"

#include <string>

namespace qelvar {

class ScanCursor;
struct GraphRecord;
struct RitRecord;

// Runs inside the reader with the cursor inside nuclide record `position`: replaces the
// resonance-group values of `graph` by the tables interpolated at the point chosen in `rit`.
ScanResult ApplyRitTables(ScanCursor& cursor, int nuclideId, int position, int nLibNuclides,
                          GraphRecord& graph, const RitRecord& rit, int nFastGroups,
                          int nResGroups, int nf, std::string& error);

} // namespace qelvar
