#include "core/export/MatrixCsv.h"

#include "core/export/CsvExport.h"
#include "core/graphs/ScatterMatrix.h"
#include "core/util/CFormat.h"

namespace qelvar {

bool FormatMatrixCsv(const GraphRecord& graph, std::string& text, std::string& error) {
    const ScatterMatrix m = BuildScatterMatrix(graph);
    if (m.nGroups == 0 || graph.pEnergyBounds.size() < static_cast<size_t>(m.nGroups) + 1) {
        error = "the graph has no scattering rows: the matrix is that of a Total or Scattering "
                "graph";
        return false;
    }
    text = "From group,HighEnergy (eV),LowEnergy (eV)";
    for (int to = 0; to < m.nGroups; ++to)
        text += "," + std::to_string(to);
    text += "\n";
    for (int from = 0; from < m.nGroups; ++from) {
        const size_t at = static_cast<size_t>(from);
        text += std::to_string(from) + "," + ShortestFloat(graph.pEnergyBounds[at]) + "," +
                ShortestFloat(graph.pEnergyBounds[at + 1]);
        for (int to = 0; to < m.nGroups; ++to)
            text += "," + ShortestFloat(m.At(from, to));
        text += "\n";
    }
    return true;
}

} // namespace qelvar
