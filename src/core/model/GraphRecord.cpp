#include "model/GraphRecord.h"

namespace qelvar {

void GraphRecord::ReleaseArrays() {
    pScatter.clear();
    pTransport.clear();
    pAbsorption.clear();
    pNuFission.clear();
    pFission.clear();
    pLibNuclideIds.clear();
    pEnergyBounds.clear();
}

} // namespace qelvar
