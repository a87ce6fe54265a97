#include "render/QPainterSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>

namespace qelvar {

QColor ToQColor(ColorRef color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QPainterSurface::QPainterSurface(QPainter& painter, const DeviceFacts& facts)
    : m_painter(painter), m_facts(facts) {
    m_painter.resetTransform();
    // The platform draws aliased lines and shapes; text keeps its antialiasing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QPainterSurface::~QPainterSurface() {
    Flush();
    if (m_bClipSaved)
        m_painter.restore();
}

void QPainterSurface::Flush() {
    if (m_pending.size() >= 2) {
        UsePen(m_pendingPen);
        m_painter.drawPolyline(m_pending);
    }
    m_pending.clear();
}

int QPainterSurface::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::kLogPixelsX:
        return m_facts.nLogPixelsX;
    case DeviceCap::kLogPixelsY:
        return m_facts.nLogPixelsY;
    case DeviceCap::kVertSize:
        return m_facts.nVertSizeMm;
    case DeviceCap::kHorzSize:
        return m_facts.nHorzSizeMm;
    }
    return 0;
}

QFont QPainterSurface::DeviceFont(const LogFont& font) const {
    QFont qfont(QString::fromStdString(font.lfFaceName));
    const int pixels = GetMapping().LogicalToDeviceSize(Size{0, std::abs(font.lfHeight)}).cy;
    qfont.setPixelSize(std::max(1, pixels));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.lfWeight, 1, 1000)));
    return qfont;
}

const QPainterSurface::FontCache& QPainterSurface::CachedFont(const LogFont& font) const {
    const int pixels = GetMapping().LogicalToDeviceSize(Size{0, std::abs(font.lfHeight)}).cy;
    for (const FontCache& cache : m_fontCache)
        if (cache.pixels == pixels && cache.font.lfHeight == font.lfHeight &&
            cache.font.lfWeight == font.lfWeight && cache.font.lfFaceName == font.lfFaceName)
            return cache;
    FontCache& slot = m_fontCache[m_nNextCache];
    m_nNextCache = (m_nNextCache + 1) % 2;
    slot.font = font;
    slot.pixels = pixels;
    slot.qfont = DeviceFont(font);
    slot.metrics = std::make_unique<QFontMetrics>(slot.qfont);
    return slot;
}

void QPainterSurface::UsePen(const LogPen& pen) {
    // A pen's width is logical; 0 means one device pixel, as does any width that maps below 1.
    const Mapping& mapping = GetMapping();
    const int width = mapping.LogicalToDeviceSize(Size{pen.width, 0}).cx;
    if (pen.style == m_qtPenFor.style && pen.color == m_qtPenFor.color && width == m_nQtPenScale)
        return;
    m_qtPenFor = pen;
    m_nQtPenScale = width;
    if (pen.style == kPenNull) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen qpen(ToQColor(pen.color));
    qpen.setWidth(std::max(1, width));
    // Square ends and mitred joins close the right-angled corners of the step lines as the
    // platform's round ones do, without the cost of stroking arcs.
    qpen.setCapStyle(width > 1 ? Qt::SquareCap : Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.style == kPenDash)
        qpen.setStyle(Qt::DashLine);
    else if (pen.style == kPenDot)
        qpen.setStyle(Qt::DotLine);
    m_painter.setPen(qpen);
}

void QPainterSurface::UseBrush(const Brush& brush) {
    if (brush.bNull)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(ToQColor(brush.color));
}

QRect QPainterSurface::DeviceRect(const Rect& rect) const {
    const Point a = LPtoDP(Point{rect.left, rect.top});
    const Point b = LPtoDP(Point{rect.right, rect.bottom});
    // The platform's shapes exclude their right and bottom edges.
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    return QRect(QPoint(left, top), QPoint(std::max(left, right - 1), std::max(top, bottom - 1)));
}

void QPainterSurface::DrawLine(Point from, Point to, const LogPen& pen) {
    const Point a = LPtoDP(from);
    const Point b = LPtoDP(to);
    const QPoint start(a.x, a.y);
    const bool continues = !m_pending.isEmpty() && m_pending.last() == start &&
                           pen.style == m_pendingPen.style && pen.width == m_pendingPen.width &&
                           pen.color == m_pendingPen.color;
    if (!continues) {
        Flush();
        m_pendingPen = pen;
        m_pending << start;
    }
    m_pending << QPoint(b.x, b.y);
}

void QPainterSurface::DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) {
    Flush();
    UsePen(pen);
    UseBrush(brush);
    const QRect r = DeviceRect(rect);
    if (pen.style == kPenNull) {
        if (!brush.bNull)
            m_painter.fillRect(r, ToQColor(brush.color));
        return;
    }
    m_painter.drawRect(r);
}

void QPainterSurface::DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) {
    Flush();
    UsePen(pen);
    UseBrush(brush);
    m_painter.drawEllipse(DeviceRect(rect));
}

void QPainterSurface::DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                                  const Brush& brush) {
    Flush();
    UsePen(pen);
    UseBrush(brush);
    QPolygon polygon;
    for (const Point& p : points) {
        const Point d = LPtoDP(p);
        polygon << QPoint(d.x, d.y);
    }
    m_painter.drawPolygon(polygon);
}

void QPainterSurface::DrawSolidRect(const Rect& rect, ColorRef color) {
    Flush();
    m_painter.fillRect(DeviceRect(rect), ToQColor(color));
}

void QPainterSurface::DrawText(Point at, const std::string& text, const LogFont& font,
                               ColorRef textColor, ColorRef bkColor) {
    Flush();
    const FontCache& cache = CachedFont(font);
    const QFont& qfont = cache.qfont;
    const QFontMetrics& metrics = *cache.metrics;
    const QString qtext = QString::fromStdString(text);
    const Point d = LPtoDP(at);
    // Escapement counts counterclockwise in logical space; a flipped y axis turns it round.
    double degrees = font.lfEscapement / 10.0;
    if (GetMapping().FlipsY())
        degrees = -degrees;
    m_painter.save();
    m_painter.translate(d.x, d.y);
    if (degrees != 0)
        m_painter.rotate(-degrees);
    m_painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()),
                       ToQColor(bkColor));
    m_painter.setFont(qfont);
    m_painter.setPen(ToQColor(textColor));
    m_painter.drawText(0, metrics.ascent(), qtext);
    m_painter.restore();
    m_nQtPenScale = -1; // the painter's pen changed
}

void QPainterSurface::ApplyClip(const Rect* deviceClip) {
    Flush();
    if (!deviceClip) {
        if (m_bClipSaved)
            m_painter.restore();
        m_bClipSaved = false;
        m_nQtPenScale = -1; // the restored pen is not the one last chosen
        return;
    }
    if (!m_bClipSaved)
        m_painter.save();
    m_bClipSaved = true;
    // Within whatever clip the painter came with (a widget's update region, a page).
    m_painter.setClipRect(QRect(QPoint(deviceClip->left, deviceClip->top),
                                QPoint(deviceClip->right, deviceClip->bottom)),
                          Qt::IntersectClip);
}

Size QPainterSurface::MeasureText(const std::string& text, const LogFont& font) const {
    const QFontMetrics& metrics = *CachedFont(font).metrics;
    const Size device{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    return GetMapping().DeviceToLogicalSize(device);
}

} // namespace qelvar
