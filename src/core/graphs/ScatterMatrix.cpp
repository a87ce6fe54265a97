#include "graphs/ScatterMatrix.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

bool ScatterMatrix::PositiveRange(float& lo, float& hi) const {
    bool any = false;
    for (float v : cells) {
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
    if (!graph.IsLoaded() || graph.pScatter.empty())
        return m;
    m.nGroups = graph.Groups();
    const size_t n = static_cast<size_t>(m.nGroups);
    m.cells.assign(n * n, 0.0f);
    for (int from = 0; from < m.nGroups && static_cast<size_t>(from) < graph.pScatter.size();
         ++from) {
        const ScatterRow& row = graph.pScatter[static_cast<size_t>(from)];
        const int count = std::min<int>(row.count, static_cast<int>(row.values.size()));
        for (int pos = 1; pos <= count; ++pos) {
            const int to = ScatterTarget(from, row, pos);
            if (to < 0 || to >= m.nGroups) {
                ++m.nOutside;
                continue;
            }
            m.cells[static_cast<size_t>(from) * n + static_cast<size_t>(to)] +=
                row.values[static_cast<size_t>(pos - 1)];
        }
    }
    return m;
}

double MatrixRowSum(const ScatterMatrix& m, int from) {
    double sum = 0;
    for (int to = 0; to < m.nGroups; ++to)
        sum += m.At(from, to);
    return sum;
}

double MatrixOffDiagonalSum(const ScatterMatrix& m, int from) {
    return MatrixRowSum(m, from) - static_cast<double>(m.At(from, from));
}

} // namespace qelvar
