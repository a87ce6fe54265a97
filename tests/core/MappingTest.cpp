// The integer window/viewport arithmetic that every plot and the coordinates readout share.

#include "core/view/Mapping.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace qelvar {
namespace {

TEST(Mapping, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    } cases[] = {
        {5, 1, 2, 3},   {-5, 1, 2, -3},
        {5, 1, -2, -3}, {7, 3, 4, 5},
        {-7, 3, 4, -5}, {1, 1, 3, 0},
        {2, 1, 3, 1},   {0, 9, 7, 0},
        {3, 4, 0, 0},   {2000000000, 3, 4, 1500000000}, // no overflow in the product
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Mapping, LogicalToDeviceAndBack) {
    Mapping m;
    m.bAnisotropic = true;
    m.windowOrg = {-4165, 0};
    m.windowExt = {9996, -10000};
    m.viewportOrg = {80, 750};
    m.viewportExt = {960, 640};
    EXPECT_EQ(m.LogicalToDevice({-4165, 0}), (Point{80, 750}));
    EXPECT_EQ(m.LogicalToDevice({5831, 10000}), (Point{1040, 110}));
    EXPECT_EQ(m.DeviceToLogical({80, 750}), (Point{-4165, 0}));
    EXPECT_EQ(m.DeviceToLogical({1040, 110}), (Point{5831, 10000}));
    // Sizes ignore the flip of the y axis.
    EXPECT_EQ(m.DeviceToLogicalSize({2, 2}), (Size{21, 31}));
    EXPECT_EQ(m.LogicalToDeviceSize({21, 31}), (Size{2, 2}));
    EXPECT_TRUE(m.FlipsY());
    Mapping identity;
    EXPECT_EQ(identity.LogicalToDevice({12, -3}), (Point{12, -3}));
    EXPECT_FALSE(identity.FlipsY());
}

TEST(Surface, FontHeightFollowsTheMappingAndZeroExtentsAreRefused) {
    test::RecordingSurface printer(0, 0, true, 600);
    // 12 points on a 600 dpi device, no mapping: 100 pixels.
    EXPECT_EQ(printer.CreatePointFont(120, "Times New Roman").lfHeight, -100);
    printer.SetMapModeAnisotropic();
    printer.SetWindowExt(9996, -10000);
    printer.SetViewportExt(3000, 3600);
    EXPECT_EQ(printer.CreatePointFont(120, "Times New Roman").lfHeight, -278);
    printer.SetWindowExt(0, 0);
    EXPECT_EQ(printer.GetWindowExt(), (Size{9996, -10000}));
    // Selecting returns what was selected before.
    const LogPen previous = printer.SelectPen(LogPen{kPenDash, 4, 0x123456});
    EXPECT_EQ(previous.style, kBlackPen.style);
    EXPECT_EQ(printer.SelectPen(previous).color, 0x123456u);
}

} // namespace
} // namespace qelvar
