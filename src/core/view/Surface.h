#pragma once
// The drawing operations every plot uses, in the manner of a GDI device context: integer
// logical coordinates (held to ±kCoordLimit as they come in), an anisotropic window/viewport
// mapping done here with the platform's integer arithmetic, objects selected by value (selecting
// returns the one it replaces), a current position, and text drawn at its top left corner on an
// opaque cell.
//
// The base class keeps all of that state; an implementation only draws and measures, and
// receives every shape in logical coordinates together with the mapping to turn them into
// device coordinates (the QPainter surface) or to log them as they are (the recording one).

#include "core/model/GraphRecord.h"
#include "core/view/Mapping.h"

#include <string>
#include <vector>

namespace qelvar {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Brush {
    ColorRef color = 0x00FFFFFF;
    bool bNull = false;
};

// A font description: height in logical units (negative: character height without internal
// leading), escapement in tenths of a degree, weight 100..900.
struct LogFont {
    int lfHeight = 0;
    int lfEscapement = 0;
    int lfWeight = 400;
    std::string lfFaceName;
};

enum class DeviceCap { kLogPixelsX, kLogPixelsY, kVertSize, kHorzSize };

constexpr LogPen kNullPen{kPenNull, 0, 0};
constexpr LogPen kBlackPen{kPenSolid, 0, 0};
constexpr Brush kWhiteBrush{0x00FFFFFF, false};
constexpr Brush kNullBrush{0, true};

class Surface {
public:
    virtual ~Surface() = default;

    // Device facts.
    virtual bool IsPrinting() const = 0;
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;
    virtual Rect GetClientRect() const = 0;

    // Mapping. Until SetMapModeAnisotropic the mapping is the identity (device units).
    void SetMapModeAnisotropic() { m_mapping.bAnisotropic = true; }
    Size SetWindowExt(int cx, int cy);
    Size SetViewportExt(int cx, int cy);
    Point SetViewportOrg(int x, int y);
    Point SetWindowOrg(int x, int y);
    Size GetWindowExt() const { return m_mapping.windowExt; }
    Size GetViewportExt() const { return m_mapping.viewportExt; }
    Point DPtoLP(Point p) const { return m_mapping.DeviceToLogical(p); }
    Size DPtoLP(Size s) const { return m_mapping.DeviceToLogicalSize(s); }
    Point LPtoDP(Point p) const { return m_mapping.LogicalToDevice(p); }
    const Mapping& GetMapping() const { return m_mapping; }

    // Objects.
    LogPen SelectPen(const LogPen& pen);
    LogPen GetCurrentPen() const { return m_pen; }
    Brush SelectBrush(const Brush& brush);
    // A font of `pointTenths` tenths of a point for this context, as the platform builds it:
    // the height follows LOGPIXELSY and the current mapping.
    LogFont CreatePointFont(int pointTenths, const std::string& faceName) const;
    LogFont SelectFont(const LogFont& font);
    LogFont GetCurrentFont() const { return m_font; }
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    ColorRef GetTextColor() const { return m_textColor; }
    ColorRef GetBkColor() const { return m_bkColor; }

    // Lines from the current position.
    Point MoveTo(int x, int y);
    void LineTo(int x, int y);
    Point GetCurrentPosition() const { return m_position; }

    // Shapes, outlined with the current pen and filled with the current brush.
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(const std::vector<Point>& points);
    // Filled with one colour, no outline.
    void FillSolidRect(const Rect& rect, ColorRef color);

    // Clipping. Everything drawn after IntersectClipRect stays inside the rectangle (logical,
    // edges included) until ResetClip. Lines are cut here, so that every surface receives
    // exactly the visible part; shapes and text are clipped by the implementation.
    void IntersectClipRect(const Rect& rect);
    void ResetClip();

    // Text with its top left corner at (x, y), on an opaque cell of the background colour.
    void TextOut(int x, int y, const std::string& text);
    // Width and height of the text in the current font, logical units.
    Size GetTextExtent(const std::string& text) const;

protected:
    virtual void DrawLine(Point from, Point to, const LogPen& pen) = 0;
    virtual void DrawRectangle(const Rect& rect, const LogPen& pen, const Brush& brush) = 0;
    virtual void DrawEllipse(const Rect& rect, const LogPen& pen, const Brush& brush) = 0;
    virtual void DrawPolygon(const std::vector<Point>& points, const LogPen& pen,
                             const Brush& brush) = 0;
    virtual void DrawSolidRect(const Rect& rect, ColorRef color) = 0;
    virtual void DrawText(Point at, const std::string& text, const LogFont& font,
                          ColorRef textColor, ColorRef bkColor) = 0;
    virtual Size MeasureText(const std::string& text, const LogFont& font) const = 0;
    // The clip in device coordinates (edges included), or none.
    virtual void ApplyClip(const Rect* deviceClip) { (void)deviceClip; }

private:
    Mapping m_mapping;
    LogPen m_pen = kBlackPen;
    Brush m_brush = kWhiteBrush;
    LogFont m_font{-16, 0, 400, "System"};
    ColorRef m_textColor = 0;
    ColorRef m_bkColor = 0x00FFFFFF;
    Point m_position;
    bool m_bClipped = false;
    Rect m_clip; // logical, normalised: left <= right, bottom <= top in value
};

} // namespace qelvar
