#include "core/graphs/GraphValues.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"

#include <cmath>

namespace qelvar {

namespace {
size_t At(int j) {
    return static_cast<size_t>(j);
}

float GuardedRatio(float numerator, float divisor) {
    if (std::fabs(divisor) < 1e-30f || divisor < 0)
        return 0;
    return numerator / divisor;
}
} // namespace

float GetScatteringSum(const GraphRecord& graph, int j) {
    const ScatterRow& row = graph.pScatter[At(j)];
    if (row.count <= 0)
        return 0;
    long double sum = 0;
    for (int i = 0; i < row.count; ++i)
        sum += row.values[At(i)];
    return static_cast<float>(sum);
}

float GetNubar(const GraphRecord& graph, int j) {
    return GuardedRatio(graph.pNuFission[At(j)], graph.pFission[At(j)]);
}

float GetEta(const GraphRecord& graph, int j) {
    return GuardedRatio(graph.pNuFission[At(j)], graph.pAbsorption[At(j)]);
}

namespace {
// One quantity of group j, the row's scattering sum taken from `sum()`: summed on demand for a
// single value, or looked up when a caller has summed every row once.
template <class Sum>
float QuantityOf(const GraphRecord& graph, GroupQuantity quantity, int j, Sum sum) {
    switch (quantity) {
    case GroupQuantity::kZero:
        return 0;
    case GroupQuantity::kAbsorption:
        return graph.pAbsorption[At(j)];
    case GroupQuantity::kScatteringSum:
        return sum();
    case GroupQuantity::kAbsorptionPlusScattering:
        return graph.pAbsorption[At(j)] + sum();
    case GroupQuantity::kTransport:
        return graph.pTransport[At(j)];
    case GroupQuantity::kFission:
        return graph.pFission[At(j)];
    case GroupQuantity::kAbsorptionMinusFission:
        return graph.pAbsorption[At(j)] - graph.pFission[At(j)];
    case GroupQuantity::kNuFission:
        return graph.pNuFission[At(j)];
    case GroupQuantity::kEta:
        return GetEta(graph, j);
    case GroupQuantity::kNubar:
        return GetNubar(graph, j);
    }
    return 0;
}
} // namespace

float GetQuantity(const GraphRecord& graph, GroupQuantity quantity, int j) {
    return QuantityOf(graph, quantity, j, [&] { return GetScatteringSum(graph, j); });
}

void GetScatteringSums(const GraphRecord& graph, std::vector<float>& sums) {
    sums.resize(graph.pScatter.size());
    for (size_t j = 0; j < sums.size(); ++j)
        sums[j] = GetScatteringSum(graph, static_cast<int>(j));
}

void GetGroupValues(const GraphRecord& graph, const std::vector<float>& sums,
                    std::vector<float>& values) {
    const ReactionDescriptor& reaction = DescribeReaction(graph.nReaction);
    values.resize(static_cast<size_t>(graph.Groups()));
    for (size_t j = 0; j < values.size(); ++j) {
        const float value = QuantityOf(graph, reaction.value, static_cast<int>(j),
                                       [&] { return sums[j]; });
        values[j] = reaction.negativeAsZero && !(value > 0) ? 0 : value;
    }
}

float GetRawValue(const GraphRecord& graph, int j) {
    return GetQuantity(graph, DescribeReaction(graph.nReaction).value, j);
}

float GetGroupValue(const GraphRecord& graph, int j) {
    const float value = GetRawValue(graph, j);
    if (DescribeReaction(graph.nReaction).negativeAsZero)
        return value > 0 ? value : 0;
    return value;
}

float GetRangeValue(const GraphRecord& graph, int j) {
    return GetQuantity(graph, DescribeReaction(graph.nReaction).rangeValue, j);
}

bool IsFiniteGroup(const GraphRecord& graph, int j) {
    // Eta and Nubar take 0 for a divisor they cannot use, so the values held are checked too.
    return graph.HoldsFiniteValues(j) && std::isfinite(GetGroupValue(graph, j)) &&
           std::isfinite(GetRangeValue(graph, j));
}

namespace {
double AxisPlace(const ViewState& view, float energy) {
    return view.m_bLinearEnergy ? static_cast<double>(energy)
                                : std::log10(static_cast<double>(energy));
}
} // namespace

int GroupHoldingAxisEnd(const GraphRecord& graph, const ViewState& view, double beyond) {
    for (int j = 0; j < graph.Groups(); ++j) {
        if (AxisPlace(view, graph.pEnergyBounds[At(j)]) <= view.m_nAxisMax + beyond)
            return -1;
        if (AxisPlace(view, graph.pEnergyBounds[At(j + 1)]) < view.m_nAxisMax)
            return j;
    }
    return -1;
}

void GetValueRange(const GraphSet& set, const ViewState& view, int nLibraries, float& fMin,
                   float& fMax) {
    fMin = 1e38f;
    fMax = 1e-38f;
    if (nLibraries <= 0) {
        fMin = fMax = 0;
        return;
    }
    constexpr double kBeyond = 0.1;
    const auto take = [&](const GraphRecord& graph, int j) {
        const float value = GetRangeValue(graph, j);
        if (!view.m_bLinear && value < 0)
            return;
        if (value < fMin)
            fMin = value;
        if (value > fMax)
            fMax = value;
    };
    for (int g = 0; g < view.m_nGraphs; ++g) {
        const GraphRecord& graph = set.m_graphs[At(g)];
        if (!graph.IsLoaded())
            continue;
        bool visible = false;
        for (int j = 0; j < graph.Groups(); ++j) {
            const double where = AxisPlace(view, graph.pEnergyBounds[At(j)]);
            if (!(view.m_nAxisMin <= where && where <= view.m_nAxisMax + kBeyond))
                continue;
            visible = true;
            if (IsFiniteGroup(graph, j))
                take(graph, j);
        }
        const int holding = visible ? -1 : GroupHoldingAxisEnd(graph, view, kBeyond);
        if (holding >= 0 && IsFiniteGroup(graph, holding))
            take(graph, holding);
    }
}

} // namespace qelvar
