#include "core/view/RitPlotAxes.h"

#include "core/model/GraphSet.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Truncate.h"
#include "core/view/Mapping.h"
#include "core/wims/RitTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qelvar {

namespace {

bool AbsorptionPlot(const GraphSet& set) {
    return DescribeReaction(set.m_graphs[0].nReaction).plotTable == RitTable::kAbsorption;
}

// Calls `take(table)` for the table of every slot that the plot draws.
template <typename Take>
void ForEachPlotTable(const GraphSet& set, const ViewState& view, Take take) {
    for (int slot = 0; slot < view.m_nGraphs && slot < kMaxGraphs; ++slot) {
        RitPlotTable table;
        if (GetRitPlotTable(set, view, slot, table))
            take(table);
    }
}

// Minimum and maximum in single precision from the starting values the axes use; NaN is
// never taken in.
struct Extent {
    float fMin = 1e30f;
    float fMax = 1e-30f;
    bool bAny = false;
    void Take(float v) {
        if (std::isnan(v))
            return;
        fMin = std::min(fMin, v);
        fMax = std::max(fMax, v);
        bAny = true;
    }
};

} // namespace

const RitTableFields& RitPlotFields(const GraphSet& set) {
    return AbsorptionPlot(set) ? kAbsTableFields : kFisTableFields;
}

bool GetRitPlotTable(const GraphSet& set, const ViewState& view, int slot, RitPlotTable& table) {
    if (slot < 0 || slot >= view.m_nGraphs || slot >= kMaxGraphs)
        return false;
    const GraphRecord& graph = set.m_graphs[static_cast<size_t>(slot)];
    const RitRecord& rit = set.m_ritRecords[static_cast<size_t>(slot)];
    const bool absorption = AbsorptionPlot(set);
    // A graph whose table is of the other field set would be read with the wrong lists.
    if (!graph.bRit || !FillsRitTables(graph.nReaction, rit.nFissionFlag) ||
        (DescribeReaction(graph.nReaction).plotTable == RitTable::kAbsorption) != absorption)
        return false;
    const RitTableView lists = RitView(rit, RitPlotFields(set));
    const long long group = static_cast<long long>(view.m_nRitGroup) - set.m_graphs[0].nFastGroups;
    if (group < 0 || group >= static_cast<long long>(rit.ppTables.size()))
        return false;
    const std::vector<float>& values = rit.ppTables[static_cast<size_t>(group)];
    if (lists.nTemps < 1 || lists.nSigmas < 1 ||
        values.size() != static_cast<size_t>(lists.nTemps) * static_cast<size_t>(lists.nSigmas))
        return false;
    table.lists = lists;
    table.values = values.data();
    table.fColumnTolerance = absorption ? kAbsColumnTolerance : kFisColumnTolerance;
    return true;
}

bool GetRitSigmaAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo) {
    Extent extent;
    ForEachPlotTable(set, view, [&](const RitPlotTable& t) {
        for (int l = 0; l < t.lists.nSigmas; ++l)
            if (t.lists.sigmas[l] > 0 && std::isfinite(t.lists.sigmas[l]))
                extent.Take(t.lists.sigmas[l]);
    });
    if (!extent.bAny)
        return false;
    nHi = TruncCoord(std::log10(static_cast<double>(extent.fMax)) + 0.55);
    nLo = TruncCoord(std::log10(static_cast<double>(extent.fMin)));
    return true;
}

bool GetRitTemperatureAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo) {
    Extent extent;
    ForEachPlotTable(set, view, [&](const RitPlotTable& t) {
        for (int k = 0; k < t.lists.nTemps; ++k)
            extent.Take(t.lists.temps[k]);
    });
    if (!extent.bAny)
        return false;
    const int top = TruncCoord(extent.fMax + 100.0f);
    nHi = top - top % 100;
    const int bottom = TruncCoord(extent.fMin);
    nLo = bottom - bottom % 100;
    return true;
}

bool GetRitValueAxis(const GraphSet& set, const ViewState& view, int& nHi, int& nLo) {
    Extent extent;
    ForEachPlotTable(set, view, [&](const RitPlotTable& t) {
        const RitTableView& l = t.lists;
        for (int k = 0; k < l.nTemps; ++k)
            for (int c = 0; c < l.nSigmas; ++c) {
                const bool take = view.m_bRitVsSigma
                                      ? AtRitTemperature(l.temps[k], l.fTemp)
                                      : NearRitPoint(l.sigmas[c], l.fSigma, t.fColumnTolerance);
                if (take)
                    extent.Take(t.values[k * l.nSigmas + c]);
            }
    });
    if (!extent.bAny)
        return false;
    FitValueAxis(extent.fMin, extent.fMax, nLo, nHi);
    return true;
}

void FitValueAxis(float fMin, float fMax, int& nLo, int& nHi) {
    const float d = fMax - fMin;
    const int b = d < 2 ? 1 : d < 5 ? 5 : 10;
    const int top = TruncCoord(fMax + static_cast<float>(b));
    nHi = top - top % b;
    const int bottom = TruncCoord(fMin);
    nLo = bottom - bottom % b;
    if (nHi == nLo)
        nHi += b;
}

void RoundTickStep(int& nStep) {
    if (nStep <= 0)
        nStep = 1;
    else if (nStep <= 2 || nStep > 50)
        return;
    else if (nStep <= 5)
        nStep = 5;
    else if (nStep <= 10)
        nStep = 10;
    else if (nStep <= 20)
        nStep = 20;
    else
        nStep = 50;
}

int RitTemperatureStep(int nLo, int nHi) {
    int step = 100;
    while ((static_cast<std::int64_t>(nHi) - nLo) / step > 100)
        step *= 10;
    return step;
}

RitPlotAxes ComputeRitPlotAxes(const GraphSet& set, const ViewState& view) {
    RitPlotAxes axes;
    axes.bVsSigma = view.m_bRitVsSigma;
    int xHi = 0, xLo = 0, yHi = 0, yLo = 0;
    const bool abscissa = axes.bVsSigma ? GetRitSigmaAxis(set, view, xHi, xLo)
                                        : GetRitTemperatureAxis(set, view, xHi, xLo);
    if (!abscissa || !GetRitValueAxis(set, view, yHi, yLo))
        return axes;
    if (xHi <= xLo)
        xHi = xLo + (axes.bVsSigma ? 1 : 100);
    axes.bAxes = true;
    axes.nXLo = xLo;
    axes.nXHi = xHi;
    axes.nYLo = yLo;
    axes.nYHi = yHi;
    axes.fScaleX = static_cast<float>(std::max(1, 10000 / (xHi - xLo)));
    axes.fScaleY = static_cast<float>(std::max(1, 10000 / (yHi - yLo)));
    return axes;
}

} // namespace qelvar
