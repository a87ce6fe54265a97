#pragma once
// The status bar's text while the pointer is over the plot: the group under the pointer and
// each graph's value in it, read through the same inversion as the coordinates readout.

#include "core/view/Mapping.h"
#include "core/view/Readout.h"

#include <string>

namespace qelvar {

class GraphSet;
struct GraphRecord;
struct ViewState;

// The group of `graph` whose span holds `energy` (eV): upper boundary >= energy > lower
// boundary, counted from 0 as the data files count groups; -1 outside the graph's structure.
int FindGroupAt(const GraphRecord& graph, double energy);

// The text for the pointer at client pixel `pointer` of a client area of width x height
// pixels, e.g. "Group 12: 1.2 keV - 800 eV; 1: 12.5 barn; 2: Eta 2.05". The group and its
// boundaries are those of graph 1; each graph in use follows in graph order with its value in
// its own group at that energy, as its plot shows it (barn, Eta, Nubar, or % in the ratio plot),
// and "-" where the plot leaves the group out. Empty when the pointer is not inside the axes of
// a log-log, linear or ratio plot, or lies in no group of graph 1.
std::string ComputeHoverText(const GraphSet& set, const ViewState& view, int nLibraries,
                             Point pointer, int width, int height);
// The same from the readout of that pointer, when the caller has it already (the view computes
// one readout per mouse move for the coordinates window and the status bar).
std::string HoverTextAt(const GraphSet& set, const ViewState& view, const ReadoutPoint& point,
                        Point pointer);

} // namespace qelvar
