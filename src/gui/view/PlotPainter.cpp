#include "view/PlotPainter.h"

#include "graphs/GraphSet.h"
#include "graphs/GraphValues.h"
#include "graphs/ReactionType.h"
#include "view/ViewState.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qelvar {

// A plain log-log step plot of the graphs in use, decade axes over all groups, with an
// optional list of the graphs. The full plot layout takes its place.

namespace {

double EnergyBottom(const GraphRecord& graph) {
    const int groups = graph.Groups();
    const float bottom = graph.pEnergyBounds[static_cast<size_t>(groups)];
    return bottom < 1e-6f && groups > 0 ? graph.pEnergyBounds[static_cast<size_t>(groups - 1)]
                                        : bottom;
}

QColor ToColor(ColorRef color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

void PaintPlot(QPainter& painter, const QRect& area, const GraphSet& graphs, ViewState& view,
               int nLibraries) {
    const int gray = view.m_nGray & 0xFF;
    painter.fillRect(area, QColor(gray, gray, gray));
    if (nLibraries <= 0 || view.m_nGraphs <= 0)
        return;

    int axisMin = 15;
    int axisMax = -15;
    for (int g = 0; g < view.m_nGraphs; ++g) {
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(g)];
        if (!graph.IsLoaded())
            continue;
        axisMin = std::min(axisMin, static_cast<int>(std::log10(EnergyBottom(graph)) - 0.995));
        axisMax = std::max(axisMax, static_cast<int>(std::log10(graph.pEnergyBounds[0]) + 0.995));
    }
    if (axisMin >= axisMax)
        return;
    view.m_nAxisMin = axisMin;
    view.m_nAxisMax = axisMax;
    view.m_bLinearEnergy = false;

    float fMin = 0;
    float fMax = 0;
    GetValueRange(graphs, view, nLibraries, fMin, fMax);
    const bool linear = view.m_bLinear || fMin <= 0;
    double low = linear ? std::min(0.0, static_cast<double>(fMin)) : std::log10(fMin);
    double high = linear ? static_cast<double>(fMax) : std::log10(fMax);
    if (!(high > low))
        high = low + 1;
    const double margin = 0.05 * (high - low);
    low -= margin;
    high += margin;

    const QRect plot = area.adjusted(70, 30, -40, -60);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(plot);
    const auto xOf = [&](double energy) {
        const double t = (std::log10(energy) - axisMin) / (axisMax - axisMin);
        return plot.left() + t * plot.width();
    };
    const auto yOf = [&](double value) {
        const double v = linear ? value : std::log10(std::max(value, 1e-30));
        return plot.bottom() - (v - low) / (high - low) * plot.height();
    };
    painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    for (int decade = axisMin; decade <= axisMax; ++decade) {
        const double x = xOf(std::pow(10.0, decade));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.drawText(QPointF(x - 12, plot.bottom() + 18), QString::asprintf("E%+d", decade));
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(plot.left(), plot.bottom() + 26, plot.width(), 20), Qt::AlignCenter,
                     QStringLiteral("Energy (eV)"));
    const GraphRecord& first = graphs.m_graphs[0];
    painter.drawText(QRect(plot.left(), area.top() + 6, plot.width(), 20), Qt::AlignCenter,
                     QString::fromStdString(first.szName + "  " +
                                            ReactionTypeName(first.nReaction) + "  (" +
                                            first.szLibName + ")"));

    painter.save();
    painter.setClipRect(plot);
    for (int g = 0; g < view.m_nGraphs; ++g) {
        const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(g)];
        if (!graph.IsLoaded())
            continue;
        QPainterPath path;
        for (int j = 0; j < graph.Groups(); ++j) {
            const double top =
                std::max(1e-30, static_cast<double>(graph.pEnergyBounds[static_cast<size_t>(j)]));
            const double bottom =
                std::max(std::pow(10.0, axisMin),
                         static_cast<double>(graph.pEnergyBounds[static_cast<size_t>(j + 1)]));
            const double y = yOf(GetGroupValue(graph, j));
            if (j == 0)
                path.moveTo(xOf(top), y);
            else
                path.lineTo(xOf(top), y);
            path.lineTo(xOf(bottom), y);
        }
        painter.setPen(QPen(ToColor(graph.logPen.color), view.m_nScreenLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.restore();

    if (view.m_bLegend) {
        painter.setPen(Qt::black);
        int y = plot.top() + 20 + view.m_nLegendY;
        for (int g = 0; g < view.m_nGraphs; ++g) {
            const GraphRecord& graph = graphs.m_graphs[static_cast<size_t>(g)];
            const int x = plot.left() + 10 + view.m_nLegendX;
            painter.setPen(QPen(ToColor(graph.logPen.color), view.m_nScreenLineWidth));
            painter.drawLine(x, y - 4, x + 30, y - 4);
            painter.setPen(Qt::black);
            painter.drawText(x + 36, y,
                             QString::fromStdString(graph.szSymbol + " " + graph.szLibName));
            y += 18;
        }
    }
}

} // namespace qelvar
