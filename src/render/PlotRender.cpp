/*
 * Sets up a painter and its device facts for the core's OnDraw, as a screen client area or as a
 * printed page, and writes the screen form to PNG, SVG or PDF. The three file writers all reach
 * PaintScreen at 96 dpi and so share one layout: PNG by way of a QImage, the other two inside the
 * picture writer's callback.
 */
#include "render/PlotRender.h"

#include "core/util/Messages.h"
#include "render/PictureFile.h"
#include "render/PrintedPage.h"
#include "render/QPainterSurface.h"

#include <QPageSize>
#include <QPainter>

namespace qelvar {

namespace {
constexpr int kScreenDpi = 96;
// 96 dpi as dots per metre, so that image writers store the resolution the picture was made at.
constexpr int kScreenDotsPerMeter = 3780;

// Both scene pointers are dereferenced unchecked, so the caller must set pSet and pView.
void Paint(Surface& surface, const PlotScene& scene) {
    RecordingMessages dropped;
    OnDraw(surface, *scene.pSet, *scene.pView, scene.nLibraries,
           scene.pMessages ? *scene.pMessages : dropped);
}

} // namespace

void PaintScreen(QPainter& painter, const PlotScene& scene, int width, int height, int dpiX,
                 int dpiY) {
    DeviceFacts facts;
    facts.nLogPixelsX = dpiX;
    facts.nLogPixelsY = dpiY;
    // 25.4 mm per inch in integers, rounded down: 800 pixels at 96 dpi give 203200 / 960 = 211 mm.
    // The dpi must not be 0.
    facts.nHorzSizeMm = width * 254 / (10 * dpiX);
    facts.nVertSizeMm = height * 254 / (10 * dpiY);
    facts.client = Rect{0, 0, width, height};
    QPainterSurface surface(painter, facts);
    Paint(surface, scene);
}

DeviceFacts PageFacts(const QPaintDevice& device) {
    return PrintedPageFacts(device);
}

void PaintPage(QPainter& painter, const QPaintDevice& device, const PlotScene& scene) {
    QPainterSurface surface(painter, PrintedPageFacts(device));
    Paint(surface, scene);
}

QImage RenderScreenImage(const PlotScene& scene, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kScreenDotsPerMeter);
    image.setDotsPerMeterY(kScreenDotsPerMeter);
    // A new QImage holds undefined pixels, so it is filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

bool WriteScreenPng(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    return WriteImageFile(path, RenderScreenImage(scene, width, height), "PNG", {}, -1, error);
}

bool WriteScreenSvg(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    SvgMeta meta;
    meta.size = QSize(width, height);
    meta.dpi = kScreenDpi;
    meta.title = QStringLiteral("Qelvar plot");
    return WriteSvgFile(
        path, meta,
        [&](QPainter& painter, QPaintDevice&) {
            PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
        },
        error);
}

bool WriteScreenPdf(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    PdfMeta meta;
    // The page is sized in points so that at 96 dpi it is `width` units wide again: 960 pixels
    // become 720 pt. ExactMatch keeps Qt from substituting a standard paper size close to it, and
    // zero margins put the origin at the page corner.
    meta.layout =
        QPageLayout(QPageSize(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                              QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    meta.dpi = kScreenDpi;
    return WritePdfFile(
        path, meta,
        [&](QPainter& painter, QPaintDevice&) {
            PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
        },
        error);
}

} // namespace qelvar
