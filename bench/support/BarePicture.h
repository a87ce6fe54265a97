#pragma once
// The bare baseline of a paint: what the paint draws, taken down in device pixels by a
// surface that records instead of drawing, then drawn again with plain QPainter calls and
// nothing computed on the way: consecutive lines of one pen in one drawLines call, shapes one
// call each, texts at their places in fonts made beforehand on cells measured beforehand.
// The replay must give the paint's own pixels (the benchmark checks that before timing).

#include "render/QPainterSurface.h"

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <functional>
#include <vector>

namespace qelvar::bench {

class BarePicture {
public:
    // Records what `paint` draws on a surface of a device of width x height pixels at 96 dpi.
    static BarePicture Record(int width, int height,
                              const std::function<void(QPainterSurface&)>& paint);

    void Paint(QPainter& painter) const;

    struct Op {
        enum Kind {
            kLines,
            kPolyline,
            kRect,
            kFillRect,
            kEllipse,
            kPolygon,
            kText,
            kClip // rect: the clip from here on; a null rect: none
        } kind = kLines;
        QPen pen;
        QBrush brush;
        std::vector<QLine> lines;
        QRect rect; // shapes; for texts the opaque cell, relative to `at`
        QPolygon polygon;
        size_t font = 0;
        QString text;
        QPoint at;
        double degrees = 0;
        QColor textColor, bkColor;
        int ascent = 0;
    };

private:
    friend class Recorder;
    std::vector<Op> m_ops;
    std::vector<QFont> m_fonts;
};

} // namespace qelvar::bench
