#include "support/ExportFixture.h"

namespace qelvar::test {

GraphRecord TwoGroupGraph(int reaction) {
    GraphRecord g;
    g.szLibName = "DEMO";
    g.szName = "U-235";
    g.nReaction = reaction;
    g.nTemp = 293;
    g.nFastGroups = 1;
    g.nThermalGroups = 1;
    g.pEnergyBounds = {1.0e7f, 0.625f, 1.0e-5f};
    g.pAbsorption = {1.5f, 600.0f};
    g.pFission = {1.25f, 500.0f};
    g.pNuFission = {3.0f, 1215.0f};
    g.pTransport = {6.5f, 20.0f};
    g.pScatter = {ScatterRow{1, 2, {4.0f, 0.25f}}, ScatterRow{1, 1, {10.0f}}};
    return g;
}

} // namespace qelvar::test
