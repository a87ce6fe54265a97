#pragma once
// Small shapes drawn again and again with one pen and brush (the symbols of the graphs and of
// the legend): on a raster device each is drawn once into a transparent image, then copied
// into place. The raster engine draws an aliased shape alike at every whole-pixel offset, so
// the copy gives exactly the pixels the shape would, without stroking its outline each time.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPolygon>
#include <QRect>

#include <vector>

class QPainter;

namespace qelvar {

class ShapeSprites {
public:
    enum class Shape { kEllipse, kRectangle, kPolygon };

    // Draws the shape (an ellipse or rectangle in `bounds`, or `polygon`, whose bounds these
    // are) with the pen and brush, from a sprite; false when the shape is too large for one or
    // the cache is full, and the caller must draw it.
    bool Draw(QPainter& painter, Shape shape, const QRect& bounds, const QPolygon& polygon,
              const QPen& pen, const QBrush& brush);

private:
    struct Sprite {
        Shape shape;
        QSize size;
        QPolygon relative; // polygon points from the top left of the bounds
        QPen pen;
        QBrush brush;
        QImage image;
        int margin = 0;
    };
    static constexpr int kMaxSide = 64;
    static constexpr size_t kMaxSprites = 32;
    std::vector<Sprite> m_sprites;
};

} // namespace qelvar
