/*
 * Renders an SVG at its natural size on a transparent pixmap: a 100 by 50 picture at ratio 2 gets
 * 200 by 100 device pixels.
 */
#include "gui/common/PicturePixmap.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace qelvar {

QPixmap PicturePixmap(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    const QSize size = renderer.defaultSize();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    // Set before painting, so the painter below works in logical coordinates.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace qelvar
