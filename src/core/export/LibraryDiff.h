#pragma once
// The comparison of two libraries read whole: which nuclides only one holds, whether the group
// structures and the temperatures agree, and, for each nuclide both hold, each type of data
// and each common temperature, the group where the values differ most, and the same for the
// resonance tables and the P0 scattering matrices.
//
// Nuclides are matched by identifier; those left are matched by their material list names.
// A difference is (B - A) / |A| in percent, the first library the reference as in the ratio
// plot: 0 when both values are equal (two NaNs, or one infinity, count as equal: the file holds
// the same), infinite when A is 0 and B is not, and when only one of the two is a finite number.

#include "core/wims/WholeLibrary.h"

#include <string>
#include <vector>

namespace qelvar {

// What a finding is about. The names are stable: scripts filter on them.
//   only-in-a, only-in-b  a nuclide one library holds and the other does not
//   groups                the group structures differ (no values are compared)
//   temperatures          a matched nuclide's temperatures differ (common ones are compared)
//   fission-data          one library has fission data for the nuclide, the other has not
//   values                the largest difference of a type of data at a temperature
//   resonance-table       the largest difference of a resonance table at a common (T, sigma0)
//   resonance-lists       a resonance table's temperatures or background cross sections differ
//   resonance-only        a resonance table one library has and the other has not
//   matrix                the largest difference of the P0 scattering matrix at a temperature
// The types of the findings that are not one of the nine types of data.
inline constexpr const char* kMatrixType = "P0 matrix";
inline constexpr const char* kAbsorptionTableType = "absorption table";
inline constexpr const char* kNuFissionTableType = "nu-fission table";

struct DiffFinding {
    std::string kind;
    int ninA = 0, ninB = 0; // 0 when the finding has no nuclide in that library
    std::string name;       // material list name, or "" when neither list names it
    std::string type;       // the type of data, "absorption table", "nu-fission table",
                            // "P0 matrix"; "" for the other kinds
    int temperature = -1;   // K, -1: none
    int group = -1;         // 0-based, as the data files count; the from-group of a matrix cell
    int toGroup = -1;       // the to-group of a matrix cell
    float energyHigh = 0, energyLow = 0;     // the group's bounds, eV
    float toEnergyHigh = 0, toEnergyLow = 0; // the to-group's bounds, eV
    float ritTemperature = 0, ritSigma = 0;  // the resonance table point
    float valueA = 0, valueB = 0;
    double percent = 0;   // signed, (B - A) / |A| x 100; +-inf as the class comment says
    bool bExceeds = true; // above the threshold (structural findings always are)
    std::string text;     // what a reader is told beyond the numbers (the structures, the lists)
};

struct DiffOptions {
    double thresholdPercent = 0.1;
    std::vector<int> types; // reaction codes to compare; empty: all nine
};

struct DiffReport {
    std::string pathA, pathB;
    double thresholdPercent = 0.1;
    // Structural findings first, in the order found; then every difference (values, tables,
    // matrices) larger than 0, the largest first.
    std::vector<DiffFinding> findings;
    long long nIdentical = 0; // comparisons (a type at a temperature, a table, a matrix) equal
    long long nBelow = 0;     // differing, but not above the threshold
    long long nAbove = 0;     // above the threshold, structural findings included
    long long nMatched = 0;   // nuclides in both
    std::size_t bytesA = 0, bytesB = 0; // memory the two libraries held

    bool AnyAbove() const { return nAbove > 0; }
};

// The difference in percent of b against a, as the header comment defines it.
double RelativeDifference(float a, float b);

DiffReport CompareLibraries(const WholeLibrary& a, const WholeLibrary& b,
                            const DiffOptions& options);

} // namespace qelvar
