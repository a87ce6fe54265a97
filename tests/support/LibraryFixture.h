#pragma once
// A small library on disk: 6 groups (2 fast, 2 resonance, 2 thermal) and three nuclides whose
// values a test reads back from the same structs, plus its material list.

#include "support/TempDir.h"
#include "wimswriter/WimsWriter.h"

#include <string>
#include <vector>

namespace qelvar::test {

constexpr int kNinLight = 1001;   // NF 0, temperatures 293.6 and 600 K
constexpr int kNinFissile = 2235; // NF 3, one temperature
constexpr int kNinHeavy = 3238;   // NF 1, temperatures 300, 600, 900 K

wimsd::Library SmallLibrary();
std::vector<wimsd::MaterialRow> SmallMaterialList();

// Writes `library` as <dir>/<name> and, unless `rows` is null, its material list beside it.
std::string WriteLibrary(const TempDir& dir, const std::string& name, const wimsd::Library& library,
                         const std::vector<wimsd::MaterialRow>* rows);

// Value of group j the way a test expects it: fast and resonance groups from the record body,
// thermal groups from block `block`.
float BodyOrThermal(const std::vector<float>& body, const wimsd::ThermalBlock& block,
                    const std::vector<float> wimsd::ThermalBlock::*member, int j, int fastRes);

} // namespace qelvar::test
