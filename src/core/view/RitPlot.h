#pragma once
// The resonance integral table plot: for the resonance group m_nRitGroup, the tables of the
// graphs that carry them, in barn, against the background cross section (the tabulated points
// of the chosen temperature and a curve interpolated through the table) or against the
// temperature (the tabulated points of the chosen background cross section joined by lines).
// Draws on a surface that the paint has already filled with the background.

#include <string>

namespace qelvar {

class GraphSet;
class Surface;
struct ViewState;

// Writes the pen width of every graph in use. Without a table value to show it draws a one-line
// notice in place of the axes.
void DrawRitPlot(Surface& surface, GraphSet& set, const ViewState& view);

// The caption of a group from graph 0's boundaries: "Group %d, %.3f - %.3f keV" above 1000 eV
// (both boundaries in keV), else in eV; empty when the group has no boundaries.
std::string RitGroupCaption(const GraphSet& set, const ViewState& view);

} // namespace qelvar
