#include "gui/view/PlotClipboard.h"

#include "core/util/Messages.h"
#include "gui/common/PlotPainter.h"
#include "gui/view/CVemoView.h"

#include <QBuffer>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>

#include <cmath>

namespace qelvar {

namespace {

constexpr double kInchesPerMeter = 1 / 0.0254;

// The paint of the view on another device. Its warnings were told when the view itself was
// painted, so they are dropped here.
void PaintView(CVemoView& view, QPainter& painter) {
    RecordingMessages dropped;
    PaintPlot(painter, view.rect(), view.Graphs(), view.State(), view.Libraries().Count(), dropped);
}

} // namespace

QImage RenderViewImage(CVemoView& view, qreal devicePixelRatio) {
    const QSize size = view.size() * devicePixelRatio;
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // The paint reads the resolution of its device: the view's, so that fonts and pens come
    // out as on the screen.
    image.setDotsPerMeterX(static_cast<int>(std::lround(view.logicalDpiX() * kInchesPerMeter)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(view.logicalDpiY() * kInchesPerMeter)));
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintView(view, painter);
    painter.end();
    return image;
}

QByteArray RenderViewSvg(CVemoView& view) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view.size());
    generator.setViewBox(view.rect());
    generator.setResolution(view.logicalDpiX());
    generator.setTitle(QStringLiteral("Qelvar plot"));
    QPainter painter(&generator);
    PaintView(view, painter);
    painter.end();
    return svg;
}

QMimeData* PlotMimeData(CVemoView& view) {
    auto* mime = new QMimeData;
    mime->setImageData(RenderViewImage(view, view.devicePixelRatioF()));
    mime->setData(QString::fromLatin1(kSvgMimeType), RenderViewSvg(view));
    return mime;
}

} // namespace qelvar
