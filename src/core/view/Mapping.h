#pragma once
// The window/viewport mapping of an anisotropic mapping mode, with the platform's integer
// arithmetic: every conversion is a multiply-then-divide rounded to the nearest integer (halves
// away from zero). The coordinates readout inverts the plots with the same functions.

#include <cstdint>

namespace qelvar {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0, cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// a × b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

struct Mapping {
    bool bAnisotropic = false;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};

    Point LogicalToDevice(Point p) const;
    Point DeviceToLogical(Point p) const;
    // Sizes scale by the magnitude of the extents only: a size is never negative because
    // an axis is flipped.
    Size DeviceToLogicalSize(Size s) const;
    Size LogicalToDeviceSize(Size s) const;
    // True when logical y grows in the opposite direction of device y.
    bool FlipsY() const;
};

} // namespace qelvar
