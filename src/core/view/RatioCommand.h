#pragma once
// The Ratio... command: its enabling and check mark, the group-count check, and the reference
// dialog's state (one radio button per graph in use, described by library, nuclide, type of
// data and temperature or resonance table point).

#include "core/model/GraphRecord.h"

#include <array>
#include <string>

namespace qelvar {

class GraphSet;
class Messages;
struct ViewState;

// The dialog's members: the view fills count, checks and texts; the radios set the selection.
struct SelectReferenceModel {
    int m_nGraphCount = 0;
    std::array<int, kMaxGraphs> m_bChecked{};
    std::array<std::string, kMaxGraphs> m_strGraph;
    int m_nSelection = 0;

    // The first radio checked and selected.
    void OnInitDialog();
    void OnClickRadio(int k);
    // Radio k is offered for a slot in use (radio 0 always).
    bool ShowsRadio(int k) const { return k == 0 || (k >= 0 && k < m_nGraphCount); }
};

struct RatioCommandState {
    bool bEnabled = false;
    bool bChecked = false;
};

// Enabled with no or one graph, or when every graph in use has graph 0's type of data; the
// check mark shows the ratio mode while enabled.
RatioCommandState UpdateRatioCommand(const GraphSet& set, const ViewState& view);

// "library,nuclide,type,temperature", or the resonance table point in place of the temperature.
std::string ReferenceDescription(const GraphSet& set, int slot);

enum class RatioStep {
    kUnchanged, // the group counts differ: told, nothing changed
    kRedraw,    // the mode went off
    kAsk,       // the mode went on: run the dialog, then EndViewRatio
};

// The command up to the dialog: the group-count check, the mode switched off when it was on,
// else the dialog's state.
RatioStep BeginViewRatio(const GraphSet& set, ViewState& view, Messages& messages,
                         SelectReferenceModel& dialog);
// After the dialog: OK switches the mode on, anything else leaves it off; the selection is the
// reference in both cases.
void EndViewRatio(ViewState& view, bool bOk, const SelectReferenceModel& dialog);

// The message when the graphs' group counts differ.
inline constexpr const char* kGroupsDifferMessage =
    " No. of Groups differ in graphs. Comparision is not possible ";

} // namespace qelvar
