// The full log-log paint (8 graphs of 172 groups, symbols and legend) on a 1600 x 1000 QImage,
// beside the same step polylines drawn with bare QPainter calls. The ratio of the two is the
// cost of the Surface layer, the axes, labels, symbols and legend over the bare lines.
//
//   build/bench/RenderPaintBench --benchmark_min_time=2

#include "model/ReactionType.h"
#include "model/ViewState.h"
#include "render/PlotRender.h"
#include "support/PlotFixtures.h"
#include "wimswriter/WimsWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace qelvar;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroups = 172;

struct Scene {
    GraphSet set;
    ViewState view;
    Scene() {
        const std::vector<float> bounds = wimsd::LethargyBounds(kGroups, 1e7f, 1e-5f);
        for (int slot = 0; slot < kMaxGraphs; ++slot) {
            std::vector<float> values;
            for (int g = 0; g < kGroups; ++g) {
                const double e = std::sqrt(double(bounds[size_t(g)]) * bounds[size_t(g + 1)]);
                values.push_back(static_cast<float>((10 + slot) * std::pow(0.0253 / e, 0.3) + 2 +
                                                    std::sin(g * 0.3 + slot)));
            }
            test::SetGraph(set, slot, slot == 7 ? kEta : kTotal, bounds, values, 34, 34);
            set.m_graphs[size_t(slot)].bSymbols = true;
            set.m_graphs[size_t(slot)].szLibName = "BENCH172";
        }
        view.m_nGraphs = kMaxGraphs;
        view.m_bLegend = true;
    }
};

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "RenderPaintBench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

void BM_FullLogLogPaint(benchmark::State& state) {
    App();
    Scene scene;
    PlotScene plot{&scene.set, &scene.view, 1, {}};
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintScreen(painter, plot, kWidth, kHeight, 96, 96);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullLogLogPaint)->Unit(benchmark::kMillisecond);

// The graphs' step lines only, precomputed in device pixels, one polyline per graph.
void BM_BarePolylines(benchmark::State& state) {
    App();
    Scene scene;
    std::vector<QPolygon> lines;
    const double x0 = 80, y0 = kHeight - 50, w = 0.8 * kWidth, h = 0.8 * kHeight;
    for (int slot = 0; slot < kMaxGraphs; ++slot) {
        const GraphRecord& graph = scene.set.m_graphs[size_t(slot)];
        QPolygon polygon;
        for (int g = 0; g < kGroups; ++g) {
            const double xHi = x0 + (std::log10(graph.pEnergyBounds[size_t(g)]) + 5) / 12 * w;
            const double xLo = x0 + (std::log10(graph.pEnergyBounds[size_t(g + 1)]) + 5) / 12 * w;
            const double y = y0 - (std::log10(graph.pAbsorption[size_t(g)]) + 1) / 4 * h;
            polygon << QPoint(int(xHi), int(y)) << QPoint(int(xLo), int(y));
        }
        lines.push_back(polygon);
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(0, 0, kWidth, kHeight, QColor(224, 224, 224));
        for (int slot = 0; slot < kMaxGraphs; ++slot) {
            const ColorRef c = scene.set.m_graphs[size_t(slot)].logPen.color;
            painter.setPen(QPen(QColor(RedOf(c), GreenOf(c), BlueOf(c)), 2));
            painter.drawPolyline(lines[size_t(slot)]);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BarePolylines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
