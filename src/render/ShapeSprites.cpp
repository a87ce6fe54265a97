#include "render/ShapeSprites.h"

#include <QPainter>

namespace qelvar {

bool ShapeSprites::Draw(QPainter& painter, Shape shape, const QRect& bounds,
                        const QPolygon& polygon, const QPen& pen, const QBrush& brush) {
    if (bounds.width() > kMaxSide || bounds.height() > kMaxSide)
        return false;
    const QPolygon relative = polygon.translated(-bounds.topLeft());
    const Sprite* found = nullptr;
    for (const Sprite& sprite : m_sprites)
        if (sprite.shape == shape && sprite.size == bounds.size() && sprite.relative == relative &&
            sprite.pen == pen && sprite.brush == brush)
            found = &sprite;
    if (!found) {
        if (m_sprites.size() >= kMaxSprites)
            return false;
        // Room for the outline beyond the bounds: half the pen, a mitred corner, a pixel more.
        const int margin = 2 * pen.width() + 2;
        Sprite sprite{shape, bounds.size(), relative, pen, brush, QImage(), margin};
        sprite.image = QImage(bounds.width() + 2 * margin, bounds.height() + 2 * margin,
                              QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        QPainter draw(&sprite.image);
        draw.setRenderHint(QPainter::Antialiasing, false);
        draw.setPen(pen);
        draw.setBrush(brush);
        const QRect at(QPoint(margin, margin), bounds.size());
        if (shape == Shape::kEllipse)
            draw.drawEllipse(at);
        else if (shape == Shape::kRectangle)
            draw.drawRect(at);
        else
            draw.drawPolygon(relative.translated(margin, margin));
        draw.end();
        m_sprites.push_back(std::move(sprite));
        found = &m_sprites.back();
    }
    painter.drawImage(bounds.topLeft() - QPoint(found->margin, found->margin), found->image);
    return true;
}

} // namespace qelvar
