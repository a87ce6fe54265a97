#pragma once
// A small library with resonance integral tables, written by the WIMS-D writer: 2 fast, 3
// resonance and 2 thermal groups; nuclides of every fission flag that matters to the tables;
// in each resonance block a record of an identifier that no nuclide has, then the tables of
// the resonance nuclides (a nu-fission table after each fission flag 3 nuclide's).

#include "wimswriter/WimsWriter.h"

#include <string>
#include <vector>

namespace qelvar::test {

class TempDir;

constexpr int kRitFast = 2;
constexpr int kRitRes = 3;
constexpr int kRitThermal = 2;

// NINs of the fixture: no tables (NF 0), absorber (NF 1), absorption table only (NF 2),
// both tables (NF 3), both tables with a fission value of 0 in the second resonance group.
constexpr int kHydrogen = 1001;
constexpr int kZirconium = 4091;
constexpr int kU235 = 2235;
constexpr int kU238 = 2238;
constexpr int kPu239 = 2239;

// A value as the writer prints it ("%15.8E") and the reader reads it back.
float Written(float value);

// The table lists of the fixture's resonance nuclides.
const std::vector<float>& RitTemps();  // 300, 600, 900, 1200
const std::vector<float>& RitSigmas(); // 10, 50, 100, 1000, 10000

// Table value (kind 0 absorption, 1 nu-fission) of nuclide `nin` in resonance block `a` at
// the tabulated point (t, s), as read from the file.
float RitValue(int nin, int kind, int a, int t, int s);

// A table record of the fixture for `nin` in block `a`.
wimsd::RitTable MakeRitTable(int nin, int kind, int a);

wimsd::Library MakeRitLibrary();

// Writes `library` and the fixture's material list as <name>.lib / <name>.lst in `dir`;
// returns the library path.
std::string WriteRitLibrary(const TempDir& dir, const wimsd::Library& library,
                            const std::string& name = "ritlib");

// The interpolation of a whole table (row = temperature) at (temp, sigma), computed in double
// in Lagrange form with its own interval search, for comparison with the program's rule.
double ReferenceRit(const std::vector<float>& temps, const std::vector<float>& sigmas,
                    const std::vector<float>& values, double temp, double sigma);

} // namespace qelvar::test
