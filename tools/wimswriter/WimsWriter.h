#pragma once
// A small WIMS-D library writer: describe a library in structs, get its text (and, with a
// material list, both files on disk). The layout is the one the reader walks; tests, the
// benchmarks and the demo generator build their libraries with it.

#include <string>
#include <vector>

namespace qelvar::wimsd {

// A scattering row: `selfPos` and `count` are written as reals, as libraries do; `selfPosText`
// or `countText`, when set, are written instead (to write "2.6" or "12.0").
struct Row {
    float selfPos = 1;
    std::vector<float> values;
    std::string selfPosText;
    std::string countText;
};

struct ThermalBlock {
    std::vector<float> transport, absorption, nuFission, fission; // thermal groups each
    int unused = 0;
    std::vector<Row> scatter; // thermal groups
};

struct Nuclide {
    int nin = 0;
    float weight = 1;
    int unused3 = 0;
    int nf = 0;
    int unused6 = 0;
    // Header field 5 (NT); -1 writes temps.size().
    int ntOverride = -1;
    std::vector<float> resA, resB;            // R each
    std::vector<float> transport, absorption; // F + R each
    std::vector<float> resE, resF;            // R each
    std::vector<float> nuFission, fission;    // F + R each, written when nf >= 2
    int unusedI = 0;
    std::vector<Row> scatter; // F + R rows
    std::vector<float> temps;
    std::vector<ThermalBlock> blocks; // one per temperature
};

struct RitTable {
    int unused = 0;
    float id = 0;
    std::vector<float> temps, sigmas;
    std::vector<float> values; // temps.size() x sigmas.size(), row = temperature
};

struct Library {
    int h3 = 0, h7 = 0, h8 = 0;
    int fast = 0, resonance = 0, thermal = 0;
    int groupsOverride = -1;     // H2; -1 writes bounds.size() - 1
    int nuclidesOverride = -1;   // H1; -1 writes nuclides.size()
    std::vector<float> bounds;   // groups + 1, eV, highest first
    std::vector<float> preamble; // fission spectrum, burnup records...: before the first separator
    std::vector<Nuclide> nuclides;
    std::vector<std::vector<RitTable>> ritBlocks; // one block per resonance group
    bool p1Section = false; // 4 x G x G reals and a final separator after the tables
    // The P1 reals to write; when empty, a placeholder (0.1 on the diagonals) of that size.
    std::vector<float> p1Values;
};

struct MaterialRow {
    int nin = 0;
    std::string symbol, klass, name;
};

std::string LibraryText(const Library& library);
std::string MaterialListText(const std::vector<MaterialRow>& rows);
// Writes `text` to `path`; false when it cannot.
bool WriteFile(const std::string& path, const std::string& text);

// A nuclide with smooth, deterministic values derived from `seed` for the group counts given:
// every array filled, a scattering row per group with a self term and down-scatter, and one
// thermal block per temperature.
Nuclide MakeNuclide(int nin, int nf, const std::vector<float>& temps, int fast, int resonance,
                    int thermal, int seed);

// Boundaries falling evenly in lethargy from `top` to `bottom` eV.
std::vector<float> LethargyBounds(int groups, float top, float bottom);

} // namespace qelvar::wimsd
