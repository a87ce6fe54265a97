#include "core/view/Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qelvar {

int MulDiv(std::int64_t a, int b, int c) {
    if (c == 0)
        return 0;
    a = std::clamp<std::int64_t>(a, -(std::int64_t{1} << 31), std::int64_t{1} << 31);
    const std::int64_t product = a * b;
    std::int64_t divisor = c;
    std::int64_t numerator = product;
    if (divisor < 0) {
        divisor = -divisor;
        numerator = -numerator;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t q =
        numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    return static_cast<int>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

namespace {
// One coordinate from one space into the other: its offset from the origin of the first, scaled
// by the ratio of the extents, plus the origin of the second, held to ±kCoordLimit.
int MapCoord(int v, int fromOrg, int fromExt, int toExt, int toOrg) {
    const int scaled = MulDiv(std::int64_t{v} - fromOrg, toExt, fromExt);
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{scaled} + toOrg, -kCoordLimit, kCoordLimit));
}
} // namespace

int TruncCoord(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::clamp(v, -double(kCoordLimit), double(kCoordLimit)));
}

Point Mapping::LogicalToDevice(Point p) const {
    if (!bAnisotropic)
        return p;
    return {MapCoord(p.x, windowOrg.x, windowExt.cx, viewportExt.cx, viewportOrg.x),
            MapCoord(p.y, windowOrg.y, windowExt.cy, viewportExt.cy, viewportOrg.y)};
}

Point Mapping::DeviceToLogical(Point p) const {
    if (!bAnisotropic)
        return p;
    return {MapCoord(p.x, viewportOrg.x, viewportExt.cx, windowExt.cx, windowOrg.x),
            MapCoord(p.y, viewportOrg.y, viewportExt.cy, windowExt.cy, windowOrg.y)};
}

namespace {
int ScaleSize(int v, int toExt, int fromExt) {
    return std::clamp(MulDiv(v, std::abs(toExt), std::abs(fromExt)), -kCoordLimit, kCoordLimit);
}
} // namespace

Size Mapping::DeviceToLogicalSize(Size s) const {
    if (!bAnisotropic)
        return s;
    return {ScaleSize(s.cx, windowExt.cx, viewportExt.cx),
            ScaleSize(s.cy, windowExt.cy, viewportExt.cy)};
}

Size Mapping::LogicalToDeviceSize(Size s) const {
    if (!bAnisotropic)
        return s;
    return {ScaleSize(s.cx, viewportExt.cx, windowExt.cx),
            ScaleSize(s.cy, viewportExt.cy, windowExt.cy)};
}

void Mapping::DeviceToLogicalExact(Point p, double& x, double& y) const {
    x = p.x;
    y = p.y;
    if (!bAnisotropic)
        return;
    if (viewportExt.cx != 0)
        x = windowOrg.x + (double(p.x) - viewportOrg.x) * windowExt.cx / viewportExt.cx;
    if (viewportExt.cy != 0)
        y = windowOrg.y + (double(p.y) - viewportOrg.y) * windowExt.cy / viewportExt.cy;
}

Mapping ScreenPlotMapping(int width, int height, Size windowExt, Point windowOrg) {
    Mapping mapping;
    mapping.bAnisotropic = true;
    mapping.windowExt = windowExt;
    mapping.windowOrg = windowOrg;
    mapping.viewportExt = {TruncCoord(0.8 * width), TruncCoord(0.8 * height)};
    mapping.viewportOrg = {80, height - 50};
    return mapping;
}

bool Mapping::FlipsY() const {
    return bAnisotropic && ((windowExt.cy < 0) != (viewportExt.cy < 0));
}

} // namespace qelvar
