// The "%e" text made without the format engine is the C library's, for every kind of value a
// library's float can hold.

#include "core/util/CFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

using namespace qelvar;

namespace {

std::string Printed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%e", value);
    return text;
}

double FromBits(std::uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return static_cast<double>(value);
}

} // namespace

TEST(CFormat, ExponentTextIsWhatPrintfGives) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding at the seventh digit (ties included), carries into a new power of ten, the
    // extremes of single precision, zeros and the values that are not numbers.
    for (double value : {0.0, -0.0, 1.0, 10.0, 1e10, 9.9999995, 9.9999994, 1.0000005, 0.5,
                         2.5e-7, 999999.95, 1e-45, 1.17549435e-38, 3.40282347e38, inf, -inf,
                         nan, -nan, 293.0, -1.5e-300, 1.7976931348623157e308})
        EXPECT_EQ(ExponentText(value), Printed(value)) << value;
    // Every exponent of single precision, and a sweep of random bit patterns.
    for (std::uint32_t exponent = 0; exponent < 256; ++exponent)
        for (std::uint32_t mantissa : {0u, 1u, 0x400000u, 0x7FFFFFu}) {
            const double value = FromBits(exponent << 23 | mantissa);
            ASSERT_EQ(ExponentText(value), Printed(value)) << value;
        }
    std::mt19937 random(19);
    for (int i = 0; i < 200000; ++i) {
        const double value = FromBits(static_cast<std::uint32_t>(random()));
        ASSERT_EQ(ExponentText(value), Printed(value)) << value;
    }
}
