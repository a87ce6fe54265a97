#pragma once
// The resonance integral tables at the end of a library: replacing a graph's resonance-group
// values by the tables interpolated at its chosen point, and loading the whole tables of a
// graph for the table plot and its export.

#include "core/wims/LibraryScan.h"

#include <string>

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;
class ScanCursor;
struct GraphRecord;
struct RitRecord;

// Runs inside the reader with the cursor inside nuclide record `position`: replaces the
// resonance-group values of `graph` by the tables interpolated at the point chosen in `rit`.
// Absorption (types 0, 2, 5, 7) from the absorption table; with NF = 3 the nu-fission table
// gives fission (4, 5; divided by the record's nubar, 0 where there is no fission) or
// nu-fission (6, 7). A table that is used must have the sizes of the lists in `rit` (those of
// the first resonance block); a table that is not used is only skipped.
ScanResult ApplyRitTables(ScanCursor& cursor, int nuclideId, int position, int nLibNuclides,
                          GraphRecord& graph, const RitRecord& rit, int nFastGroups, int nResGroups,
                          int nf, std::string& error);

// Whether ReadRitTables fills the tables of a graph of `reaction` whose nuclide has fission
// flag `nf`: Absorption graphs (the absorption table), Fission and NuFission graphs when the
// nuclide has a nu-fission table (NF = 3). The tables of other graphs stay 0: they are not
// the graph's quantity (Total, Abs_Fis and Eta mix several), so nothing shows them.
bool FillsRitTables(int reaction, int nf);

// Loads rit.ppTables of a graph from the library at `path`: one table per resonance group,
// filled with absorption values for an Absorption graph, with fission values (nu-fission
// divided by the nuclide's nubar of the group) for a Fission graph and with the nu-fission
// values for a NuFission graph whose nuclide has NF = 3; allocated and left 0 for other types. The
// previous tables are dropped first. A stored table always has the counts of the record's list of
// that table, so a reader of ppTables can index it with them. False after telling the user (the
// end-of-file message, or what is wrong and where); the tables read so far stay.
bool ReadRitTablesFile(const std::string& path, const GraphRecord& graph, RitRecord& rit,
                       int nuclideId, Messages& messages);

// The same for graph slot `slot` and library `libIndex` of the set.
bool ReadRitTables(const LibrarySet& libraries, int libIndex, GraphSet& graphs, int slot,
                   int nuclideId, Messages& messages);

} // namespace qelvar
