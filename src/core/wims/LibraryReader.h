#pragma once
// Fills one graph slot from a WIMS-D library: group structure, the nuclide's data for the
// slot's reaction type at the requested temperature, the resonance tables when the slot asks
// for them, and the symbol from the material list. The library is read from its start on every
// call.

#include <string>

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;
struct GraphRecord;
struct RitRecord;

enum class ReadStatus {
    kLoaded,     // the slot holds the graph
    kNotFissile, // the reaction type needs fission data that the nuclide does not have
    kFailed,     // the file could not be read as a library; the user has been told why
};

// Reads into `slot`, whose identity fields, nReaction, bRit, bOutScattering and (for bRit)
// `rit` the caller has set. `temperature` is in K, or -1 for the first temperature. Unless
// kLoaded, the slot is left without arrays: a slot never keeps half of a graph.
ReadStatus ReadGraphFile(const std::string& libPath, GraphRecord& slot, const RitRecord& rit,
                         int nuclideId, int temperature, Messages& messages);

// The same for library `libIndex` of the set and graph slot `slot`.
ReadStatus ReadGraphData(const LibrarySet& libraries, int libIndex, GraphSet& graphs, int slot,
                         int nuclideId, int temperature, Messages& messages);

} // namespace qelvar
