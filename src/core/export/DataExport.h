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

// The text of the save dialog's check box for a graph: "LIB,name,Abbr,temperature part". A
// table point beyond its table is followed by ", outside the table".
std::string GraphDescription(const GraphRecord& graph, const RitRecord& rit);

// The first line of a graph's section, "LIB name Type temperature \n". For a graph read with
// resonance tables (`rit` given), the points used follow the temperature on the same line, so
// that readers taking four fields and then the next line are not disturbed:
// "... 293 (RIT:- Bkg. Sig=50 barn, T=293) \n", for types that use both tables
// "(RIT:- Bkg. Sig=50 barn, T=293; fission Bkg. Sig=50 barn, T=293)", each point followed by
// ", outside the table" when it lies beyond its table.
std::string GraphDescriptionLine(const GraphRecord& graph, const RitRecord* rit = nullptr);

// Description line, column header and one row per group of a loaded graph.
std::string FormatGraphSection(const GraphRecord& graph, const RitRecord* rit = nullptr);

// The whole file's text for the checked graphs among the first view.m_nGraphs, in slot order;
// while the view shows the resonance integral table plot (m_bRit), each graph's resonance
// integral section comes before its own.
std::string FormatDataFile(const GraphSet& set, const ViewState& view,
                           const std::array<bool, kMaxGraphs>& checks);

} // namespace qelvar
