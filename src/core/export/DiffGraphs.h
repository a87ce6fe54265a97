#pragma once
// A finding of the library comparison as graphs: the two graphs it is about, the first
// library's as the reference of the ratio plot.

#include "core/export/LibraryDiff.h"

namespace qelvar {

class GraphSet;
class LibrarySet;
class Messages;
struct ViewState;

// Whether a finding has two graphs to plot (a type of data, a resonance table or a matrix at
// a temperature both libraries have).
bool DiffFindingHasGraphs(const DiffFinding& finding);

// Loads the finding's graphs into slots 0 (library `libA` of the set) and 1 (`libB`) and
// shows them in the ratio plot against slot 0; the other slots are emptied. A matrix finding
// shows the Scattering graphs, a resonance table finding the Absorption (or NuFission) graphs
// with the tables at its point. False when a graph cannot be loaded (the user has been told)
// or the finding has no graphs; the view is then left as it was.
bool ShowDiffFinding(const LibrarySet& libraries, int libA, int libB, const DiffFinding& finding,
                     GraphSet& graphs, ViewState& view, Messages& messages);

} // namespace qelvar
