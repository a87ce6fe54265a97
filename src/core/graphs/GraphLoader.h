#pragma once
// Loading a chosen graph into a slot the way the program's Add does: identity into the slot,
// NIN from the material list, the reader, then the symbol by name.

#include "graphs/GraphRecord.h"
#include "wims/LibraryReader.h"

#include <string>

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;

struct GraphChoice {
    int libIndex = 0;
    std::string nuclideName; // a material list name; empty when `nin` is given
    int nin = -1;            // used instead of the name when >= 0
    int reaction = 0;
    bool outScattering = false;
    int temperature = -1; // K; -1 = the first temperature
};

// Fills `slot` with the choice. kNotFissile after telling the user "<name> is not Fissile ";
// kFailed when the nuclide or the file could not be read (the user has been told). The slot
// keeps its pen and symbols flag.
ReadStatus LoadGraphIntoSlot(const LibrarySet& libraries, GraphSet& graphs, int slot,
                             const GraphChoice& choice, Messages& messages);

} // namespace qelvar
