#include "core/view/RatioCommand.h"

#include "core/model/GraphDescription.h"
#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/RitChoice.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"
#include "core/util/Messages.h"
#include "core/util/Truncate.h"

namespace qelvar {

void SelectReferenceModel::OnInitDialog() {
    m_bChecked.fill(0);
    m_bChecked[0] = 1;
    m_nSelection = 0;
}

void SelectReferenceModel::OnClickRadio(int k) {
    if (k < 0 || k >= kMaxGraphs)
        return;
    for (int i = 0; i < kMaxGraphs; ++i)
        m_bChecked[static_cast<size_t>(i)] = i == k ? 1 : 0;
    m_nSelection = k;
}

RatioCommandState UpdateRatioCommand(const GraphSet& set, const ViewState& view) {
    RatioCommandState state;
    state.bEnabled = true;
    for (int g = 1; g < view.m_nGraphs && g < kMaxGraphs; ++g)
        if (set.m_graphs[static_cast<size_t>(g)].nReaction != set.m_graphs[0].nReaction)
            state.bEnabled = false;
    state.bChecked = state.bEnabled && view.m_bRatio;
    return state;
}

std::string ReferenceDescription(const GraphSet& set, int slot) {
    const auto at = static_cast<size_t>(slot);
    return FormatGraphDescription(set.m_graphs[at], set.m_ritRecords[at],
                                  DescriptionStyle::kReference);
}

RatioStep BeginViewRatio(const GraphSet& set, ViewState& view, Messages& messages,
                         SelectReferenceModel& dialog) {
    const int groups0 = set.m_graphs[0].Groups();
    for (int g = 1; g < view.m_nGraphs && g < kMaxGraphs; ++g) {
        if (set.m_graphs[static_cast<size_t>(g)].Groups() != groups0) {
            messages.Tell(kGroupsDifferMessage);
            return RatioStep::kUnchanged;
        }
    }
    if (view.m_bRatio) {
        view.m_bRatio = false;
        return RatioStep::kRedraw;
    }
    // The mode goes on only with OK: a paint while the dialog is open still shows the ordinary
    // plot, not a ratio against the reference about to be replaced.
    dialog.m_nGraphCount = view.m_nGraphs;
    dialog.m_bChecked.fill(0);
    dialog.m_bChecked[0] = 1;
    for (int k = 0; k < kMaxGraphs; ++k)
        dialog.m_strGraph[static_cast<size_t>(k)] =
            k < view.m_nGraphs ? ReferenceDescription(set, k) : std::string();
    return RatioStep::kAsk;
}

void EndViewRatio(ViewState& view, bool bOk, const SelectReferenceModel& dialog) {
    view.m_bRatio = bOk;
    view.m_nReference = dialog.m_nSelection;
}

} // namespace qelvar
