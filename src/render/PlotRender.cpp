#include "render/PlotRender.h"

#include "render/QPainterSurface.h"
#include "core/util/Messages.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace qelvar {

namespace {
constexpr int kScreenDpi = 96;
// 96 dpi as dots per metre, so that image writers store the resolution the picture was made at.
constexpr int kScreenDotsPerMeter = 3780;

void Paint(Surface& surface, const PlotScene& scene) {
    RecordingMessages dropped;
    OnDraw(surface, *scene.pSet, *scene.pView, scene.nLibraries,
           scene.pMessages ? *scene.pMessages : dropped);
}

bool CanWrite(const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}
} // namespace

void PaintScreen(QPainter& painter, const PlotScene& scene, int width, int height, int dpiX,
                 int dpiY) {
    DeviceFacts facts;
    facts.nLogPixelsX = dpiX;
    facts.nLogPixelsY = dpiY;
    facts.nHorzSizeMm = width * 254 / (10 * dpiX);
    facts.nVertSizeMm = height * 254 / (10 * dpiY);
    facts.client = Rect{0, 0, width, height};
    QPainterSurface surface(painter, facts);
    Paint(surface, scene);
}

DeviceFacts PageFacts(const QPaintDevice& device) {
    DeviceFacts facts;
    facts.bPrinting = true;
    facts.nLogPixelsX = device.logicalDpiX();
    facts.nLogPixelsY = device.logicalDpiY();
    facts.nHorzSizeMm = device.widthMM();
    facts.nVertSizeMm = device.heightMM();
    facts.client = Rect{0, 0, device.width(), device.height()};
    return facts;
}

void PaintPage(QPainter& painter, const QPaintDevice& device, const PlotScene& scene) {
    QPainterSurface surface(painter, PageFacts(device));
    Paint(surface, scene);
}

QImage RenderScreenImage(const PlotScene& scene, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(kScreenDotsPerMeter);
    image.setDotsPerMeterY(kScreenDotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
    painter.end();
    return image;
}

bool WriteScreenPng(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    const QImage image = RenderScreenImage(scene, width, height);
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "cannot write the PNG file";
        return false;
    }
    return true;
}

bool WriteScreenSvg(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    if (!CanWrite(path, error))
        return false;
    QSvgGenerator generator;
    generator.setFileName(QString::fromStdString(path));
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    generator.setResolution(kScreenDpi);
    generator.setTitle("Qelvar plot");
    QPainter painter;
    if (!painter.begin(&generator)) {
        error = "cannot paint the SVG file";
        return false;
    }
    PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
    painter.end();
    return true;
}

bool WriteScreenPdf(const std::string& path, const PlotScene& scene, int width, int height,
                    std::string& error) {
    if (!CanWrite(path, error))
        return false;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(kScreenDpi);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(width * 72.0 / kScreenDpi, height * 72.0 / kScreenDpi),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setCreator("Qelvar");
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "cannot paint the PDF file";
        return false;
    }
    PaintScreen(painter, scene, width, height, kScreenDpi, kScreenDpi);
    painter.end();
    return true;
}

} // namespace qelvar
