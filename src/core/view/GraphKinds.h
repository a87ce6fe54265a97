#pragma once
// Which kinds of graph are in use: they decide which value axes a plot draws.

namespace qelvar {

class GraphSet;
struct GraphRecord;
struct ViewState;

// The graph is drawn against the second value axis (Eta, Nubar).
bool OnSecondAxis(const GraphRecord& graph);

// Graphs in use by their value axes.
bool HasEta(const GraphSet& set, const ViewState& view);
// Some graph is drawn against the cross-section axis (neither Eta nor Nubar).
bool HasCrossSection(const GraphSet& set, const ViewState& view);
bool HasNubar(const GraphSet& set, const ViewState& view);
// Every graph in use is Nubar (also true with no graph in use).
bool AllNubar(const GraphSet& set, const ViewState& view);

// All four at once, as a plot asks for them.
struct GraphKinds {
    bool eta = false;
    bool crossSection = false;
    bool nubar = false;
    bool allNubar = false;
    bool RightAxis() const { return eta || nubar; }
};
GraphKinds FindGraphKinds(const GraphSet& set, const ViewState& view);

} // namespace qelvar
