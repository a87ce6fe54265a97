/*
 * Supplies icons through an engine that holds just a path, so making one reads no file. Both
 * paint() and actualSize() go through pixmap(), which renders on a cache miss and leaves the
 * result in the application's QPixmapCache.
 */
#include "gui/common/SvgIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <utility>

namespace qelvar {

namespace {

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(QString path) : m_path(std::move(path)) {}

    // The caller owns the clone; the path is enough, since rendered pixmaps lie in the shared
    // cache.
    QIconEngine* clone() const override { return new SvgIconEngine(m_path); }
    QString key() const override { return QStringLiteral("QelvarSvgIcon"); }
    bool isNull() override { return m_path.isEmpty(); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rectangle is in logical pixels: 24 by 24 at ratio 2 asks for a 48 by 48 pixmap.
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    // The picture fitted into `size` keeping its proportions; a disabled or selected icon is
    // what the style makes of the normal one.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QString cacheKey = QStringLiteral("QelvarSvgIcon:%1:%2x%3:%4:%5")
                                     .arg(m_path)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(int(mode))
                                     .arg(int(state));
        QPixmap pixmap;
        if (QPixmapCache::find(cacheKey, &pixmap))
            return pixmap;
        QSvgRenderer renderer(m_path);
        // An unreadable picture gives a null pixmap that is not cached, so the next request tries
        // the file again.
        if (!renderer.isValid())
            return pixmap;
        QSize fitted = renderer.defaultSize();
        // Scaling a 0 by 0 size would return the whole requested size; left alone, it is caught by
        // the empty test below. A 16 by 32 picture asked for at 32 by 32 stays 16 by 32.
        if (!fitted.isNull())
            fitted.scale(size, Qt::KeepAspectRatio);
        if (fitted.isEmpty())
            return pixmap;
        QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        pixmap = QPixmap::fromImage(image);
        // The style exists only under a QApplication; without one, the normal picture serves every
        // mode.
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            if (!generated.isNull())
                pixmap = generated;
        }
        QPixmapCache::insert(cacheKey, pixmap);
        return pixmap;
    }

private:
    QString m_path;
};

} // namespace

QIcon SvgIcon(const QString& path) {
    return QIcon(new SvgIconEngine(path));
}

} // namespace qelvar
