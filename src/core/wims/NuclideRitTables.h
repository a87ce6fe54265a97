#pragma once
// Every resonance table of one nuclide, as the library holds it: for scripts that look at the
// tables themselves rather than at a graph read with them.

#include <string>
#include <vector>

namespace qelvar {

class Messages;

struct NuclideRitTables {
    int nFissionFlag = 0;
    // The lists of the first resonance block, which the table of every block must share (as
    // the selection dialog offers them); temperatures in K, background cross sections in barn.
    std::vector<float> absTemps, absSigmas;
    std::vector<float> fisTemps, fisSigmas;
    // One table per resonance group, row = temperature, column = background cross section.
    std::vector<std::vector<float>> absorption;
    // The nu-fission table that follows the absorption table of a nuclide with fission flag 3;
    // empty for any other flag.
    std::vector<std::vector<float>> nuFission;
};

// Reads the tables of nuclide `nin` as the selection dialog and the table plot read them: the
// fission flag decides whether tables are offered (none for flags 0 and 4: `tables` stays
// empty and the result is true), the first block gives the lists, then every block its
// table(s). False after telling the user what is wrong and where; `tables` is then empty.
bool ReadNuclideRitTables(const std::string& path, int nin, NuclideRitTables& tables,
                          Messages& messages);

} // namespace qelvar
