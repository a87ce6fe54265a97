#pragma once
// The resonance integral section that precedes a graph's section in the data file while the
// resonance integral table plot is shown: the graph's loaded tables, one line per resonance
// group, against background cross section (at the chosen temperature) or against temperature
// (at the chosen background cross section). Exact printf patterns, "C" locale.

#include <string>

namespace qelvar {

struct GraphRecord;
struct RitRecord;

// Absorption graphs write the absorption table, Fission graphs the fission table; other types
// only the title line. A group line carries the values of the rows (or columns) within 0.1 of
// the chosen point; a table that is not loaded, or does not have the size of the lists, gives
// group lines without values.
std::string WriteRitSection(const GraphRecord& graph, const RitRecord& rit, bool bVsSigma);

} // namespace qelvar
