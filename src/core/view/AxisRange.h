#pragma once
// The energy axis bounds from the energy range choice and the group structures of the graphs
// in use, and the rounded ranges of the Eta/Nubar axis.

#include "core/model/ViewState.h"

namespace qelvar {

class GraphSet;

// Truncates a decade exponent toward zero, held to the exponents of single-precision numbers
// (-45 to 39; 0 for NaN): a boundary or a value of 0, below 0 or not finite, as a damaged
// library may hold, must not give an axis of billions of decades to draw.
int TruncDecade(double exponent);

// Sets `axisMin`/`axisMax` (decade exponents, or eV on a linear energy axis) and, for a user
// range, `m_bLinearEnergy` and `m_nLinearStep`. With no graph in use: (15, -15). A user range
// whose rounded bounds coincide is widened by one step (one decade, or `m_nLinearStep` eV),
// so an axis never has zero width.
void ComputeAxisRange(const GraphSet& set, ViewState& view, int& axisMin, int& axisMax);

// Rounded range of the Eta values of the Eta graphs inside the energy window (+0.5).
void GetEtaRange(const GraphSet& set, const ViewState& view, float& low, float& high);
// The same for Nubar graphs, rounded to quarters. On a linear energy axis a group counts when
// its upper boundary in eV lies inside the window, as for Eta.
void GetNubarRange(const GraphSet& set, const ViewState& view, float& low, float& high);

} // namespace qelvar
