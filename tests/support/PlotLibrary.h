#pragma once
// A small WIMS-D library with physically plausible shapes for looking at plots: a fissile
// nuclide with 1/v absorption and three resonances, and a light moderator. Written with the
// WIMS-D writer; the render tests, the golden check and the paint benchmark use it.

#include <string>
#include <vector>

namespace qelvar::test {

// The published WIMS 69-group boundaries, eV, highest first (14 fast, 13 resonance, 42
// thermal groups).
const std::vector<float>& Wims69Bounds();

// Writes `<dir>/<name>.lib` and its `.lst` and returns the library path. With `groups` other
// than 69 the boundaries fall evenly in lethargy from 1e7 to 1e-5 eV (fast and resonance a
// fifth of the groups each). Nuclides: "U235" (NIN 2235, fissile, temperatures 300 and 600 K)
// and "H1" (NIN 1001, temperature 300 K).
std::string WritePlotLibrary(const std::string& dir, const std::string& name, int groups = 69);

} // namespace qelvar::test
