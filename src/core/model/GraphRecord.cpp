/*
 * Empties and checks the group-wise arrays of a graph slot. An array that is empty or too short
 * for group j passes the check.
 */
#include "core/model/GraphRecord.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

void GraphRecord::ReleaseArrays() {
    pScatter.clear();
    pTransport.clear();
    pAbsorption.clear();
    pNuFission.clear();
    pFission.clear();
    pLibNuclideIds.clear();
    // IsLoaded tests this vector, so the slot counts as not loaded from here on.
    pEnergyBounds.clear();
}

bool GraphRecord::HoldsFiniteValues(int j) const {
    const size_t at = static_cast<size_t>(j);
    for (const std::vector<float>* values : {&pTransport, &pAbsorption, &pNuFission, &pFission})
        if (at < values->size() && !std::isfinite((*values)[at]))
            return false;
    if (at < pScatter.size()) {
        const std::vector<float>& row = pScatter[at].values;
        return std::all_of(row.begin(), row.end(), [](float v) { return std::isfinite(v); });
    }
    return true;
}

} // namespace qelvar
