/*
 * Builds the CSV text for the graphs ticked for export. FormatCsvFile collects the ticked, loaded
 * slots, checks that they share the boundaries of the first one, and then writes the header and
 * one row per group. The columns follow the same slot list in the header and in the rows, which
 * keeps titles and values aligned. Descriptions pass through CsvField because they contain commas
 * themselves.
 */
#include "core/export/CsvExport.h"

#include "core/export/DataExport.h"
#include "core/graphs/GraphValues.h"
#include "core/model/GraphSet.h"
#include "core/model/ViewState.h"
#include "core/util/CFormat.h"

#include <cctype>
#include <vector>

namespace qelvar {

bool IsCsvPath(const std::string& path) {
    // Without this test the subtraction below would wrap around for a shorter name.
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".csv";
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    // For example a"b,c becomes "a""b,c".
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool FormatCsvFile(const GraphSet& set, const ViewState& view,
                   const std::array<bool, kMaxGraphs>& checks, std::string& text,
                   std::string& error) {
    // Cleared at once and filled at the very end, so a refused table leaves no half-written text.
    // On success error is not touched.
    text.clear();
    std::vector<size_t> chosen;
    for (int i = 0; i < kMaxGraphs && i < view.m_nGraphs; ++i)
        if (checks[static_cast<size_t>(i)] && set.m_graphs[static_cast<size_t>(i)].IsLoaded())
            chosen.push_back(static_cast<size_t>(i));
    // Borrowed from the first chosen graph. With none chosen it is null, the loop below has
    // nothing to compare, and the result is the bare header line with success.
    const std::vector<float>* bounds =
        chosen.empty() ? nullptr : &set.m_graphs[chosen.front()].pEnergyBounds;
    for (size_t slot : chosen) {
        // The boundaries must be equal value for value; there is no tolerance for rounding.
        if (set.m_graphs[slot].pEnergyBounds == *bounds)
            continue;
        // Slots count from 0 but the message numbers the graphs from 1.
        error = CFormat("graphs %d and %d have different group structures; a CSV table holds "
                        "one: export them separately",
                        static_cast<int>(chosen.front()) + 1, static_cast<int>(slot) + 1);
        return false;
    }

    std::string out = "Group,HighEnergy (eV),LowEnergy (eV)";
    for (size_t slot : chosen)
        out += "," + CsvField(GraphDescription(set.m_graphs[slot], set.m_ritRecords[slot]));
    out += "\n";
    // N groups have N + 1 boundaries, so row j can read boundary j + 1 as its lower end.
    const int groups = bounds ? static_cast<int>(bounds->size()) - 1 : 0;
    for (int j = 0; j < groups; ++j) {
        const size_t at = static_cast<size_t>(j);
        out += std::to_string(j) + "," + ShortestFloat((*bounds)[at]) + "," +
               ShortestFloat((*bounds)[at + 1]);
        for (size_t slot : chosen)
            out += "," + ShortestFloat(GetGroupValue(set.m_graphs[slot], j));
        out += "\n";
    }
    text = std::move(out);
    return true;
}

} // namespace qelvar
