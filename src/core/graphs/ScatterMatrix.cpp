#include "core/graphs/ScatterMatrix.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

bool ScatterMatrix::PositiveRange(float& lo, float& hi) const {
    bool any = false;
    for (const MatrixRow& row : rows)
        for (float v : row.values) {
            if (!(v > 0) || !std::isfinite(v))
                continue;
            if (!any || v < lo)
                lo = v;
            if (!any || v > hi)
                hi = v;
            any = true;
        }
    return any;
}

ScatterMatrix BuildScatterMatrix(const GraphRecord& graph) {
    ScatterMatrix m;
    BuildScatterMatrix(graph, m);
    return m;
}

void BuildScatterMatrix(const GraphRecord& graph, ScatterMatrix& m) {
    m.nOutside = 0;
    m.nGroups = graph.IsLoaded() && !graph.pScatter.empty() ? graph.Groups() : 0;
    m.rows.resize(static_cast<size_t>(m.nGroups));
    for (MatrixRow& row : m.rows) {
        row.first = 0;
        row.values.clear();
    }
    for (int from = 0; from < m.nGroups && static_cast<size_t>(from) < graph.pScatter.size();
         ++from) {
        const ScatterRow& row = graph.pScatter[static_cast<size_t>(from)];
        const int count = std::min<int>(row.count, static_cast<int>(row.values.size()));
        // The part of the row inside the structure: positions lo..hi (1-based).
        const int lo = std::max(1, row.selfPos - from);
        const int hi = std::min(count, m.nGroups - from + row.selfPos - 1);
        m.nOutside += count - std::max(0, hi - lo + 1);
        if (hi < lo)
            continue;
        MatrixRow& cells = m.rows[static_cast<size_t>(from)];
        cells.first = ScatterTarget(from, row, lo);
        cells.values.assign(row.values.begin() + (lo - 1), row.values.begin() + hi);
    }
}

double MatrixRowSum(const ScatterMatrix& m, int from) {
    double sum = 0;
    for (float v : m.rows[static_cast<size_t>(from)].values)
        sum += v;
    return sum;
}

double MatrixOffDiagonalSum(const ScatterMatrix& m, int from) {
    return MatrixRowSum(m, from) - static_cast<double>(m.At(from, from));
}

} // namespace qelvar
