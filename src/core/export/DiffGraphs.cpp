/*
 * Turns a comparison finding into a two-graph ratio plot. The finding is mapped to one graph
 * choice per library, differing in library index and identifier, and both graphs are loaded into a
 * working copy of the graph set. The caller's set and view change after both loads succeed.
 */
#include "core/export/DiffGraphs.h"

#include "core/graphs/GraphLoader.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/view/RatioCommand.h"

namespace qelvar {

namespace {

// Kinds not handled here, such as "temperatures" or "only-in-a", give false, as does a "values"
// finding with an unknown type name. The choice may then be partly filled.
bool ChoiceOf(const DiffFinding& f, int libIndex, int nin, GraphChoice& choice) {
    choice = GraphChoice{};
    choice.libIndex = libIndex;
    choice.nin = nin;
    choice.temperature = f.temperature;
    if (f.kind == "values") {
        if (!FindReactionType(f.type))
            return false;
        choice.reaction = ReactionTypeFromName(f.type);
    } else if (f.kind == "matrix") {
        choice.reaction = ReactionCode(ReactionType::kScattering);
    } else if (f.kind == "resonance-table") {
        const bool nuFission = f.type == kNuFissionTableType;
        choice.reaction = nuFission ? ReactionCode(ReactionType::kNuFission)
                                    : ReactionCode(ReactionType::kAbsorption);
        choice.bRit = true;
        const RitPoint point{f.ritSigma, f.ritTemperature};
        (nuFission ? choice.fisPoint : choice.absPoint) = point;
    } else {
        return false;
    }
    return true;
}

} // namespace

bool DiffFindingHasGraphs(const DiffFinding& f) {
    GraphChoice choice;
    // Library index 0 is a dummy here, since the choice is thrown away and just the result counts.
    return f.ninA != 0 && f.ninB != 0 && ChoiceOf(f, 0, f.ninA, choice);
}

bool ShowDiffFinding(const LibrarySet& libraries, int libA, int libB, const DiffFinding& finding,
                     GraphSet& graphs, ViewState& view, Messages& messages) {
    if (!DiffFindingHasGraphs(finding))
        return false;
    // Loading into a copy means that a failure on the second graph leaves the caller's first slot
    // intact.
    GraphSet loaded = graphs;
    const int libs[2] = {libA, libB};
    const int nins[2] = {finding.ninA, finding.ninB};
    for (int slot = 0; slot < 2; ++slot) {
        GraphChoice choice;
        // The result can be ignored because DiffFindingHasGraphs has already accepted this
        // finding.
        ChoiceOf(finding, libs[slot], nins[slot], choice);
        loaded.ResetSlot(slot);
        if (LoadGraphIntoSlot(libraries, loaded, slot, choice, messages) != ReadStatus::kLoaded)
            return false;
    }
    for (int slot = 2; slot < kMaxGraphs; ++slot)
        loaded.ResetSlot(slot);
    graphs = std::move(loaded);
    view.m_nGraphs = 2;
    view.m_bMatrix = false;
    view.m_bRit = false;
    SelectReferenceModel reference;
    reference.m_nGraphCount = 2;
    reference.OnInitDialog();
    reference.OnClickRadio(0);
    EndViewRatio(view, true, reference);
    return true;
}

} // namespace qelvar
