// The QPainter surface on a real QImage: the mapping lands on the expected pixels.

#include "render/QPainterSurface.h"
#include "render/PrintedPage.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace qelvar {
namespace {

TEST(QPainterSurface, LogicalLinesLandOnMappedPixels) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DeviceFacts facts;
    facts.client = Rect{0, 0, 200, 100};
    QPainterSurface surface(painter, facts);
    surface.SetMapModeAnisotropic();
    surface.SetWindowExt(1000, -1000); // y upward
    surface.SetViewportExt(100, 50);
    surface.SetViewportOrg(50, 80);
    surface.SetWindowOrg(0, 0);
    surface.SelectPen(LogPen{kPenSolid, 0, Rgb(255, 0, 0)});
    surface.MoveTo(0, 0);
    surface.LineTo(1000, 0); // device (50, 80) to (150, 80)
    surface.SelectPen(LogPen{kPenSolid, 0, Rgb(0, 0, 255)});
    surface.MoveTo(0, 0);
    surface.LineTo(0, 1000); // device (50, 80) up to (50, 30)
    surface.Flush();
    painter.end();
    EXPECT_EQ(image.pixelColor(100, 80), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 79), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(50, 20), QColor(255, 255, 255));
}

TEST(QPainterSurface, OpaqueTextCellAndFontHeight) {
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DeviceFacts facts;
    facts.client = Rect{0, 0, 300, 100};
    QPainterSurface surface(painter, facts);
    LogFont font = surface.CreatePointFont(120, "Times New Roman");
    EXPECT_EQ(font.lfHeight, -16); // 12 points at 96 dpi, device units
    surface.SelectFont(font);
    surface.SetBkColor(Rgb(224, 224, 224));
    const Size extent = surface.GetTextExtent("E+00");
    EXPECT_GT(extent.cx, 20);
    EXPECT_GE(extent.cy, 16);
    surface.TextOut(10, 10, "E+00");
    painter.end();
    // The cell's corners are background gray, glyphs are dark somewhere inside.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(224, 224, 224));
    EXPECT_EQ(image.pixelColor(10 + extent.cx - 1, 10 + extent.cy - 1), QColor(224, 224, 224));
    EXPECT_EQ(image.pixelColor(10 + extent.cx + 1, 10), QColor(255, 255, 255));
    int dark = 0;
    for (int x = 10; x < 10 + extent.cx; ++x)
        for (int y = 10; y < 10 + extent.cy; ++y)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 20);
}

// On a raster image the surface draws lines as batches of segments and small shapes from
// sprites: the pixels must be those of the plain calls, the joined polyline and the shape
// itself, wherever the shape lands (partly off the image too).
TEST(QPainterSurface, RasterShortcutsGiveThePixelsOfPlainCalls) {
    const QColor gray(224, 224, 224);
    QImage viaSurface(240, 160, QImage::Format_RGB32);
    viaSurface.fill(gray);
    QImage plain = viaSurface;
    const std::vector<std::vector<QPoint>> polylines = {
        {{10, 10}, {40, 10}, {40, 30}, {70, 30}, {70, 30}, {70, 50}, {100, 50}}, // steps
        {{10, 60}, {50, 60}, {30, 60}},                                          // turns back
        {{10, 80}, {40, 80}, {40, 80}},                                          // dot at the end
        {{60, 80}, {60, 80}, {90, 80}},                                          // dot first
        {{10, 100}, {40, 130}, {70, 100}, {10, 100}},                            // slanted
    };
    QPen qpen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    {
        QPainter painter(&viaSurface);
        DeviceFacts facts;
        facts.client = Rect{0, 0, 240, 160};
        QPainterSurface surface(painter, facts);
        surface.SelectPen(LogPen{kPenSolid, 2, Rgb(0, 0, 255)});
        for (const auto& line : polylines) {
            surface.MoveTo(line[0].x(), line[0].y());
            for (size_t i = 1; i < line.size(); ++i)
                surface.LineTo(line[i].x(), line[i].y());
        }
        for (int x : {-4, 120, 150, 233}) {
            surface.SelectBrush(Brush{Rgb(0, 0, 255), false});
            surface.Ellipse(x, 20, x + 9, 29);
            surface.Rectangle(x, 40, x + 9, 49);
            surface.Polygon({{x, 60}, {x + 9, 60}, {x + 4, 69}});
            surface.SelectBrush(kWhiteBrush);
            surface.Ellipse(x, 80, x + 9, 89);
        }
        surface.Flush();
        painter.end();
    }
    QPainter painter(&plain);
    painter.setPen(qpen);
    for (const auto& line : polylines)
        painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    for (int x : {-4, 120, 150, 233}) {
        painter.setBrush(QColor(0, 0, 255));
        painter.drawEllipse(QRect(QPoint(x, 20), QPoint(x + 8, 28)));
        painter.drawRect(QRect(QPoint(x, 40), QPoint(x + 8, 48)));
        const QPoint triangle[] = {{x, 60}, {x + 9, 60}, {x + 4, 69}};
        painter.drawPolygon(triangle, 3);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(QPoint(x, 80), QPoint(x + 8, 88)));
    }
    painter.end();
    int different = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            different += viaSurface.pixel(x, y) != plain.pixel(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_NE(viaSurface.pixelColor(25, 10), gray); // something was drawn
}

} // namespace
} // namespace qelvar

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The printed page of a 1200 dpi printer (the PDF printer) and of a 300 dpi picture: both laid
// out at 300 dpi, scaled onto the device, and no pen thinner than half a point.
TEST(PrintedPage, OneResolutionAndHalfPointPensOnEveryDevice) {
    for (const int dpi : {1200, 300}) {
        SCOPED_TRACE(dpi);
        QImage device(dpi * 827 / 100, dpi * 1169 / 100, QImage::Format_RGB32);
        device.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
        device.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
        const qelvar::DeviceFacts facts = qelvar::PrintedPageFacts(device);
        EXPECT_TRUE(facts.bPrinting);
        EXPECT_EQ(facts.nLogPixelsX, qelvar::kPageDpi);
        EXPECT_NEAR(facts.fScaleX, dpi / 300.0, 1e-9);
        EXPECT_NEAR(facts.client.right, 8.27 * 300, 1);
        EXPECT_NEAR(facts.client.bottom, 11.69 * 300, 1);
        QPainter painter(&device);
        qelvar::QPainterSurface surface(painter, facts);
        // The stock black pen (one device pixel) and a 3-pixel graph pen, unmapped.
        EXPECT_NEAR(surface.DevicePen(qelvar::kBlackPen).widthF() * 72 / 300, 0.5, 1e-9);
        EXPECT_EQ(surface.DevicePen(qelvar::LogPen{qelvar::kPenSolid, 3, 0}).widthF(), 3.0);
        EXPECT_EQ(painter.transform().m11(), facts.fScaleX);
    }
}
