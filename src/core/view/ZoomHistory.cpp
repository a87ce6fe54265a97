/*
 * Keeps a stack of the ranges that zooms replaced, each with its dialog state, so that both are
 * restored together.
 */
#include "core/view/ZoomHistory.h"

#include "core/model/ViewState.h"
#include "core/view/ViewCommands.h"

namespace qelvar {

bool ZoomHistory::ZoomIn(float fLow, float fHigh, EnergyRangeChoice& choice, ViewState& view,
                         Messages& messages) {
    const Step before{view.m_nEnergyRange, view.m_fEnergyMin, view.m_fEnergyMax, choice};
    // Works on a copy: a refused span leaves the caller's choice and the stack untouched.
    EnergyRangeChoice zoomed = choice;
    zoomed.ClickRange(kUserDefinedRange);
    zoomed.ClickUnit(EnergyUnit::kEV);
    zoomed.m_fMinEnergy = fLow;
    zoomed.m_fMaxEnergy = fHigh;
    if (!OnEnergyRangeDialogClosed(true, zoomed, view, messages))
        return false;
    choice = zoomed;
    m_steps.push_back(before);
    return true;
}

bool ZoomHistory::ZoomOut(EnergyRangeChoice& choice, ViewState& view) {
    if (m_steps.empty())
        return false;
    // A reference into the vector, so the step is removed only after its fields are copied out.
    const Step& step = m_steps.back();
    view.m_nEnergyRange = step.nEnergyRange;
    view.m_fEnergyMin = step.fEnergyMin;
    view.m_fEnergyMax = step.fEnergyMax;
    choice = step.choice;
    m_steps.pop_back();
    return true;
}

} // namespace qelvar
