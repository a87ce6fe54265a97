#pragma once
// A Surface that logs every drawing call in logical coordinates, with deterministic text
// metrics: every character is half the font's character height wide, and a line of text is
// as high as the character height. Tests assert the exact picture from the log.

#include "core/view/Surface.h"

#include <string>
#include <vector>

namespace qelvar::test {

struct RecordedCall {
    enum Kind { kLine, kRectangle, kEllipse, kPolygon, kSolidRect, kText, kClip };
    Kind kind = kLine;
    // line: from, to; shapes: corners; text: top left; clip: device corners, none when reset
    std::vector<Point> points;
    std::string text;
    LogPen pen;
    Brush brush;
    LogFont font;
    ColorRef textColor = 0;
    ColorRef bkColor = 0;
};

class RecordingSurface : public Surface {
public:
    // A screen client area of width x height pixels at `dpi`, or (printing) a page of
    // `vertSizeMm` millimetres height.
    explicit RecordingSurface(int width = 1200, int height = 800, bool printing = false,
                              int dpi = 96, int vertSizeMm = 297);

    bool IsPrinting() const override { return m_bPrinting; }
    int GetDeviceCaps(DeviceCap cap) const override;
    Rect GetClientRect() const override { return Rect{0, 0, m_nWidth, m_nHeight}; }

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::vector<RecordedCall> Texts() const;
    std::vector<RecordedCall> Lines() const;
    // The first text call with exactly this text, or nullptr.
    const RecordedCall* FindText(const std::string& text) const;
    int CountText(const std::string& text) const;
    // True when a line from `from` to `to` was drawn (in this direction).
    bool HasLine(Point from, Point to) const;

protected:
    void DrawLine(Point from, Point to, const LogPen& pen) override;
    void DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) override;
    void DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) override;
    void DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                     const Brush& brush) override;
    void DrawSolidRect(const Rect& rect, ColorRef color) override;
    void DrawText(Point at, const std::string& text, const LogFont& font, ColorRef textColor,
                  ColorRef bkColor) override;
    Size MeasureText(const std::string& text, const LogFont& font) const override;
    void ApplyClip(const Rect* deviceClip) override;

private:
    int m_nWidth;
    int m_nHeight;
    bool m_bPrinting;
    int m_nDpi;
    int m_nVertSize;
    std::vector<RecordedCall> m_calls;
};

} // namespace qelvar::test
