/*
 * Gives the graph slots their starting state; the constructor and later resets share ResetSlot.
 */
#include "core/model/GraphSet.h"

namespace qelvar {

ColorRef DefaultSlotColor(int slot) {
    static constexpr std::array<ColorRef, kMaxGraphs> kColors = {0x00FF0000, 0x00008000, 0x00000080,
                                                                 0x00008080, 0x00800080, 0x008000FF,
                                                                 0x00800040, 0x00408000};
    // The remainder keeps the index inside the array: slot 9 would get the colour of slot 1.
    return kColors[static_cast<size_t>(slot) % kMaxGraphs];
}

GraphSet::GraphSet() {
    for (int slot = 0; slot < kMaxGraphs; ++slot)
        ResetSlot(slot);
}

void GraphSet::ResetSlot(int slot) {
    GraphRecord& graph = m_graphs[static_cast<size_t>(slot)];
    graph = GraphRecord{};
    // Has to follow the assignment above, which sets the pen colour to 0.
    graph.logPen = LogPen{kPenSolid, 1, DefaultSlotColor(slot)};
    m_ritRecords[static_cast<size_t>(slot)] = RitRecord{};
}

} // namespace qelvar
