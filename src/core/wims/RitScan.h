#pragma once
// The records of the resonance table section: one block per resonance group, each a run of
// table records ("%d %f %d %d" header, nT temperatures, nS background cross sections, nT x nS
// values row by row) ended by a separator. Every count is checked before anything is read or
// allocated, and the separator is recognised where a record header should be, so that a
// nuclide missing from a block is reported there instead of being looked for in the next one.

#include "core/wims/LibraryScan.h"

#include <string>
#include <vector>

namespace qelvar {

class ScanCursor;

struct RitTableHeader {
    int unused = 0;
    float id = 0;
    int nTemps = 0;
    int nSigmas = 0;

    // The identifier truncated toward zero equals `nin`.
    bool Matches(int nin) const;
    // The identifier as an integer (-1 when it is not a number that fits one).
    int Id() const;
    long long Values() const { return static_cast<long long>(nTemps) * nSigmas; }
};

// The lists and the values of one record; any of the three may be left out (skipped).
struct RitTableBody {
    std::vector<float> temps;
    std::vector<float> sigmas;
    std::vector<float> values; // row = temperature, column = background cross section
};

// Reads a record header. kOk with `blockEnd` set when the token there is the separator that
// ends the block (nothing else is read then); kEof when the file ends where a header would
// start; kError when it ends inside one, when the header is malformed, its identifier has no
// whole part that fits an integer, or its counts are negative.
ScanResult ReadRitHeader(ScanCursor& cursor, RitTableHeader& header, bool& blockEnd,
                         std::string& error);

// Reads the rest of the record whose header was just read, keeping the parts asked for.
// kError (with file and line) when the file cannot hold what the counts announce.
ScanResult ReadRitBody(ScanCursor& cursor, const RitTableHeader& header, bool keepLists,
                       bool keepValues, RitTableBody& body, std::string& error);

// Reads records of the block, skipping those of other nuclides, until the record of `nin`;
// `block` (0-based) only names the block in messages. The block's end before a match is an
// error that says so.
ScanResult FindRitTable(ScanCursor& cursor, int nin, int block, RitTableHeader& header,
                        std::string& error);

// The record that directly follows a nuclide's absorption table (its nu-fission table).
ScanResult ReadFissionRitHeader(ScanCursor& cursor, int nin, int block, RitTableHeader& header,
                                std::string& error);

// Checks what the data model needs of a table whose lists are used: 1 to 8 temperatures and
// 1 to 16 background cross sections.
ScanResult CheckRitCounts(const ScanCursor& cursor, const RitTableHeader& header, int nin,
                          int block, std::string& error);

// A tabulated list the interpolation can use: finite, not negative, strictly increasing.
bool IsAscendingRitList(const std::vector<float>& list);

// Checks the lists of a table that is interpolated: finite, not negative, strictly
// increasing (the brackets and the interpolation divide by their differences).
ScanResult CheckRitLists(const ScanCursor& cursor, const RitTableBody& body, int nin, int block,
                         std::string& error);

// Cursor at the first resonance block, from just after the library header (which ends at the
// first separator): skips the nuclide records.
ScanResult SkipToRitSection(ScanCursor& cursor, const LibraryHeader& header);

} // namespace qelvar
