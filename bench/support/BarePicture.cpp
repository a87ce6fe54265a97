#include "support/BarePicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

namespace qelvar::bench {

namespace {
bool SamePen(const LogPen& a, const LogPen& b) {
    return a.style == b.style && a.width == b.width && a.color == b.color;
}
} // namespace

// A QPainterSurface that takes the paint down instead of drawing it: the same mapping, pens,
// fonts and measurements, the same polylines and the same choice of lines for them.
class Recorder : public QPainterSurface {
public:
    Recorder(QPainter& painter, const DeviceFacts& facts, BarePicture& picture)
        : QPainterSurface(painter, facts), m_picture(picture) {}
    ~Recorder() override { EndPolyline(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

protected:
    void DrawLine(Point from, Point to, const LogPen& pen) override {
        const Point a = LPtoDP(from);
        const Point b = LPtoDP(to);
        if (m_polyline.isEmpty() || m_polyline.last() != QPoint(a.x, a.y) || !SamePen(pen, m_pen)) {
            EndPolyline();
            m_pen = pen;
            m_polyline << QPoint(a.x, a.y);
        }
        m_polyline << QPoint(b.x, b.y);
    }
    void DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) override {
        BarePicture::Op& op =
            Add(pen.style == kPenNull ? BarePicture::Op::kFillRect : BarePicture::Op::kRect);
        op.pen = DevicePen(pen);
        op.brush = brush.bNull ? QBrush() : QBrush(ToQColor(brush.color));
        op.rect = DeviceRect(rect);
    }
    void DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) override {
        BarePicture::Op& op = Add(BarePicture::Op::kEllipse);
        op.pen = DevicePen(pen);
        op.brush = brush.bNull ? QBrush() : QBrush(ToQColor(brush.color));
        op.rect = DeviceRect(rect);
    }
    void DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                     const Brush& brush) override {
        BarePicture::Op& op = Add(BarePicture::Op::kPolygon);
        op.pen = DevicePen(pen);
        op.brush = brush.bNull ? QBrush() : QBrush(ToQColor(brush.color));
        for (const Point& p : points) {
            const Point d = LPtoDP(p);
            op.polygon << QPoint(d.x, d.y);
        }
    }
    void DrawSolidRect(const Rect& rect, ColorRef color) override {
        BarePicture::Op& op = Add(BarePicture::Op::kFillRect);
        op.brush = QBrush(ToQColor(color));
        op.rect = DeviceRect(rect);
    }
    void DrawText(Point at, const std::string& text, const LogFont& font, ColorRef textColor,
                  ColorRef bkColor) override {
        const QFont qfont = DeviceFont(font);
        size_t index = 0;
        while (index < m_picture.m_fonts.size() && m_picture.m_fonts[index] != qfont)
            ++index;
        if (index == m_picture.m_fonts.size())
            m_picture.m_fonts.push_back(qfont);
        const QFontMetrics metrics(qfont);
        BarePicture::Op& op = Add(BarePicture::Op::kText);
        op.font = index;
        op.text = QString::fromStdString(text);
        const Point d = LPtoDP(at);
        op.at = QPoint(d.x, d.y);
        op.degrees = (GetMapping().FlipsY() ? 1 : -1) * font.lfEscapement / 10.0;
        op.rect = QRect(0, 0, metrics.horizontalAdvance(op.text), metrics.height());
        op.ascent = metrics.ascent();
        op.textColor = ToQColor(textColor);
        op.bkColor = ToQColor(bkColor);
    }

    void ApplyClip(const Rect* deviceClip) override {
        BarePicture::Op& op = Add(BarePicture::Op::kClip);
        if (deviceClip)
            op.rect = QRect(QPoint(deviceClip->left, deviceClip->top),
                            QPoint(deviceClip->right, deviceClip->bottom));
    }

private:
    BarePicture::Op& Add(BarePicture::Op::Kind kind) {
        EndPolyline();
        m_picture.m_ops.push_back(BarePicture::Op{});
        m_picture.m_ops.back().kind = kind;
        return m_picture.m_ops.back();
    }
    BarePicture::Op& AddShape(BarePicture::Op::Kind kind, const LogPen& pen, const Brush& brush) {
        BarePicture::Op& op = Add(kind);
        op.pen = DevicePen(pen);
        op.brush = brush.bNull ? QBrush() : QBrush(ToQColor(brush.color));
        return op;
    }
    void EndPolyline() {
        if (m_polyline.size() >= 2) {
            const bool lines = DrawsAsLines(m_polyline, m_pen);
            std::vector<BarePicture::Op>& ops = m_picture.m_ops;
            const QPen qpen = DevicePen(m_pen);
            if (!lines || ops.empty() || ops.back().kind != BarePicture::Op::kLines ||
                ops.back().pen != qpen) {
                ops.push_back(BarePicture::Op{});
                ops.back().kind = lines ? BarePicture::Op::kLines : BarePicture::Op::kPolyline;
                ops.back().pen = qpen;
            }
            if (lines) {
                for (qsizetype i = 1; i < m_polyline.size(); ++i)
                    if (m_polyline[i - 1] != m_polyline[i])
                        ops.back().lines.emplace_back(m_polyline[i - 1], m_polyline[i]);
            } else {
                ops.back().polygon = m_polyline;
            }
        }
        m_polyline.clear();
    }

    BarePicture& m_picture;
    QPolygon m_polyline;
    LogPen m_pen;
};

BarePicture BarePicture::Record(int width, int height,
                                const std::function<void(QPainterSurface&)>& paint) {
    BarePicture picture;
    QImage scratch(width, height, QImage::Format_RGB32);
    QPainter painter(&scratch);
    DeviceFacts facts;
    facts.nHorzSizeMm = width * 254 / 960;
    facts.nVertSizeMm = height * 254 / 960;
    facts.client = Rect{0, 0, width, height};
    {
        Recorder recorder(painter, facts, picture);
        paint(recorder);
    }
    painter.end();
    return picture;
}

void BarePicture::Paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    size_t font = m_fonts.size();
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::kLines:
            painter.setPen(op.pen);
            painter.drawLines(op.lines.data(), static_cast<int>(op.lines.size()));
            break;
        case Op::kPolyline:
            painter.setPen(op.pen);
            painter.drawPolyline(op.polygon);
            break;
        case Op::kFillRect:
            painter.fillRect(op.rect, op.brush);
            break;
        case Op::kRect:
        case Op::kEllipse:
        case Op::kPolygon:
            painter.setPen(op.pen);
            painter.setBrush(op.brush);
            if (op.kind == Op::kRect)
                painter.drawRect(op.rect);
            else if (op.kind == Op::kEllipse)
                painter.drawEllipse(op.rect);
            else
                painter.drawPolygon(op.polygon);
            break;
        case Op::kClip:
            if (op.rect.isNull())
                painter.setClipping(false);
            else
                painter.setClipRect(op.rect);
            break;
        case Op::kText:
            if (font != op.font)
                painter.setFont(m_fonts[font = op.font]);
            painter.setPen(op.textColor);
            if (op.degrees != 0) {
                painter.setTransform(
                    QTransform::fromTranslate(op.at.x(), op.at.y()).rotate(op.degrees));
                painter.fillRect(op.rect, op.bkColor);
                painter.drawText(0, op.ascent, op.text);
                painter.resetTransform();
            } else {
                painter.fillRect(op.rect.translated(op.at), op.bkColor);
                painter.drawText(op.at.x(), op.at.y() + op.ascent, op.text);
            }
            break;
        }
    }
}

} // namespace qelvar::bench
