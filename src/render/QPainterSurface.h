#pragma once
// The Surface on a QPainter: the core's integer window/viewport arithmetic turns every logical
// coordinate into a device pixel, and the painter draws in device coordinates with an identity
// transform. The same class paints a widget, a QImage, an SVG file, a PDF page and a printer
// page.

#include "core/view/Surface.h"
#include "render/ShapeSprites.h"

#include <memory>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QLine>
#include <QPen>
#include <QPolygon>

#include <vector>

class QPainter;

namespace qelvar {

struct DeviceFacts {
    bool bPrinting = false;
    int nLogPixelsX = 96;
    int nLogPixelsY = 96;
    int nVertSizeMm = 0; // page height in millimetres
    int nHorzSizeMm = 0;
    Rect client; // the client rectangle, device pixels
    // Device pixels of the painter per pixel of these facts: a printed page is laid out at one
    // resolution of its own and scaled onto the printer's (see PrintedPage.h).
    double fScaleX = 1;
    double fScaleY = 1;
    // The thinnest pen, in pixels of these facts (0: one device pixel).
    double fMinPenWidth = 0;
};

class QPainterSurface : public Surface {
public:
    // The painter must stay active while the surface draws; its transform is set to the facts'
    // scale.
    QPainterSurface(QPainter& painter, const DeviceFacts& facts);

    bool IsPrinting() const override { return m_facts.bPrinting; }
    int GetDeviceCaps(DeviceCap cap) const override;
    Rect GetClientRect() const override { return m_facts.client; }

    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    // Draws the lines still gathered; done by every other operation and by the destructor, so
    // call it only to use the painter directly in between (the surface then sets its pen and
    // font again).
    void Flush();

    // The Qt font for a font description on this device (pixel size from the mapping).
    QFont DeviceFont(const LogFont& font) const;
    // The Qt pen for a pen description on this device (width from the mapping).
    QPen DevicePen(const LogPen& pen) const;

    // Whether a polyline of device points drawn with `pen` on a raster device gives the same
    // pixels as its segments drawn as separate lines (see m_lines).
    static bool DrawsAsLines(const QPolygon& polyline, const LogPen& pen);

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

    // The device rectangle of a logical one, without its right and bottom edges.
    QRect DeviceRect(const Rect& rect) const;

private:
    // True when the shape went out from a sprite (raster devices only).
    bool DrawSprite(ShapeSprites::Shape shape, const QRect& bounds, const QPolygon& polygon,
                    const LogPen& pen, const Brush& brush);
    void UsePen(const LogPen& pen);
    void UseBrush(const Brush& brush);

    // The font, metrics and text widths of the last descriptions used: the plots draw and
    // measure most of their texts in one or two fonts, and measure a text before they draw
    // it, so each text is laid out once.
    struct FontCache {
        LogFont font;
        int pixels = -1;
        QFont qfont;
        std::unique_ptr<QFontMetrics> metrics;
        mutable std::unordered_map<std::string, int> widths;
        int nGeneration = 0; // changes whenever the slot takes another font
    };
    const FontCache& CachedFont(const LogFont& font) const;
    int TextWidth(const FontCache& cache, const std::string& text) const;

    QPainter& m_painter;
    // Consecutive lines with one pen, each starting where the last ended, are gathered into a
    // polyline: the stroker then joins them instead of capping every segment.
    QPolygon m_pending;
    LogPen m_pendingPen;
    // On a raster device a solid polyline of horizontal and vertical segments whose first and
    // last segments have a length is drawn as separate lines instead: with the square caps
    // of wide pens they cover its corners exactly as its joins would, and the rasteriser draws
    // them without the stroker. Such polylines of one pen in a row go out in one call.
    bool m_bRaster = false;
    std::vector<QLine> m_lines;
    LogPen m_linesPen;
    void DrawPending(); // the polyline and the batch of lines gathered so far
    void EndPolyline();
    void DrawLineBatch();
    mutable FontCache m_fontCache[2];
    mutable int m_nNextCache = 0;
    mutable int m_nGenerations = 0;
    int m_nPainterFont = -1; // generation of the font the painter holds
    ShapeSprites m_sprites;
    DeviceFacts m_facts;
    LogPen m_qtPenFor{0xFFFFFFFF, -1, 0};
    int m_nQtPenScale = -1;
    bool m_bClipSaved = false; // the painter's state before the first clip is saved
};

QColor ToQColor(ColorRef color);

} // namespace qelvar
