#pragma once
// The Surface on a QPainter: the core's integer window/viewport arithmetic turns every logical
// coordinate into a device pixel, and the painter draws in device coordinates with an identity
// transform. The same class paints a widget, a QImage, an SVG file, a PDF page and a printer
// page.

#include "view/Surface.h"

#include <QFont>
#include <QPen>

class QPainter;

namespace qelvar {

struct DeviceFacts {
    bool bPrinting = false;
    int nLogPixelsX = 96;
    int nLogPixelsY = 96;
    int nVertSizeMm = 0; // page height in millimetres
    int nHorzSizeMm = 0;
    Rect client;         // the client rectangle, device pixels
};

class QPainterSurface : public Surface {
public:
    // The painter must stay active while the surface draws; its transform is reset.
    QPainterSurface(QPainter& painter, const DeviceFacts& facts);

    bool IsPrinting() const override { return m_facts.bPrinting; }
    int GetDeviceCaps(DeviceCap cap) const override;
    Rect GetClientRect() const override { return m_facts.client; }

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

private:
    void UsePen(const LogPen& pen);
    void UseBrush(const Brush& brush);
    QRect DeviceRect(const Rect& rect) const;

    QPainter& m_painter;
    DeviceFacts m_facts;
    LogPen m_qtPenFor{0xFFFFFFFF, -1, 0};
    int m_nQtPenScale = -1;
};

QColor ToQColor(ColorRef color);

} // namespace qelvar
