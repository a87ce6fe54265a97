#pragma once
// The library check: reads a whole library and its material list and lists, with file and
// line, what a user should know before trusting a plot of it.

#include <map>
#include <string>
#include <vector>

namespace qelvar {

// What a finding is about. The names are stable: scripts filter on them.
//   unreadable       the reader stops here (nothing after it is checked)
//   header           the header's fast, resonance and thermal groups do not add up to its
//                    groups
//   non-finite       a NaN or infinite value of a boundary or of a nuclide's data
//   negative         a negative transport, absorption, nu-fission or fission value, or a
//                    scattering row whose sum (the group's scattering) is negative
//   boundaries       group boundaries not positive (the lowest: not 0 or more) and strictly
//                    decreasing
//   temperatures     a nuclide's temperatures (in whole kelvin) not strictly increasing
//   duplicate        two nuclide records, or two material list rows, with one identifier or name
//   identifiers      a nuclide record whose identifier the header's list does not hold, or an
//                    identifier of that list that no record has
//   not-in-library   a material list row whose NIN has no nuclide record
//   not-in-list      a nuclide record whose NIN has no material list row
//   material-list    the material list cannot be read, or its row count is not its rows
//   resonance-lists  a resonance table's temperatures or background cross sections not finite,
//                    not 0 or more, or not strictly increasing, or other than those of the
//                    nuclide's table in the first resonance block
// Groups are counted from 0 in the texts, as the .dat file counts them.
//   resonance-values a resonance table value that is not finite
struct CheckFinding {
    std::string kind;
    std::string file;
    long line = 0; // 0: the finding has no line (the file cannot be opened)
    std::string text;
};

struct CheckReport {
    std::vector<CheckFinding> findings;
    // Findings beyond the first kListedPerKind of a kind are only counted here.
    std::map<std::string, long long> unlisted;
    static constexpr size_t kListedPerKind = 100;

    bool Clean() const { return findings.empty(); }
    // Lists a finding, or only counts it once kListedPerKind of its kind are listed.
    void Add(const std::string& kind, const std::string& file, long line, const std::string& text);
    // True once kListedPerKind findings of `kind` are listed: a caller may then skip describing
    // the next one (Add with empty texts counts it).
    bool Full(const std::string& kind) const;

private:
    std::map<std::string, size_t> m_nListed;
};

CheckReport CheckLibrary(const std::string& libPath);

} // namespace qelvar
