#pragma once
// Symbols, class codes and names for the identifiers of WIMS-D libraries, for writing a material
// list for a library that has none.

#include "core/wims/MaterialList.h"

#include <string>
#include <vector>

namespace qelvar {

// The row for one identifier. Known are the usual WIMS-D identifiers (2235 U-235, 8238 U-238,
// 6239 Pu-239, 3001 hydrogen in water, 6016 O-16, ...) and identifiers written as Z * 1000 + A
// (92235 U-235, 26000 natural iron) for a mass number A from Z to 3Z, or 0 for the natural
// element. Class codes: "F" actinides, "M" moderators, "N" other nuclides, "X" an unknown
// identifier, whose row gets the placeholder symbol "NIN<id>" and name "Unknown-<id>".
NuclideEntry NameForIdentifier(int nin);

// The material list of a library with these nuclide identifiers, in their order: one row per
// identifier (a repeated identifier once), names made unique by appending "-<id>" where two
// identifiers would share one.
MaterialList MakeMaterialList(const std::vector<int>& nins);

// The text of a material list as the program reads it: the row count, then "NIN symbol class
// name" per row.
std::string MaterialListText(const MaterialList& list);

} // namespace qelvar
