// The QPainter surface on a real QImage: the mapping lands on the expected pixels.

#include "render/QPainterSurface.h"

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

} // namespace
} // namespace qelvar

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
