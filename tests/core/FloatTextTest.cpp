// The fast paths of the "%f" conversion must give exactly what the exact path gives: the
// fast_float conversion what the C library's strtof gives, bit for bit, and the token count of
// a skip what converting every token would consume.

#include "core/wims/FloatText.h"
#include "core/wims/ScanCursor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace qelvar;
using qelvar::test::TempDir;

namespace {

// Tokens where a conversion could go wrong: the common shape at the edges of single precision,
// halfway cases, long mantissas, the forms the C library takes or swallows, Fortran exponents
// without a letter, touching fields, and text that is not a number.
const char* const kTrickyTokens[] = {
    "1.00000000E+07",
    "-9.99999975E-06",
    "+4.51495362E-05",
    "3.40282347E+38",
    "3.40282357E+38",
    "3.4028236E+38",
    "1.17549435E-38",
    "1.40129846E-45",
    "7.00649232E-46",
    "7.0064923E-46",
    "1.0E-46",
    "0.000000000000000000000000000000000000000000001401298464324817",
    "16777217",
    "16777217.0",
    "1.67772170E+07",
    "1.67772190E+07",
    "1.67772171E+07",
    "-1.67772170E+07",
    "-0.00000000E+00",
    "1.17549435E-38",
    "1.17549421E-38",
    "3.40282347E+38",
    "1.23456789E+22",
    "1.23456789E-22",
    "1.23456789E+23",
    "1.23456789e-01.5",
    "1.23456789E+012",
    "1.23456789E+01-2.0",
    "1.20000000E+01",
    "0.12000000E+02",
    "1.72000000e+02-1.0",
    "9.99999900E+06",
    "1.00000000E+07",
    "1.25000000E+01",
    "0.00000000E+00",
    "1.20000000E+010",
    "1.00000006E+00",
    "1.00000018E+00",
    "0.1000000000000000055511151231257827",
    "9.99999999999999999999e-1",
    "123456789012345678901234567890E-20",
    "1.",
    ".5",
    "-.5E1",
    "5E",
    "5E+",
    "5e-",
    "1.5.3",
    "1..5",
    "1.5e5e5",
    "1.00000000-100",
    "2.5+101",
    "3.5-1",
    "1.5-2.5",
    "1.0000000-100-2.5000000+101",
    "-1.2345678E+00-2.3456789E-01",
    "15-25",
    "1.5-",
    "1.5+x",
    "0x1.8p3",
    "0x1P-149",
    "0x",
    "inf",
    "-Infinity",
    "nan",
    "NaN",
    "nan(",
    "nan1",
    "12abc",
    "+",
    "-",
    ".",
    "e5",
    "+.e1",
    "999999999",
    "0",
    "-0",
    "00000.00000E-00000",
};

bool SameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// FindFloat takes what sscanf's "%f" takes, and both conversions store what it stores (the
// Fortran exponent, which sscanf splits, against strtof of the number with its letter).
TEST(FloatText, FastConversionEqualsTheExactOne) {
    std::setlocale(LC_ALL, "C");
    for (const char* token : kTrickyTokens) {
        SCOPED_TRACE(token);
        const FloatSpan span = FindFloat(token);
        float scanned = 0;
        int used = 0;
        const int matched = std::sscanf(token, "%f%n", &scanned, &used);
        if (span.kind == FloatSpan::kNone) {
            EXPECT_NE(matched, 1);
            continue;
        }
        const float fast = ConvertFloat(token, span);
        EXPECT_TRUE(SameBits(fast, ConvertFloatExact(token, span)));
        if (const size_t shape = CommonShapeLength(token)) {
            EXPECT_EQ(shape, span.consumed);
        }
        size_t common = 0;
        float commonValue = 0;
        if (ConvertCommonShape(token, common, commonValue)) {
            EXPECT_EQ(common, span.consumed);
            EXPECT_TRUE(SameBits(commonValue, fast));
        }
        if (span.fortranExponent)
            continue;
        ASSERT_EQ(matched, 1);
        EXPECT_EQ(span.consumed, static_cast<size_t>(used));
        EXPECT_TRUE(SameBits(fast, scanned)) << fast << " vs " << scanned;
    }
}

// The common shape's own conversion (one double operation, halfway cases left to the general
// one) gives strtof's value on every exponent a float can have and on digits chosen at random,
// and it is the path that typical values take.
TEST(FloatText, CommonShapeEqualsTheExactConversion) {
    std::setlocale(LC_ALL, "C");
    unsigned seed = 2024;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int taken = 0, cases = 0;
    for (int exponent = -46; exponent <= 39; ++exponent)
        for (int k = 0; k < 3000; ++k, ++cases) {
            char token[32];
            std::snprintf(token, sizeof token, "%s%u.%08u%c%c%02d", next() % 2 ? "-" : "",
                          next() % 10, next() % 100000000u, next() % 2 ? 'E' : 'e',
                          exponent < 0 ? '-' : '+', std::abs(exponent));
            size_t consumed = 0;
            float value = 0;
            if (!ConvertCommonShape(token, consumed, value))
                continue;
            ++taken;
            ASSERT_EQ(consumed, std::strlen(token)) << token;
            ASSERT_TRUE(SameBits(value, std::strtof(token, nullptr))) << token;
        }
    EXPECT_GT(taken, cases / 2);
    size_t consumed = 0;
    float value = 0;
    EXPECT_TRUE(ConvertCommonShape("4.51495362E-05 ", consumed, value));
    EXPECT_FALSE(ConvertCommonShape("1.67772170E+07", consumed, value)); // exactly halfway
    EXPECT_FALSE(ConvertCommonShape("1.23456789E+012", consumed, value));
}

// A whole number of the common shape is read without floating point exactly as strtof reads it,
// and every sign-free one below 10^7 with an exponent of +00 to +06 is taken so.
TEST(FloatText, WholeNumbersOfTheCommonShape) {
    std::setlocale(LC_ALL, "C");
    for (const char* token : kTrickyTokens) {
        SCOPED_TRACE(token);
        const std::string text = std::string(token) + " ";
        size_t consumed = 0;
        int whole = -1;
        if (!WholeCommonShape(text, consumed, whole))
            continue;
        EXPECT_EQ(consumed, CommonShapeLength(text));
        EXPECT_EQ(consumed, FindFloat(text).consumed);
        EXPECT_TRUE(SameBits(static_cast<float>(whole), std::strtof(token, nullptr)));
    }
    const struct {
        const char* text;
        int whole; // -1: not taken
    } cases[] = {
        {"1.20000000E+01 ", 12},      {"0.12000000E+02\n", 12}, {"1.72000000e+02-1.0", 172},
        {"9.99999900E+06 ", 9999999}, {"0.00000000E+00 ", 0},   {"1.00000000E+00\t", 1},
        {"1.25000000E+01 ", -1},      {"1.20000000E-01 ", -1},  {"1.00000000E+07 ", -1},
        {"-1.20000000E+01 ", -1},     {"+1.20000000E+01 ", -1}, {"1.20000000E+010 ", -1},
        {"1.2000000E+01 ", -1},       {"1.20000000E+01", -1},   {"1.2000000xE+01 ", -1},
        {"1.20000000E-00 ", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        size_t consumed = 0;
        int whole = -1;
        EXPECT_EQ(WholeCommonShape(c.text, consumed, whole), c.whole >= 0);
        if (c.whole >= 0) {
            EXPECT_EQ(whole, c.whole);
            EXPECT_EQ(consumed, 14u);
        }
    }
    // Every exponent to +09 over fractions that end in 0 to 8 zeros: taken exactly when the
    // number written is a whole one and the exponent at most +06, and then strtof's value
    // (which may be whole where the number is not: 9.99999999E+06 rounds to 10^7).
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int taken = 0;
    for (int exponent = 0; exponent <= 9; ++exponent)
        for (unsigned zeros = 0, scale = 1; zeros <= 8; ++zeros, scale *= 10)
            for (int k = 0; k < 40; ++k) {
                const unsigned fraction = next() % 100000000u / scale * scale;
                char token[40];
                std::snprintf(token, sizeof token, "%u.%08uE+%02d ", next() % 10, fraction,
                              exponent);
                SCOPED_TRACE(token);
                const float value = std::strtof(token, nullptr);
                unsigned below = 1; // the fraction's digits after the whole part
                for (int d = exponent; d < 8; ++d)
                    below *= 10;
                const bool expected = exponent <= 6 && fraction % below == 0;
                size_t consumed = 0;
                int whole = -1;
                ASSERT_EQ(WholeCommonShape(token, consumed, whole), expected);
                if (expected) {
                    ++taken;
                    EXPECT_EQ(static_cast<float>(whole), value);
                }
            }
    EXPECT_GT(taken, 0);
}

// A token of the plain shape is one number taken whole; every other token is left to
// FindFloat.
TEST(FloatText, PlainNumbersAreTakenWhole) {
    for (const char* token : kTrickyTokens) {
        SCOPED_TRACE(token);
        const std::string text = std::string(token) + " ";
        const size_t plain = PlainNumberLength(text, false);
        if (plain == 0)
            continue;
        const FloatSpan span = FindFloat(text);
        EXPECT_EQ(span.kind, FloatSpan::kDecimal);
        EXPECT_EQ(span.consumed, std::strlen(token));
        EXPECT_EQ(plain, std::strlen(token));
        EXPECT_EQ(PlainNumberLength(token, true), plain);
        EXPECT_EQ(PlainNumberLength(token, false), 0u); // the token may go on
    }
    EXPECT_EQ(PlainNumberLength("1.5-2.5 ", false), 0u);
    EXPECT_EQ(PlainNumberLength("1.00000000-100 ", false), 14u);
    EXPECT_EQ(PlainNumberLength("15-25 ", false), 0u);
}

// Skipping n reals consumes what n conversions consume, stops where they stop and says why,
// on the tricky tokens and on records as other processing codes write them (fixed-width
// fields that touch, Fortran exponents without a letter, CR LF line ends).
TEST(FloatText, SkippedCountEqualsConvertedCount) {
    std::string text;
    for (const char* token : kTrickyTokens)
        text += std::string(token) + (text.size() % 3 ? " " : "\n");
    const std::string njoy = " 1.00000000+0-2.34567800-1 3.45678900+2\r\n"
                             "-1.2345678E+00-2.3456789E-01 1.00000000-100 5.00000000-10\r\n"
                             " 0.00000000 0.00000000+0 1.5-2.5 999999999\r\n";
    TempDir dir;
    for (const std::string& input : {text, njoy, njoy + text, std::string("1.5 2.5")}) {
        const std::string path = dir.Write("tokens.txt", input);
        for (long long count = 1; count < 80; ++count) {
            SCOPED_TRACE(input.substr(0, 30) + ", count " + std::to_string(count));
            ScanCursor exact, fast;
            std::string error;
            ASSERT_TRUE(exact.Open(path, error) && fast.Open(path, error));
            int status = ScanCursor::kOk;
            float value = 0;
            for (long long i = 0; i < count && status == ScanCursor::kOk; ++i)
                status = exact.ReadFloat(value);
            EXPECT_EQ(fast.SkipFloats(count), status);
            EXPECT_EQ(fast.BytesRead(), exact.BytesRead());
            EXPECT_EQ(fast.Line(), exact.Line());
            std::string a, b;
            EXPECT_EQ(fast.ReadWord(a), exact.ReadWord(b));
            EXPECT_EQ(a, b);
        }
    }
}
