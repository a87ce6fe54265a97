#pragma once
// The Surface on a QPainter: the core's integer window/viewport arithmetic turns every logical
// coordinate into a device pixel, and the painter draws in device coordinates with an identity
// transform. The same class paints a widget, a QImage, an SVG file, a PDF page and a printer
// page.

#include "view/Surface.h"

#include <memory>

#include <QFont>
#include <QFontMetrics>
#include <QPen>
#include <QPolygon>

class QPainter;

namespace qelvar {

struct DeviceFacts {
    bool bPrinting = false;
    int nLogPixelsX = 96;
    int nLogPixelsY = 96;
    int nVertSizeMm = 0; // page height in millimetres
    int nHorzSizeMm = 0;
    Rect client; // the client rectangle, device pixels
};

class QPainterSurface : public Surface {
public:
    // The painter must stay active while the surface draws; its transform is reset.
    QPainterSurface(QPainter& painter, const DeviceFacts& facts);

    bool IsPrinting() const override { return m_facts.bPrinting; }
    int GetDeviceCaps(DeviceCap cap) const override;
    Rect GetClientRect() const override { return m_facts.client; }

    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    // Draws the lines still gathered into a polyline; done by every other operation and by
    // the destructor, so call it only to use the painter directly in between.
    void Flush();

    // The Qt font for a font description on this device (pixel size from the mapping).
    QFont DeviceFont(const LogFont& font) const;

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
    void UsePen(const LogPen& pen);
    void UseBrush(const Brush& brush);
    QRect DeviceRect(const Rect& rect) const;

    // The font and metrics of the last description used: the plots draw and measure most of
    // their texts in one or two fonts.
    struct FontCache {
        LogFont font;
        int pixels = -1;
        QFont qfont;
        std::unique_ptr<QFontMetrics> metrics;
    };
    const FontCache& CachedFont(const LogFont& font) const;

    QPainter& m_painter;
    // Consecutive lines with one pen, each starting where the last ended, go out as one
    // polyline: the stroker then joins them instead of capping every segment.
    QPolygon m_pending;
    LogPen m_pendingPen;
    mutable FontCache m_fontCache[2];
    mutable int m_nNextCache = 0;
    DeviceFacts m_facts;
    LogPen m_qtPenFor{0xFFFFFFFF, -1, 0};
    int m_nQtPenScale = -1;
    bool m_bClipSaved = false; // the painter's state before the first clip is saved
};

QColor ToQColor(ColorRef color);

} // namespace qelvar
