#pragma once
// Graphs built in memory for the plot tests: a group structure and one value per group, with
// the arrays the reaction type reads.

#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"

#include <vector>

namespace qelvar::test {

// Puts a graph of `reaction` into `slot` whose plotted value of group g is values[g]
// (for Eta and Nubar the ratio nu-fission / absorption or fission). The groups are split
// `fast`, `resonance`, the rest thermal.
void SetGraph(GraphSet& set, int slot, int reaction, const std::vector<float>& bounds,
              const std::vector<float>& values, int fast, int resonance);

// Boundaries 10^top, 10^(top-1), ... 10^bottom eV: one group per decade.
std::vector<float> DecadeBounds(int top, int bottom);

// Graphs over the twelve decades from 1e7 down to 1e-5 eV (4 fast and 4 resonance groups)
// and the view that shows them.
struct DecadeScene {
    GraphSet set;
    ViewState view;
    // Graph `slot` with values[g] in group g; a short list repeats its last value.
    void Put(int slot, int reaction, std::vector<float> values);
};

} // namespace qelvar::test
