#include "support/RecordingSurface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qelvar::test {

RecordingSurface::RecordingSurface(int width, int height, bool printing, int dpi, int vertSizeMm)
    : m_nWidth(width), m_nHeight(height), m_bPrinting(printing), m_nDpi(dpi),
      m_nVertSize(vertSizeMm) {}

int RecordingSurface::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::kLogPixelsX:
    case DeviceCap::kLogPixelsY:
        return m_nDpi;
    case DeviceCap::kVertSize:
        return m_bPrinting ? m_nVertSize : m_nHeight * 254 / (10 * m_nDpi);
    case DeviceCap::kHorzSize:
        return m_nWidth * 254 / (10 * m_nDpi);
    }
    return 0;
}

std::vector<RecordedCall> RecordingSurface::Texts() const {
    std::vector<RecordedCall> texts;
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::kText)
            texts.push_back(call);
    return texts;
}

std::vector<RecordedCall> RecordingSurface::Lines() const {
    std::vector<RecordedCall> lines;
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::kLine)
            lines.push_back(call);
    return lines;
}

const RecordedCall* RecordingSurface::FindText(const std::string& text) const {
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::kText && call.text == text)
            return &call;
    return nullptr;
}

int RecordingSurface::CountText(const std::string& text) const {
    int count = 0;
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::kText && call.text == text)
            ++count;
    return count;
}

bool RecordingSurface::HasLine(Point from, Point to) const {
    for (const RecordedCall& call : m_calls)
        if (call.kind == RecordedCall::kLine && call.points[0] == from && call.points[1] == to)
            return true;
    return false;
}

void RecordingSurface::DrawLine(Point from, Point to, const LogPen& pen) {
    RecordedCall call;
    call.kind = RecordedCall::kLine;
    call.points = {from, to};
    call.pen = pen;
    m_calls.push_back(call);
}

void RecordingSurface::DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) {
    RecordedCall call;
    call.kind = RecordedCall::kRectangle;
    call.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    call.pen = pen;
    call.brush = brush;
    m_calls.push_back(call);
}

void RecordingSurface::DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) {
    RecordedCall call;
    call.kind = RecordedCall::kEllipse;
    call.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    call.pen = pen;
    call.brush = brush;
    m_calls.push_back(call);
}

void RecordingSurface::DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                                   const Brush& brush) {
    RecordedCall call;
    call.kind = RecordedCall::kPolygon;
    call.points = points;
    call.pen = pen;
    call.brush = brush;
    m_calls.push_back(call);
}

void RecordingSurface::DrawSolidRect(const Rect& rect, ColorRef color) {
    RecordedCall call;
    call.kind = RecordedCall::kSolidRect;
    call.points = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    call.brush = Brush{color, false};
    m_calls.push_back(call);
}

void RecordingSurface::DrawText(Point at, const std::string& text, const LogFont& font,
                                ColorRef textColor, ColorRef bkColor) {
    RecordedCall call;
    call.kind = RecordedCall::kText;
    call.points = {at};
    call.text = text;
    call.font = font;
    call.textColor = textColor;
    call.bkColor = bkColor;
    m_calls.push_back(call);
}

void RecordingSurface::ApplyClip(const Rect* deviceClip) {
    RecordedCall call;
    call.kind = RecordedCall::kClip;
    if (deviceClip)
        call.points = {{deviceClip->left, deviceClip->top},
                       {deviceClip->right, deviceClip->bottom}};
    m_calls.push_back(call);
}

Size RecordingSurface::MeasureText(const std::string& text, const LogFont& font) const {
    // A font of a huge mapping makes huge widths: held to the limit as the platform's are.
    const std::int64_t height = std::abs(static_cast<std::int64_t>(font.lfHeight));
    const std::int64_t width = static_cast<std::int64_t>(text.size()) * (height / 2);
    return Size{static_cast<int>(std::min<std::int64_t>(width, kCoordLimit)),
                static_cast<int>(std::min<std::int64_t>(height, kCoordLimit))};
}

} // namespace qelvar::test
