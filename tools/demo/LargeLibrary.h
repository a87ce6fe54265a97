#pragma once
// Large generated libraries for the benchmarks: the XMAS 172-group structure (45 fast, 47
// resonance, 80 thermal groups), nuclides of three to five temperatures with every fission
// flag, scattering rows of twelve values, resonance tables for one nuclide in four (absorption,
// and nu-fission too for the fissile ones) and the P1 matrices. The same bytes on every run;
// never committed.

#include "wimswriter/WimsWriter.h"

#include <string>

namespace qelvar::demo {

inline constexpr int kLargeFirstNin = 1001;

// With `nonFinite`, one absorption value in sixteen of every nuclide (fast, resonance and
// thermal groups) is NaN or infinite: a library whose reads tell of the values they meet.
wimsd::Library LargeLibrary(int nuclides, bool nonFinite = false);

// The nuclide count whose library is closest above `megabytes` million bytes.
int LargeLibraryNuclides(double megabytes);

// Writes the library of `nuclides` nuclides to `libPath` and its material list beside it
// (".lib" replaced by ".lst"); false with `error` when a file cannot be written.
bool WriteLargeLibrary(const std::string& libPath, int nuclides, std::string& error,
                       bool nonFinite = false);

} // namespace qelvar::demo
