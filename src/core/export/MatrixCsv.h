#pragma once
// The P0 scattering matrix of a graph as comma-separated values: a header row "From group,
// HighEnergy (eV),LowEnergy (eV)" and one column per to-group (its number), then one row per
// from-group with its boundaries and the matrix row; the conventions of the CSV export (line
// feeds, shortest single-precision numbers, "C" locale).

#include "core/model/GraphRecord.h"

#include <string>

namespace qelvar {

// False (and `error` says why) when the graph has no scattering rows.
bool FormatMatrixCsv(const GraphRecord& graph, std::string& text, std::string& error);

} // namespace qelvar
