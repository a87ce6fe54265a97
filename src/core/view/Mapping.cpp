#include "view/Mapping.h"

#include <cstdlib>

namespace qelvar {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return 0;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    std::int64_t divisor = c;
    std::int64_t numerator = product;
    if (divisor < 0) {
        divisor = -divisor;
        numerator = -numerator;
    }
    const std::int64_t half = divisor / 2;
    const std::int64_t q =
        numerator >= 0 ? (numerator + half) / divisor : -((-numerator + half) / divisor);
    return static_cast<int>(q);
}

Point Mapping::LogicalToDevice(Point p) const {
    if (!bAnisotropic)
        return p;
    return {MulDiv(p.x - windowOrg.x, viewportExt.cx, windowExt.cx) + viewportOrg.x,
            MulDiv(p.y - windowOrg.y, viewportExt.cy, windowExt.cy) + viewportOrg.y};
}

Point Mapping::DeviceToLogical(Point p) const {
    if (!bAnisotropic)
        return p;
    return {MulDiv(p.x - viewportOrg.x, windowExt.cx, viewportExt.cx) + windowOrg.x,
            MulDiv(p.y - viewportOrg.y, windowExt.cy, viewportExt.cy) + windowOrg.y};
}

Size Mapping::DeviceToLogicalSize(Size s) const {
    if (!bAnisotropic)
        return s;
    return {MulDiv(s.cx, std::abs(windowExt.cx), std::abs(viewportExt.cx)),
            MulDiv(s.cy, std::abs(windowExt.cy), std::abs(viewportExt.cy))};
}

Size Mapping::LogicalToDeviceSize(Size s) const {
    if (!bAnisotropic)
        return s;
    return {MulDiv(s.cx, std::abs(viewportExt.cx), std::abs(windowExt.cx)),
            MulDiv(s.cy, std::abs(viewportExt.cy), std::abs(windowExt.cy))};
}

bool Mapping::FlipsY() const {
    return bAnisotropic && ((windowExt.cy < 0) != (viewportExt.cy < 0));
}

} // namespace qelvar
