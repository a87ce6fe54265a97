#pragma once
// The ranges that zooms by mouse replaced, newest last: Zoom Out goes back through them, down
// to the range before the first zoom. A range chosen in the Energy Range dialog starts over.

#include "core/view/EnergyRangeChoice.h"

#include <vector>

namespace qelvar {

class Messages;
struct ViewState;

class ZoomHistory {
public:
    // Sets fLow..fHigh eV as the user range, exactly as OK in the Energy Range dialog sets it
    // with "User Defined" and "By eV" chosen, and keeps the range and dialog state it replaces.
    // True when the view is to be redrawn; a refused span changes nothing.
    bool ZoomIn(float fLow, float fHigh, EnergyRangeChoice& choice, ViewState& view,
                Messages& messages);
    // Puts back the range and dialog state of the newest zoom; false when there is none.
    bool ZoomOut(EnergyRangeChoice& choice, ViewState& view);
    bool CanZoomOut() const { return !m_steps.empty(); }
    void Clear() { m_steps.clear(); }

private:
    struct Step {
        int nEnergyRange = 0;
        float fEnergyMin = 0;
        float fEnergyMax = 0;
        EnergyRangeChoice choice;
    };
    std::vector<Step> m_steps;
};

} // namespace qelvar
