#pragma once
// The cross-section data file (.dat): one section per chosen graph, exact printf patterns,
// always in the "C" locale.

#include "core/model/GraphRecord.h"

#include <array>
#include <string>

namespace qelvar {

class GraphSet;
struct ViewState;

// "Total", "Out Scat"/"Scat", "Abs", ... as the save dialog lists graphs.
std::string ReactionAbbreviation(const GraphRecord& graph);

// The text of the save dialog's check box for a graph: "LIB,name,Abbr,temperature part".
std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit);

// Description line, column header and one row per group of a loaded graph.
std::string FormatGraphSection(const GraphRecord& graph);

// The whole file's text for the checked graphs among the first view.m_nGraphs, in slot order;
// while the view shows the resonance integral table plot (m_bRit), each graph's resonance
// integral section comes before its own.
std::string FormatDataFile(const GraphSet& set, const ViewState& view,
                           const std::array<bool, kMaxGraphs>& checks);

} // namespace qelvar
