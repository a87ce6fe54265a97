#pragma once
// The resonance table choice of a graph: the chosen point of each table it uses and the
// brackets of that point in the table's lists, as Add and Edit store them before the read.

#include "core/model/GraphRecord.h"

namespace qelvar {

struct RitBracket {
    int lo = 0;
    int hi = 0;
};

// The pair (lo, hi) of `x` in the `n` ascending `values`: (0, 0) for a single entry (or none);
// (0, 1) below the first; (n - 2, n - 1) above the last; otherwise (j, j + 1) for the highest
// j with values[j] <= x <= values[j + 1], so a value equal to an inner entry brackets with the
// next one.
RitBracket LocateRitBrackets(float x, const float* values, int n);

struct RitPoint {
    float fSigma = 0; // barn
    float fTemp = 0;  // K
};

// Which tables a reaction type takes a chosen point for: absorption for the kinds that read
// the absorption table (Total, Absorption, Abs_Fis, Eta). Fission, adding: for Fission and
// Abs_Fis, and for NuFission and Eta when the fission flag is 3; editing: for Fission and
// NuFission, and for Abs_Fis and Eta when the fission flag is 3.
bool UsesAbsRitChoice(int reaction);
bool UsesFisRitChoice(int reaction, int nFissionFlag, bool bEditing);

// Stores the points the reaction type uses into `rit` with their brackets (from the record's
// own lists and counts); the other table's fields are left as they are.
void StoreRitChoice(RitRecord& rit, int reaction, const RitPoint& abs, const RitPoint& fis,
                    bool bEditing);

// Whether the table's chosen point lies outside the span of its temperatures or of its
// background cross sections: its values are then extrapolated from the table's edge.
bool RitPointOutsideTable(const RitRecord& rit, const RitTableFields& table);

// A row or column of a table is the chosen point's when its tabulated value lies within
// kRitPointTolerance of the chosen one (K or barn).
constexpr double kRitPointTolerance = 0.1;

// Whether a tabulated value lies within `tolerance` of the chosen one.
bool NearRitPoint(float tabulated, float chosen, double tolerance = kRitPointTolerance);
// Whether a tabulated temperature is the chosen one: within kRitPointTolerance, or the same
// whole kelvin. The selection dialog offers the temperatures truncated to whole kelvin, so a
// row of 293.6 K is chosen as 293 K and must still be the row shown and exported.
bool AtRitTemperature(float tabulated, float chosen);

} // namespace qelvar
