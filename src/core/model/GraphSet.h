#pragma once
// The document's data model: eight graph slots, their resonance table settings, and the symbol
// step shared by all graphs.

#include "core/model/GraphRecord.h"

#include <array>

namespace qelvar {

// Colour of each slot at construction and after Clear All.
ColorRef DefaultSlotColor(int slot);

class GraphSet {
public:
    GraphSet();

    // Puts a slot back to its construction state (arrays released, colour of the slot).
    void ResetSlot(int slot);

    std::array<GraphRecord, kMaxGraphs> m_graphs;
    std::array<RitRecord, kMaxGraphs> m_ritRecords;
    int m_nSymbolStep = 5;
};

} // namespace qelvar
