// Fuzz target for the paint through the QPainter surface on a QImage (offscreen platform): the
// pictures of PaintScene.h, on the screen image or on a printed page image.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/qt_paint_fuzz fuzz/corpus/paint
// Otherwise it builds as a replay program of the committed corpus (CTest).

#include "PaintScene.h"

#include "render/PlotRender.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace qelvar;
    fuzz::ByteReader in(data, size);
    fuzz::PaintScene scene;
    fuzz::DecodePaintScene(in, scene);
    PlotScene plot;
    plot.pSet = &scene.set;
    plot.pView = &scene.view;
    plot.nLibraries = 1;
    if (scene.bPrinting) {
        // A page image: Letter at a resolution kept small enough to fuzz quickly.
        const int dpi = std::min(scene.nDpi, 100);
        QImage page(dpi * 17 / 2, dpi * 11, QImage::Format_RGB32);
        page.setDotsPerMeterX(dpi * 10000 / 254);
        page.setDotsPerMeterY(dpi * 10000 / 254);
        page.fill(Qt::white);
        QPainter painter(&page);
        PaintPage(painter, page, plot);
    } else {
        (void)RenderScreenImage(plot, std::min(scene.nWidth, 1600), std::min(scene.nHeight, 1200));
    }
    return 0;
}
