// The paints of the view on a 1600 x 1000 QImage (8 graphs of 172 groups, symbols, legend),
// each beside its bare baseline: the same lines, shapes and texts taken down in device pixels
// from the paint itself and drawn again with plain QPainter calls (see BarePicture). The
// baseline must give the paint's own pixels; the ratio is the cost of the plot code, the
// Surface layer and its QPainter implementation over the drawing alone.
//
//   RenderPaintBench [--rows=FILE] [benchmark flags]
//
// A paint case is one entry of kPaintCases: its name, the report's words and what it sets on
// the graphs and the view state. The coordinates readout of one mouse move is measured beside
// one log-log paint.

#include "core/model/ReactionCodes.h"
#include "core/model/ReactionType.h"
#include "core/model/ViewState.h"
#include "core/util/Messages.h"
#include "core/view/Readout.h"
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
#include <string>

namespace {

using namespace qelvar;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
constexpr int kGroups = 172;

struct PaintCase {
    const char* name;
    const char* text;
    void (*setUp)(GraphSet& set, ViewState& view);
};

// Tables of 4 temperatures and 8 background cross sections for every resonance group of every
// graph, as the table plot reads them: absorption, the first temperature chosen.
void SetRitTables(GraphSet& set, ViewState& view) {
    for (int slot = 0; slot < kMaxGraphs; ++slot) {
        GraphRecord& graph = set.m_graphs[size_t(slot)];
        RitRecord& rit = set.m_ritRecords[size_t(slot)];
        graph.nReaction = kAbsorption;
        graph.bRit = true;
        rit.nAbsTemps = 4;
        rit.nAbsSigmas = 8;
        rit.fAbsTemps = {293.6f, 600, 900, 1200};
        for (int l = 0; l < 8; ++l)
            rit.fAbsSigmas[size_t(l)] = std::pow(10.0f, float(l + 1));
        rit.fAbsTemp = 293;
        rit.fAbsSigma = 50;
        rit.nAbsTempLo = 0;
        rit.nAbsTempHi = 1;
        rit.nAbsSigmaLo = 0;
        rit.nAbsSigmaHi = 1;
        rit.ppTables.assign(size_t(graph.nResGroups), std::vector<float>(32));
        for (size_t r = 0; r < rit.ppTables.size(); ++r)
            for (int k = 0; k < 4; ++k)
                for (int l = 0; l < 8; ++l)
                    rit.ppTables[r][size_t(k * 8 + l)] =
                        float(20 + slot) * (1 - std::exp(-0.4f * float(l + 1))) + float(k + r);
    }
    view.m_bRit = true;
    view.m_nRitGroup = set.m_graphs[0].nFastGroups;
}

const PaintCase kPaintCases[] = {
    {"LogLog", "full log-log paint, 8 graphs x 172 groups, symbols, legend, 1600x1000",
     [](GraphSet&, ViewState&) {}},
    {"Linear", "linear paint of the same graphs",
     [](GraphSet&, ViewState& view) { view.m_bLinear = true; }},
    // The Ratio command compares graphs of one type: all Total, against graph 1.
    {"Ratio", "ratio paint of the same graphs (all Total)",
     [](GraphSet& set, ViewState& view) {
         set.m_graphs[7].nReaction = kTotal;
         view.m_bRatio = true;
     }},
    {"RitSigma", "table plot against background cross section, 8 graphs with tables",
     [](GraphSet& set, ViewState& view) { SetRitTables(set, view); }},
    {"RitTemp", "table plot against temperature, 8 graphs with tables",
     [](GraphSet& set, ViewState& view) {
         SetRitTables(set, view);
         view.m_bRitVsSigma = false;
     }},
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
        paintCase.setUp(set, view);
        plot = PlotScene{&set, &view, 1, nullptr};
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

// One mouse move of the coordinates readout: the bounds of the plot shown are recomputed
// from every group, then the pointer is inverted, as the view does on each move.
void ReadoutMove(benchmark::State& state, const PaintCase* paintCase) {
    Scene scene(*paintCase);
    int x = 80;
    for (auto _ : state) {
        const ReadoutPoint point =
            ComputeReadout(scene.set, scene.view, 1, {x, 400}, kWidth, kHeight);
        benchmark::DoNotOptimize(point.fEnergy);
        x = x < 1300 ? x + 1 : 80;
    }
}

// The bare baseline of a case; false when it does not give the paint's pixels.
bool RecordBaseline(const PaintCase& paintCase, bench::BarePicture& picture) {
    Scene scene(paintCase);
    picture = bench::BarePicture::Record(kWidth, kHeight, [&](QPainterSurface& surface) {
        RecordingMessages messages;
        OnDraw(surface, scene.set, scene.view, scene.plot.nLibraries, messages);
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
    for (const char* name : {"LogLog", "Ratio", "RitSigma"}) {
        const PaintCase* paintCase = nullptr;
        for (const PaintCase& c : kPaintCases)
            if (std::string(c.name) == name)
                paintCase = &c;
        const std::string readout = std::string("Readout/") + name;
        benchmark::RegisterBenchmark(readout.c_str(), ReadoutMove, paintCase)
            ->Unit(benchmark::kMicrosecond);
        bench::AddTimeRow(std::string("coordinates readout per mouse move (") + name + ")", readout,
                          "one full log-log paint", "Paint/LogLog", bench::Goal::kAtMostTimes, 0.1);
    }
    return bench::RunBenchmarks(argc, argv);
}
