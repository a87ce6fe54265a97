/*
 * Turns the core's logical drawing calls into QPainter calls in device pixels. Lines are not
 * painted at once: DrawLine gathers them into a polyline, which EndPolyline either strokes or adds
 * to a batch of separate segments. The other drawing operations and clip changes first call
 * DrawPending, so the painting order stays that of the calls. The pen and font the painter holds
 * are remembered to avoid setting them again, so whoever uses the painter directly must call Flush
 * first.
 */
#include "render/QPainterSurface.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cstdlib>

namespace qelvar {

namespace {

bool SamePen(const LogPen& a, const LogPen& b) {
    return a.style == b.style && a.width == b.width && a.color == b.color;
}

} // namespace

QColor ToQColor(ColorRef color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QPainterSurface::QPainterSurface(QPainter& painter, const DeviceFacts& facts)
    : m_painter(painter), m_facts(facts) {
    // Only a raster engine gets sprites and batched segments; a painter without an engine counts
    // as not raster.
    m_bRaster = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;
    m_painter.setTransform(QTransform::fromScale(facts.fScaleX, facts.fScaleY));
    // The platform draws aliased lines and shapes; text keeps its antialiasing.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// The gathered lines must be drawn before the restore, while the clip they were issued under still
// holds.
QPainterSurface::~QPainterSurface() {
    DrawPending();
    if (m_bClipSaved)
        m_painter.restore();
}

void QPainterSurface::Flush() {
    DrawPending();
    // The caller may change the painter now.
    m_nQtPenScale = -1;
    // Cache generations count up from 1, so -1 matches none and the next unrotated text sets its
    // font.
    m_nPainterFont = -1;
}

// The polyline goes first because EndPolyline may add its segments to the batch, which is then
// drawn with them.
void QPainterSurface::DrawPending() {
    EndPolyline();
    DrawLineBatch();
}

void QPainterSurface::EndPolyline() {
    // DrawsAsLines reads the first two and last two points, so shorter polylines must not reach
    // it.
    if (m_pending.size() < 2) {
        m_pending.clear();
        return;
    }
    if (m_bRaster && DrawsAsLines(m_pending, m_pendingPen)) {
        // The batch has a single pen. Lines gathered with another one are older and must be
        // painted before this polyline joins.
        if (!m_lines.empty() && !SamePen(m_linesPen, m_pendingPen))
            DrawLineBatch();
        m_linesPen = m_pendingPen;
        // Repeated points inside the polyline are left out, since a line without length would
        // still paint its cap.
        for (qsizetype i = 1; i < m_pending.size(); ++i)
            if (m_pending[i - 1] != m_pending[i])
                m_lines.emplace_back(m_pending[i - 1], m_pending[i]);
    } else {
        // The batch holds older lines, so it is painted before this polyline.
        DrawLineBatch();
        UsePen(m_pendingPen);
        m_painter.drawPolyline(m_pending);
    }
    m_pending.clear();
}

void QPainterSurface::DrawLineBatch() {
    if (m_lines.empty())
        return;
    UsePen(m_linesPen);
    m_painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    m_lines.clear();
}

// See m_lines: a zero-length end segment gets a cap square from the stroker, a dash pattern
// runs on along a polyline, and slanted segments and turns back need their joins (a turn back
// gets a mitre beyond the corner).
bool QPainterSurface::DrawsAsLines(const QPolygon& polyline, const LogPen& pen) {
    const qsizetype n = polyline.size();
    if (pen.style != kPenSolid || polyline[0] == polyline[1] || polyline[n - 2] == polyline[n - 1])
        return false;
    QPoint previous; // direction of the last segment with a length
    for (qsizetype i = 1; i < n; ++i) {
        const QPoint step = polyline[i] - polyline[i - 1];
        if (step.x() != 0 && step.y() != 0)
            return false;
        if (step.isNull())
            continue;
        // A negative dot product means the line turns back: (5,0) followed by (-3,0) gives -15. A
        // right angle gives 0 and passes, as does the first segment, where `previous` is still
        // (0,0).
        if (previous.x() * step.x() + previous.y() * step.y() < 0)
            return false;
        // Steps without length never get here, so a turn back is still found when a repeated point
        // lies between the two segments.
        previous = step;
    }
    return true;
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

// Escapement is not part of the Qt font; DrawText applies it by rotating the painter.
QFont QPainterSurface::DeviceFont(const LogFont& font) const {
    QFont qfont(QString::fromStdString(font.lfFaceName));
    const int pixels = GetMapping().LogicalToDeviceSize(Size{0, std::abs(font.lfHeight)}).cy;
    // Qt rejects a pixel size of 0 or less, which a small font under a coarse mapping could
    // otherwise give.
    qfont.setPixelSize(std::max(1, pixels));
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.lfWeight, 1, 1000)));
    return qfont;
}

// The pixel size is part of the key because the same description gives another font once the
// mapping changes. Escapement is left out, so rotated and upright text share a slot. The returned
// reference points into one of two slots that are refilled in turn, so use it before asking for
// further fonts.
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
    // The widths belong to the font the slot held before.
    slot.widths.clear();
    // The counter is shared by both slots, so one number is enough to tell which font the painter
    // holds.
    slot.nGeneration = ++m_nGenerations;
    return slot;
}

int QPainterSurface::TextWidth(const FontCache& cache, const std::string& text) const {
    const auto [entry, added] = cache.widths.try_emplace(text, 0);
    // Measured only when try_emplace has just added the text; later calls return the stored width.
    if (added)
        entry->second = cache.metrics->horizontalAdvance(QString::fromStdString(text));
    return entry->second;
}

QPen QPainterSurface::DevicePen(const LogPen& pen) const {
    // A pen's width is logical; 0 means one device pixel, as does any width that maps below 1.
    const int width = GetMapping().LogicalToDeviceSize(Size{pen.width, 0}).cx;
    if (pen.style == kPenNull)
        return QPen(Qt::NoPen);
    QPen qpen(ToQColor(pen.color));
    // On the printed page the minimum is 300 / 144 = 2.08 pixels: a pen that maps to 1 pixel is
    // widened to 2.08, while one that maps to 3 keeps its width.
    if (m_facts.fMinPenWidth > width)
        qpen.setWidthF(m_facts.fMinPenWidth);
    else
        qpen.setWidth(std::max(1, width));
    // Square ends and mitred joins close the right-angled corners of the step lines as the
    // platform's round ones do, without the cost of stroking arcs.
    qpen.setCapStyle(qpen.widthF() > 1 ? Qt::SquareCap : Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pen.style == kPenDash)
        qpen.setStyle(Qt::DashLine);
    else if (pen.style == kPenDot)
        qpen.setStyle(Qt::DotLine);
    return qpen;
}

// Compares the width in device pixels, not the logical one, because a mapping change alters the Qt
// pen even when the description stays the same. A stored width of -1 marks the painter's pen as
// unknown and makes the next call set it.
void QPainterSurface::UsePen(const LogPen& pen) {
    const int width = GetMapping().LogicalToDeviceSize(Size{pen.width, 0}).cx;
    if (pen.style == m_qtPenFor.style && pen.color == m_qtPenFor.color && width == m_nQtPenScale)
        return;
    m_qtPenFor = pen;
    m_nQtPenScale = width;
    m_painter.setPen(DevicePen(pen));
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
    // The mapping may flip an axis, so the corners are sorted before the edges are trimmed.
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    // A QRect built from two points includes both, hence the -1: edges 10 and 20 give pixels 10 to
    // 19, a width of 10. The max keeps an empty rectangle at one pixel instead of turning it
    // inside out.
    return QRect(QPoint(left, top), QPoint(std::max(left, right - 1), std::max(top, bottom - 1)));
}

// A line continues the polyline when it has the same pen and starts on the same device pixel as
// the last end, even if the logical points differ. Otherwise the polyline is closed and a new one
// begins with this pen.
void QPainterSurface::DrawLine(Point from, Point to, const LogPen& pen) {
    const Point a = LPtoDP(from);
    const Point b = LPtoDP(to);
    const QPoint start(a.x, a.y);
    const bool continues =
        !m_pending.isEmpty() && m_pending.last() == start && SamePen(pen, m_pendingPen);
    if (!continues) {
        EndPolyline();
        m_pendingPen = pen;
        m_pending << start;
    }
    m_pending << QPoint(b.x, b.y);
}

// False means nothing was drawn and the caller must paint the shape itself, which is how every
// vector device is served.
bool QPainterSurface::DrawSprite(ShapeSprites::Shape shape, const QRect& bounds,
                                 const QPolygon& polygon, const LogPen& pen, const Brush& brush) {
    return m_bRaster &&
           m_sprites.Draw(m_painter, shape, bounds, polygon, DevicePen(pen),
                          brush.bNull ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color)));
}

void QPainterSurface::DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) {
    DrawPending();
    const QRect r = DeviceRect(rect);
    // Without an outline only the fill is painted; with a null brush as well, nothing is.
    if (pen.style == kPenNull) {
        if (!brush.bNull)
            m_painter.fillRect(r, ToQColor(brush.color));
        return;
    }
    if (DrawSprite(ShapeSprites::Shape::kRectangle, r, QPolygon(), pen, brush))
        return;
    UsePen(pen);
    UseBrush(brush);
    m_painter.drawRect(r);
}

void QPainterSurface::DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) {
    DrawPending();
    const QRect r = DeviceRect(rect);
    if (DrawSprite(ShapeSprites::Shape::kEllipse, r, QPolygon(), pen, brush))
        return;
    UsePen(pen);
    UseBrush(brush);
    m_painter.drawEllipse(r);
}

void QPainterSurface::DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                                  const Brush& brush) {
    DrawPending();
    QPolygon polygon;
    for (const Point& p : points) {
        const Point d = LPtoDP(p);
        polygon << QPoint(d.x, d.y);
    }
    if (DrawSprite(ShapeSprites::Shape::kPolygon, polygon.boundingRect(), polygon, pen, brush))
        return;
    UsePen(pen);
    UseBrush(brush);
    m_painter.drawPolygon(polygon);
}

void QPainterSurface::DrawSolidRect(const Rect& rect, ColorRef color) {
    DrawPending();
    m_painter.fillRect(DeviceRect(rect), ToQColor(color));
}

void QPainterSurface::DrawText(Point at, const std::string& text, const LogFont& font,
                               ColorRef textColor, ColorRef bkColor) {
    DrawPending();
    const FontCache& cache = CachedFont(font);
    // The background cell is the text's full advance by the font height, with its top left corner
    // at the text position.
    const QRect cell(0, 0, TextWidth(cache, text), cache.metrics->height());
    const Point d = LPtoDP(at);
    // Escapement counts counterclockwise in logical space; a flipped y axis turns it round.
    double degrees = font.lfEscapement / 10.0;
    if (GetMapping().FlipsY())
        degrees = -degrees;
    // Escapement is in tenths of a degree, and QPainter rotates clockwise, hence the minus sign
    // below: 900 becomes 90 and rotate(-90) turns the text upwards. With a flipped y axis it
    // becomes rotate(90).
    if (degrees != 0) {
        m_painter.save();
        m_painter.translate(d.x, d.y);
        m_painter.rotate(-degrees);
        m_painter.fillRect(cell, ToQColor(bkColor));
        m_painter.setFont(cache.qfont);
        m_painter.setPen(ToQColor(textColor));
        // drawText takes the baseline, so the ascent is added to keep `at` the top left corner.
        m_painter.drawText(0, cache.metrics->ascent(), QString::fromStdString(text));
        m_painter.restore();
        m_nPainterFont = -1;
    } else {
        m_painter.fillRect(cell.translated(d.x, d.y), ToQColor(bkColor));
        if (m_nPainterFont != cache.nGeneration) {
            m_painter.setFont(cache.qfont);
            m_nPainterFont = cache.nGeneration;
        }
        m_painter.setPen(ToQColor(textColor));
        m_painter.drawText(d.x, d.y + cache.metrics->ascent(), QString::fromStdString(text));
    }
    m_nQtPenScale = -1; // the painter's pen changed
}

void QPainterSurface::ApplyClip(const Rect* deviceClip) {
    // Lines gathered so far belong to the clip in force until now.
    Flush();
    if (!deviceClip) {
        if (m_bClipSaved)
            m_painter.restore();
        m_bClipSaved = false;
        m_nQtPenScale = -1; // the restored pen is not the one last chosen
        return;
    }
    // Saved only before the first clip, so a single restore brings back the state the painter had
    // before any clip.
    if (!m_bClipSaved)
        m_painter.save();
    m_bClipSaved = true;
    // Within whatever clip the painter came with (a widget's update region, a page).
    m_painter.setClipRect(QRect(QPoint(deviceClip->left, deviceClip->top),
                                QPoint(deviceClip->right, deviceClip->bottom)),
                          Qt::IntersectClip);
}

// Leaves the painter alone, so gathered lines can wait. The size is that of the unrotated text,
// converted back to logical units.
Size QPainterSurface::MeasureText(const std::string& text, const LogFont& font) const {
    const FontCache& cache = CachedFont(font);
    const Size device{TextWidth(cache, text), cache.metrics->height()};
    return GetMapping().DeviceToLogicalSize(device);
}

} // namespace qelvar
