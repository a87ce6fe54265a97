#include "core/model/RitChoice.h"

#include "core/model/ReactionType.h"

#include "core/util/Truncate.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

RitBracket LocateRitBrackets(float x, const float* values, int n) {
    // A single tabulated background cross section has no interval either: (0, 0) keeps every
    // index inside the list.
    if (n <= 1 || !values)
        return {0, 0};
    if (x < values[0])
        return {0, 1};
    if (x > values[n - 1])
        return {n - 2, n - 1};
    RitBracket bracket{0, 1}; // a NaN point, or a list out of order, brackets nothing
    for (int j = 0; j + 1 < n; ++j)
        if (values[j] <= x && x <= values[j + 1])
            bracket = {j, j + 1};
    return bracket;
}

bool UsesAbsRitChoice(int reaction) {
    return DescribeReaction(reaction).absTable;
}

bool UsesFisRitChoice(int reaction, int nFissionFlag, bool bEditing) {
    const ReactionDescriptor& type = DescribeReaction(reaction);
    if (type.fissionTable == FissionTableUse::kNone)
        return false;
    // Adding takes the fission point at once for the kinds whose fission values come from the
    // table; editing for the kinds that read no other table. The rest only where the nuclide
    // has the fission table.
    const bool always = bEditing ? !type.absTable : type.fissionTable == FissionTableUse::kFission;
    return always || nFissionFlag == 3;
}

namespace {
void StorePoint(RitRecord& rit, const RitTableFields& table, const RitPoint& point) {
    rit.*table.fTemp = point.fTemp;
    rit.*table.fSigma = point.fSigma;
    rit.*table.bChosen = true;
    const RitBracket temp = LocateRitBrackets(point.fTemp, (rit.*table.temps).data(),
                                              std::clamp(rit.*table.nTemps, 0, kMaxRitTemps));
    const RitBracket sigma = LocateRitBrackets(point.fSigma, (rit.*table.sigmas).data(),
                                               std::clamp(rit.*table.nSigmas, 0, kMaxRitSigmas));
    rit.*table.nTempLo = temp.lo;
    rit.*table.nTempHi = temp.hi;
    rit.*table.nSigmaLo = sigma.lo;
    rit.*table.nSigmaHi = sigma.hi;
}
} // namespace

void StoreRitChoice(RitRecord& rit, int reaction, const RitPoint& abs, const RitPoint& fis,
                    bool bEditing) {
    if (UsesAbsRitChoice(reaction))
        StorePoint(rit, kAbsTableFields, abs);
    if (UsesFisRitChoice(reaction, rit.nFissionFlag, bEditing))
        StorePoint(rit, kFisTableFields, fis);
}

namespace {
// Whether `x` lies outside the span of the `n` listed values (a NaN lies outside every span).
bool OutsideList(float x, const float* values, int n) {
    if (n <= 0)
        return false;
    const auto [lo, hi] = std::minmax_element(values, values + n);
    return !(x >= *lo && x <= *hi);
}
} // namespace

bool RitPointOutsideTable(const RitRecord& rit, const RitTableFields& table) {
    return OutsideList(rit.*table.fTemp, (rit.*table.temps).data(),
                       std::clamp(rit.*table.nTemps, 0, kMaxRitTemps)) ||
           OutsideList(rit.*table.fSigma, (rit.*table.sigmas).data(),
                       std::clamp(rit.*table.nSigmas, 0, kMaxRitSigmas));
}

bool NearRitPoint(float tabulated, float chosen, double tolerance) {
    return std::fabs(static_cast<double>(tabulated) - static_cast<double>(chosen)) <= tolerance;
}

bool AtRitTemperature(float tabulated, float chosen) {
    return NearRitPoint(tabulated, chosen) ||
           (std::isfinite(tabulated) && std::isfinite(chosen) &&
            TruncatedKelvin(tabulated) == TruncatedKelvin(chosen));
}

} // namespace qelvar
