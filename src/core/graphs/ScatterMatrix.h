#pragma once
// The P0 scattering matrix of a graph, from its scattering rows: row `from`, column `to`, group
// 0 (the highest energy) first. Row j of the library lists `count` values for the groups
// j - selfPos + 1 onward, so its within-group term (position selfPos) falls on the diagonal;
// values before it scatter up in energy, values after it down. Values that would fall outside
// the group structure are counted, not placed.

#include "core/model/GraphRecord.h"

#include <vector>

namespace qelvar {

// The cells of one from-group that a row gives: to-groups first .. first + values.size() - 1.
struct MatrixRow {
    int first = 0;
    std::vector<float> values;
    int End() const { return first + static_cast<int>(values.size()); }
};

// Held row by row, as the library holds it: a structure of many groups costs its rows' values,
// not groups x groups cells.
struct ScatterMatrix {
    int nGroups = 0;
    std::vector<MatrixRow> rows; // nGroups rows
    long long nOutside = 0;      // values whose to-group lies outside 0..nGroups-1

    // 0 where the row gives no value.
    float At(int from, int to) const {
        const MatrixRow& row = rows[static_cast<size_t>(from)];
        return to >= row.first && to < row.End() ? row.values[static_cast<size_t>(to - row.first)]
                                                 : 0.0f;
    }
    // Largest and smallest positive finite cell; false when no cell is positive and finite.
    bool PositiveRange(float& lo, float& hi) const;
};

// The group a row's value at 1-based position `pos` scatters into.
inline int ScatterTarget(int from, const ScatterRow& row, int pos) {
    return from - row.selfPos + pos;
}

// The matrix of a loaded graph that has scattering rows (Total and Scattering graphs); an empty
// matrix (nGroups 0) for one that has none. A Scattering graph read as out-scattering has 0 on
// its diagonal, as its rows do.
ScatterMatrix BuildScatterMatrix(const GraphRecord& graph);
// The same into `m`, reusing the rows it holds: a matrix built again and again allocates once.
void BuildScatterMatrix(const GraphRecord& graph, ScatterMatrix& m);

// Sum of row `from` over every column (in double), and the same without the diagonal.
double MatrixRowSum(const ScatterMatrix& m, int from);
double MatrixOffDiagonalSum(const ScatterMatrix& m, int from);

} // namespace qelvar
