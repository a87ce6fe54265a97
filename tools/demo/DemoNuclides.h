#pragma once
// The nuclides of the demo library: their cross-section models and material list rows.

#include "demo/DemoPhysics.h"

#include <string>
#include <vector>

namespace qelvar::demo {

struct DemoNuclide {
    NuclideModel model;
    std::string symbol, klass, name; // material list row; names are single words
    double atomicWeight = 1;         // amu
    int charge = 0;                  // Z, written in the third field of the nuclide header
    double energyPerFission = 0;     // MeV, for the burnup record of an actinide
    double decayConstant = 0;        // 1/s
    bool p1 = false;                 // a moderator whose P1 matrix the library carries
};

// In library order; the first is the nuclide shown at start-up.
std::vector<DemoNuclide> DemoNuclides();

} // namespace qelvar::demo
