// The paints of the view on a 1600 x 1000 QImage (8 graphs of 172 groups, symbols, legend),
// each beside its bare baseline: the same lines, shapes and texts taken down in device pixels
// from the paint itself and drawn again with plain QPainter calls (see BarePicture). The
// baseline must give the paint's own pixels; the ratio is the cost of the plot code, the
// Surface layer and its QPainter implementation over the drawing alone.
//
//   RenderPaintBench [--rows=FILE] [benchmark flags]
//
// A paint case is one entry of kPaintCases: its name, the report's words and what it sets on
// the view state (and, for modes painted through hooks, the hooks).

#include "model/ReactionType.h"
#include "model/ViewState.h"
#include "render/PlotRender.h"
#include "support/BarePicture.h"
#include "support/BenchReport.h"
#include "support/PlotFixtures.h"
#include "wimswriter/WimsWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace qelvar;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroups = 172;

struct PaintCase {
    const char* name;
    const char* text;
    void (*setMode)(ViewState& view);
    PlotModeHooks (*hooks)(); // nullptr: the paint's own modes only
};

const PaintCase kPaintCases[] = {
    {"LogLog", "full log-log paint, 8 graphs x 172 groups, symbols, legend, 1600x1000",
     [](ViewState&) {}, nullptr},
    {"Linear", "linear paint of the same graphs", [](ViewState& view) { view.m_bLinear = true; },
     nullptr},
};

// 8 graphs of 172 groups with symbols, one of them Eta on the right axis.
struct Scene {
    GraphSet set;
    ViewState view;
    PlotScene plot;
    explicit Scene(const PaintCase& paintCase) {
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
        paintCase.setMode(view);
        plot = PlotScene{&set, &view, 1, paintCase.hooks ? paintCase.hooks() : PlotModeHooks{}};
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

void FullPaint(benchmark::State& state, const PaintCase* paintCase) {
    Scene scene(*paintCase);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        PaintScreen(painter, scene.plot, kWidth, kHeight, 96, 96);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BarePaint(benchmark::State& state, const bench::BarePicture* picture) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        picture->Paint(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The bare baseline of a case; false when it does not give the paint's pixels.
bool RecordBaseline(const PaintCase& paintCase, bench::BarePicture& picture) {
    Scene scene(paintCase);
    picture = bench::BarePicture::Record(kWidth, kHeight, [&](QPainterSurface& surface) {
        OnDraw(surface, scene.set, scene.view, scene.plot.nLibraries, scene.plot.hooks);
    });
    Scene again(paintCase);
    const QImage painted = RenderScreenImage(again.plot, kWidth, kHeight);
    QImage bare(kWidth, kHeight, QImage::Format_RGB32);
    bare.fill(Qt::white);
    QPainter painter(&bare);
    picture.Paint(painter);
    painter.end();
    long different = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            different += painted.pixel(x, y) != bare.pixel(x, y);
    if (different != 0)
        std::fprintf(stderr, "%s: the bare baseline differs from the paint in %ld pixels\n",
                     paintCase.name, different);
    return different == 0;
}

} // namespace

int main(int argc, char** argv) {
    App();
    static std::vector<bench::BarePicture> baselines(std::size(kPaintCases));
    for (size_t i = 0; i < std::size(kPaintCases); ++i) {
        const PaintCase& paintCase = kPaintCases[i];
        if (!RecordBaseline(paintCase, baselines[i]))
            return 1;
        const std::string paint = std::string("Paint/") + paintCase.name;
        const std::string bare = std::string("Bare/") + paintCase.name;
        benchmark::RegisterBenchmark(paint.c_str(), FullPaint, &paintCase)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(bare.c_str(), BarePaint, &baselines[i])
            ->Unit(benchmark::kMillisecond);
        bench::AddTimeRow(paintCase.text, paint,
                          "the same lines, shapes and texts with bare QPainter calls", bare,
                          bench::Goal::kAtMostTimes, 1.5);
    }
    return bench::RunBenchmarks(argc, argv);
}
