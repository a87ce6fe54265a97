#pragma once
// Loading a chosen graph into a slot the way the program's Add does: identity into the slot,
// NIN from the material list, the reader, then the symbol by name.

#include "core/model/GraphRecord.h"
#include "core/model/RitChoice.h"
#include "core/wims/LibraryReader.h"

#include <optional>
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
    // Replace the resonance-group values by the resonance tables at the chosen points.
    bool bRit = false;
    // The chosen point of the absorption and of the nu-fission table; when absent, the
    // tables' first entries, as the selection dialog offers them. A point the reaction type
    // does not use is ignored.
    std::optional<RitPoint> absPoint;
    std::optional<RitPoint> fisPoint;
    // The slot's RitRecord already holds the fission flag and the table lists (the selection
    // dialog read them); otherwise they are read here first.
    bool bRitListsLoaded = false;
};

// "<nuclide> is not Fissile " in the information box of a type choice that needs fission data.
void TellNotFissile(const std::string& nuclide, Messages& messages);

// Fills `slot` with the choice. kNotFissile after telling the user "<name> is not Fissile ";
// kFailed when the nuclide or the file could not be read (the user has been told). The slot
// keeps its pen and symbols flag. With bRit, the chosen points and their brackets are stored
// in the slot's RitRecord before the read, as Add does; a nuclide that offers no tables for
// the reaction type is refused.
ReadStatus LoadGraphIntoSlot(const LibrarySet& libraries, GraphSet& graphs, int slot,
                             const GraphChoice& choice, Messages& messages);

} // namespace qelvar
