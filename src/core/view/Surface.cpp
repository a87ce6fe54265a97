#include "view/Surface.h"

#include <algorithm>
#include <cstdlib>

namespace qelvar {

namespace {
// An extent of 0 would make every conversion divide by zero; the platform refuses it too.
int NonZero(int value, int fallback) {
    return value == 0 ? fallback : value;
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
    const Point top = DPtoLP(Point{0, 0});
    const Point bottom = DPtoLP(Point{0, device});
    LogFont font;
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
    if (m_pen.style != kPenNull)
        DrawLine(m_position, to, m_pen);
    m_position = to;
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
