#pragma once
// The texts of a library comparison: the listing qelvar-cli diff prints (and the comparison
// window shows row by row) and its JSON form, schema qelvar-diff/1.

#include "core/export/LibraryDiff.h"

#include <string>
#include <vector>

namespace qelvar {

// "U-235 (2235)", "U-235 (2235 / 9235)" when the identifiers differ, "2235" without a name.
std::string DiffNuclide(const DiffFinding& f);
// "+12.5 %", "-0.03 %", "+inf %".
std::string DiffPercent(const DiffFinding& f);
// Where a difference lies and its two values, e.g. "group 20 (367.262 - 148.728 eV):
// 31.7374 / 35.7046 barn"; for structural findings their text.
std::string DiffWhere(const DiffFinding& f);
// The comparison window's filter: `nuclide` a part of DiffNuclide in any case (empty: any),
// `type` the finding's type exactly (empty: any).
bool DiffFindingMatches(const DiffFinding& f, const std::string& nuclide, const std::string& type);
// The types a finding can have, for the window's type filter: the nine types of data, then the
// P0 matrix and the two resonance tables.
std::vector<std::string> DiffTypeNames();

// One line of the listing, without the line feed.
std::string DiffLine(const DiffFinding& f);
// "A.lib vs B.lib: 120 identical, 3 differing by at most 0.1 %, 5 above 0.1 % (300 nuclides
// in both)".
std::string DiffSummary(const DiffReport& report);

// Every finding above the threshold, one a line, then the summary.
std::string DiffText(const DiffReport& report);
// Every finding, the ones below the threshold included, as one JSON object.
std::string DiffJson(const DiffReport& report);

} // namespace qelvar
