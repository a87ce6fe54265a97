/*
 * Keeps the drawing state (mapping, pen, brush, font, colours, current position, clip) and hands
 * each shape, with the state it needs, to the implementation's virtual functions. The coordinates
 * of lines, shapes and text are held to the limit on the way in. MoveTo and LineTo share the
 * current position: a line starts where the last of these calls left it and is cut to the clip in
 * logical units before it is drawn. Other shapes go on uncut, because the implementation gets the
 * clip in device units through ApplyClip.
 */
#include "core/view/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qelvar {

namespace {
// An extent of 0 would make every conversion divide by zero; the platform refuses it too.
int NonZero(int value, int fallback) {
    return value == 0 ? fallback : value;
}
// Cuts the segment a-b to the rectangle (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(Point& a, Point& b, const Rect& clip) {
    // Points of the segment are a + t * (b - a), t from 0 to 1; entering across an edge raises t0,
    // leaving across one lowers t1. From (0, 5) to (10, 5) with left 2 and right 6, t0 becomes 0.2
    // and t1 0.6, which leaves (2, 5) to (6, 5).
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    // Distances from a to the left, right, bottom and top edges, negative when a lies outside that
    // edge; bottom is the smaller y.
    const double q[4] = {
        static_cast<double>(a.x - clip.left), static_cast<double>(clip.right - a.x),
        static_cast<double>(a.y - clip.bottom), static_cast<double>(clip.top - a.y)};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this edge: no t can bring the segment inside, and the division below
            // would be by zero.
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1)
        return false;
    // Both cuts are measured from the untouched start; an end that needs no cut keeps its exact
    // coordinates.
    const Point from = a;
    if (t1 < 1)
        b = {from.x + static_cast<int>(std::lround(t1 * dx)),
             from.y + static_cast<int>(std::lround(t1 * dy))};
    if (t0 > 0)
        a = {from.x + static_cast<int>(std::lround(t0 * dx)),
             from.y + static_cast<int>(std::lround(t0 * dy))};
    return true;
}

// Every logical coordinate drawn is held to ±kCoordLimit, whatever sums of ticks and text
// widths a plot computed it from.
int Held(int v) {
    return std::clamp(v, -kCoordLimit, kCoordLimit);
}
Point Held(Point p) {
    return {Held(p.x), Held(p.y)};
}
Rect Held(const Rect& r) {
    return {Held(r.left), Held(r.top), Held(r.right), Held(r.bottom)};
}
} // namespace

Size Surface::SetWindowExt(int cx, int cy) {
    Size previous = m_mapping.windowExt;
    // A zero leaves that component at its previous value: (0, 500) changes only cy.
    m_mapping.windowExt = {NonZero(cx, previous.cx), NonZero(cy, previous.cy)};
    return previous;
}

Size Surface::SetViewportExt(int cx, int cy) {
    Size previous = m_mapping.viewportExt;
    m_mapping.viewportExt = {NonZero(cx, previous.cx), NonZero(cy, previous.cy)};
    return previous;
}

Point Surface::SetViewportOrg(int x, int y) {
    Point previous = m_mapping.viewportOrg;
    m_mapping.viewportOrg = {x, y};
    return previous;
}

Point Surface::SetWindowOrg(int x, int y) {
    Point previous = m_mapping.windowOrg;
    m_mapping.windowOrg = {x, y};
    return previous;
}

LogPen Surface::SelectPen(const LogPen& pen) {
    LogPen previous = m_pen;
    m_pen = pen;
    return previous;
}

Brush Surface::SelectBrush(const Brush& brush) {
    Brush previous = m_brush;
    m_brush = brush;
    return previous;
}

LogFont Surface::CreatePointFont(int pointTenths, const std::string& faceName) const {
    // Tenths of a point to device pixels, then the height of that many pixels in logical units.
    const int device = MulDiv(pointTenths, GetDeviceCaps(DeviceCap::kLogPixelsY), 720);
    // The difference of two converted points is a length, so the offset of the origins drops out.
    // At 96 pixels per inch, 120 tenths of a point give 120 * 96 / 720 = 16 device pixels.
    const Point top = DPtoLP(Point{0, 0});
    const Point bottom = DPtoLP(Point{0, device});
    LogFont font;
    // The mapping may flip the y axis, hence the absolute value; the minus sign marks a character
    // height.
    font.lfHeight = -std::abs(bottom.y - top.y);
    font.lfFaceName = faceName;
    return font;
}

LogFont Surface::SelectFont(const LogFont& font) {
    LogFont previous = m_font;
    m_font = font;
    return previous;
}

ColorRef Surface::SetTextColor(ColorRef color) {
    ColorRef previous = m_textColor;
    m_textColor = color;
    return previous;
}

ColorRef Surface::SetBkColor(ColorRef color) {
    ColorRef previous = m_bkColor;
    m_bkColor = color;
    return previous;
}

Point Surface::MoveTo(int x, int y) {
    Point previous = m_position;
    m_position = Held(Point{x, y});
    return previous;
}

void Surface::LineTo(int x, int y) {
    const Point to = Held(Point{x, y});
    // The cut works on copies, so that it can't move the current position.
    Point from = m_position;
    Point end = to;
    if (m_pen.style != kPenNull && (!m_bClipped || ClipSegment(from, end, m_clip)))
        DrawLine(from, end, m_pen);
    // The current position moves to the end asked for, visible or not.
    m_position = to;
}

void Surface::IntersectClipRect(const Rect& rect) {
    // Corners may come in either order; the stored clip has left and bottom as the smaller values,
    // which ClipSegment relies on.
    Rect clip{std::min(rect.left, rect.right), std::max(rect.top, rect.bottom),
              std::max(rect.left, rect.right), std::min(rect.top, rect.bottom)};
    // A second call narrows the clip in force and can't widen it; only ResetClip lifts it.
    if (m_bClipped)
        clip = {std::max(clip.left, m_clip.left), std::min(clip.top, m_clip.top),
                std::min(clip.right, m_clip.right), std::max(clip.bottom, m_clip.bottom)};
    m_clip = clip;
    m_bClipped = true;
    // The device rectangle is computed once, with the mapping of this moment, so the mapping has
    // to be set before the clip. It is ordered again because the mapping may turn an axis round.
    const Point a = LPtoDP(Point{clip.left, clip.top});
    const Point b = LPtoDP(Point{clip.right, clip.bottom});
    const Rect device{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                      std::max(a.y, b.y)};
    ApplyClip(&device);
}

void Surface::ResetClip() {
    // Drops the whole clip, not just the latest narrowing; m_clip keeps its old values, which are
    // not read while the flag is false.
    m_bClipped = false;
    ApplyClip(nullptr);
}

void Surface::Rectangle(int left, int top, int right, int bottom) {
    DrawRectangle(Held(Rect{left, top, right, bottom}), m_pen, m_brush);
}

void Surface::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(Held(Rect{left, top, right, bottom}), m_pen, m_brush);
}

void Surface::Polygon(const std::vector<Point>& points) {
    if (points.size() < 2)
        return;
    std::vector<Point> held(points.size());
    std::transform(points.begin(), points.end(), held.begin(), [](Point p) { return Held(p); });
    DrawPolygon(held, m_pen, m_brush);
}

void Surface::FillSolidRect(const Rect& rect, ColorRef color) {
    DrawSolidRect(Held(rect), color);
}

void Surface::TextOut(int x, int y, const std::string& text) {
    if (!text.empty())
        DrawText(Held(Point{x, y}), text, m_font, m_textColor, m_bkColor);
}

Size Surface::GetTextExtent(const std::string& text) const {
    const Size size = MeasureText(text, m_font);
    return {Held(size.cx), Held(size.cy)};
}

} // namespace qelvar
