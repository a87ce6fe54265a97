#pragma once
// One graph as a step line over the energy axis, with its symbols: the drawing that the
// log-log, linear and ratio plots share. Drawing runs from group 0 (the highest energy, at the
// right) to the left; each drawn group is a riser to its value at its upper boundary and a
// flat part to its lower boundary, and a group left out is bridged by the next riser.

#include <functional>

namespace qelvar {

class Surface;
struct GraphRecord;
struct ViewState;

// The visibility tolerances of the drawing rules: the log-log plot's steps end within a pixel
// of the axis end, the linear plot's count groups up to 0.1 past it and clip them at the frame.
inline constexpr double kLogLogBeyond = 0.00001;
inline constexpr double kLinearBeyond = 0.1;

struct StepRule {
    // A group is visible while its upper boundary lies from the axis start to this far (axis
    // units: decades or eV) past the axis end.
    double fBeyond = 0;
    // The ratio plot draws a group's symbol at the top of its riser, before the flat part; the
    // others draw it over the flat part.
    bool bSymbolBeforeFlat = false;
    int nScaleX = 1;
    int nSymbolX = 0; // symbols are 1.5 of these units in size (SymbolMetrics)
    int nSymbolY = 0;
    int nSymbolStep = 1;
};

// The logical y of group j, or false for a group that is left out.
using StepY = std::function<bool(int j, int& y)>;

// Draws the visible groups of the graph in slot `slot` with the current pen. A graph with no
// visible group (drawn or left out) but one that holds the axis end (a range inside one wide group)
// draws that group from the axis end to its lower boundary, so the window shows its value.
void DrawSteps(Surface& surface, const ViewState& view, const GraphRecord& graph, int slot,
               const StepRule& rule, const StepY& yOf);

} // namespace qelvar
