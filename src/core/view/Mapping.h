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

// Coordinates are held to ±kCoordLimit: far beyond any device, and small enough that the sums
// and small multiples of the plot arithmetic never overflow an int.
constexpr int kCoordLimit = 1 << 26;

// a × b / c rounded to the nearest integer, halves away from zero, saturated to the int range;
// 0 when c is 0.
int MulDiv(std::int64_t a, int b, int c);

// Truncation toward zero of a coordinate computed in floating point, held to ±kCoordLimit, and
// 0 for NaN: values of a damaged library (NaN, infinity, 1e38) must not overflow the integer
// arithmetic of a plot.
int TruncCoord(double v);

struct Mapping {
    bool bAnisotropic = false;
    Point windowOrg;
    Size windowExt{1, 1};
    Point viewportOrg;
    Size viewportExt{1, 1};

    // Mapped points are held to ±kCoordLimit.
    Point LogicalToDevice(Point p) const;
    Point DeviceToLogical(Point p) const;
    // Sizes scale by the magnitude of the extents only: a size is never negative because
    // an axis is flipped. Held to ±kCoordLimit.
    Size DeviceToLogicalSize(Size s) const;
    Size LogicalToDeviceSize(Size s) const;
    // The logical point of a device point before any rounding: the readout inverts the plots
    // with it, so that a pixel reads back the axis ends exactly.
    void DeviceToLogicalExact(Point p, double& x, double& y) const;
    // True when logical y grows in the opposite direction of device y.
    bool FlipsY() const;
};

// The mapping of a plot on the screen: the window given, the viewport of a client area of
// width x height pixels at origin (80, height − 50) over 0.8 of its size.
Mapping ScreenPlotMapping(int width, int height, Size windowExt, Point windowOrg);

} // namespace qelvar
