#include "core/wims/FloatText.h"

#include <fast_float/fast_float.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale.h>

namespace qelvar {

namespace {

bool IsSign(char c) {
    return c == '+' || c == '-';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != word[i])
            return false;
    return true;
}

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// "inf", "infinity", "nan" and "nan(chars)" at `i`, after the sign.
bool FindWord(std::string_view text, size_t i, FloatSpan& span) {
    if (StartsWithNoCase(text, i, "inf")) {
        span.kind = FloatSpan::kInfinity;
        span.consumed = i + (StartsWithNoCase(text, i, "infinity") ? 8 : 3);
    } else if (StartsWithNoCase(text, i, "nan")) {
        span.kind = FloatSpan::kNan;
        i += 3;
        if (i < text.size() && text[i] == '(') {
            size_t j = i + 1;
            while (j < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            if (j < text.size() && text[j] == ')')
                i = j + 1;
        }
        span.consumed = i;
    } else {
        return false;
    }
    span.numberEnd = span.consumed;
    return true;
}

// A hex float at `i`, after the sign: true when the text starts one ("0x"), matched or not.
bool FindHex(std::string_view text, size_t i, FloatSpan& span) {
    if (!(i + 1 < text.size() && text[i] == '0' && Lower(text[i + 1]) == 'x'))
        return false;
    size_t j = i + 2;
    bool digits = false;
    for (; j < text.size() && IsHexDigit(text[j]); ++j)
        digits = true;
    if (j < text.size() && text[j] == '.')
        for (++j; j < text.size() && IsHexDigit(text[j]); ++j)
            digits = true;
    if (!digits) // "0x" without a hex digit: the C library fails the conversion
        return true;
    if (j < text.size() && Lower(text[j]) == 'p') {
        size_t k = j + 1;
        if (k < text.size() && IsSign(text[k]))
            ++k;
        if (k < text.size() && IsDigit(text[k]))
            j = SkipDigits(text, k);
    }
    span.kind = FloatSpan::kHex;
    span.consumed = span.numberEnd = j;
    return true;
}

// The exponent after a decimal mantissa that ends at `i`: "e", "e+" dangle and are taken
// without being part of the number.
void FindExponent(std::string_view text, size_t i, bool hasPoint, FloatSpan& span) {
    span.consumed = span.numberEnd = i;
    if (i < text.size() && Lower(text[i]) == 'e') {
        size_t k = i + 1;
        if (k < text.size() && IsSign(text[k]))
            ++k;
        const size_t end = SkipDigits(text, k);
        span.consumed = end;
        if (end > k)
            span.numberEnd = end;
        return;
    }
    // Only a run of digits that ends the field is an exponent: "1.5-2.5" stays two numbers of
    // touching fixed-width fields.
    if (hasPoint && i + 1 < text.size() && IsSign(text[i]) && IsDigit(text[i + 1])) {
        const size_t k = SkipDigits(text, i + 1);
        if (k == text.size() || IsSpace(text[k]) || IsSign(text[k])) {
            span.fortranExponent = true;
            span.consumed = span.numberEnd = k;
        }
    }
}

// Digits with an optional '.' at `i`, after the sign, and their exponent.
void FindDecimal(std::string_view text, size_t i, FloatSpan& span) {
    const size_t start = i;
    i = SkipDigits(text, i);
    size_t digits = i - start;
    const bool hasPoint = i < text.size() && text[i] == '.';
    if (hasPoint) {
        const size_t fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits += i - fraction;
    }
    if (digits == 0)
        return;
    span.kind = FloatSpan::kDecimal;
    span.mantissaEnd = i;
    FindExponent(text, i, hasPoint, span);
}

// Eight ASCII digits in one little-endian word: checked, then combined in three steps.
static_assert(std::endian::native == std::endian::little);
bool AreEightDigits(std::uint64_t word) {
    return (((word + 0x4646464646464646ull) | (word - 0x3030303030303030ull)) &
            0x8080808080808080ull) == 0;
}
std::uint64_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030ull;
    word = (word * 10) + (word >> 8); // pairs
    return (((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
           32;
}

// CommonShapeLength, inlined where tokens are skipped by the million.
inline size_t ShapeLength(std::string_view text) {
    const size_t at = (!text.empty() && IsSign(text[0])) ? 1 : 0;
    constexpr size_t kLength = 14; // d . dddddddd E s dd
    if (text.size() < at + kLength)
        return 0;
    const char* p = text.data() + at;
    if (!IsDigit(p[0]) || p[1] != '.' || Lower(p[10]) != 'e' || !IsSign(p[11]) || !IsDigit(p[12]) ||
        !IsDigit(p[13]) || (text.size() > at + kLength && IsDigit(p[kLength])))
        return 0;
    std::uint64_t word;
    std::memcpy(&word, p + 2, sizeof word);
    return AreEightDigits(word) ? at + kLength : 0;
}

float StrtofC(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtof_l(text.c_str(), nullptr, cLocale);
}

} // namespace

const double kPowersOfTen[kPowersOfTenCount] = {
    1e-60, 1e-59, 1e-58, 1e-57, 1e-56, 1e-55, 1e-54, 1e-53, 1e-52, 1e-51, 1e-50, 1e-49, 1e-48,
    1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40, 1e-39, 1e-38, 1e-37, 1e-36, 1e-35,
    1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22,
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,
    1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,
    1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,
    1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40};

FloatSpan FindFloat(std::string_view text) {
    FloatSpan span;
    const size_t afterSign = (!text.empty() && IsSign(text[0])) ? 1 : 0;
    span.negative = afterSign > 0 && text[0] == '-';
    if (!FindWord(text, afterSign, span) && !FindHex(text, afterSign, span))
        FindDecimal(text, afterSign, span);
    return span;
}

std::string NumberText(std::string_view text, const FloatSpan& span) {
    if (!span.fortranExponent)
        return std::string(text.substr(0, span.numberEnd));
    std::string number(text.substr(0, span.mantissaEnd));
    number += 'e';
    number.append(text.substr(span.mantissaEnd, span.numberEnd - span.mantissaEnd));
    return number;
}

float ConvertFloat(std::string_view text, const FloatSpan& span) {
    switch (span.kind) {
    case FloatSpan::kInfinity:
        return span.negative ? -INFINITY : INFINITY;
    case FloatSpan::kNan:
        return span.negative ? -NAN : NAN;
    case FloatSpan::kHex:
        return ConvertFloatExact(text, span);
    case FloatSpan::kNone:
        return 0;
    case FloatSpan::kDecimal:
        break;
    }
    if (span.fortranExponent)
        return ConvertFloatExact(text, span); // rare: a three-digit exponent
    // fast_float takes no leading '+'; out of range it gives infinity or zero, as strtof does.
    const size_t from = text[0] == '+' ? 1 : 0;
    float value = 0;
    fast_float::from_chars(text.data() + from, text.data() + span.numberEnd, value);
    return value;
}

float ConvertFloatExact(std::string_view text, const FloatSpan& span) {
    return StrtofC(NumberText(text, span));
}

// Why the common shape's value is exact: the nine digits w < 2^30 are an exact double and P,
// the double nearest 10^q, is within half an ulp of it, so d = w * P rounded once more is
// within two double ulps of the decimal value x (relative error at most 2u + u^2, u = 2^-53).
// A boundary between two floats of d's binade (a float halfway point) has the 29 bits that a
// float drops equal to 0x10000000; when d's are more than four ulps away from that pattern, x
// and d lie on the same side of every boundary, and rounding d to float gives x rounded once.
// Inside that window, or outside the normal floats (zero aside), the general conversion
// decides.
size_t CommonShapeLength(std::string_view text) {
    return ShapeLength(text);
}

size_t SkipCommonShapes(std::string_view text, long long& count) {
    constexpr size_t kMargin = 32; // more than a token of the shape and what follows it
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* const stop = text.size() > kMargin ? end - kMargin : begin;
    const char* p = begin;
    while (count > 0 && p < stop) {
        while (p < stop && IsSpace(*p))
            ++p;
        if (p >= stop)
            break;
        const size_t length = ShapeLength({p, static_cast<size_t>(end - p)});
        if (length == 0)
            break;
        p += length;
        --count;
    }
    return static_cast<size_t>(p - begin);
}

bool WholeCommonShape(std::string_view text, size_t& consumed, int& whole) {
    constexpr size_t kLength = 14; // the shape without a sign
    // A token that ends the text is left to the general conversion.
    if (text.size() <= kLength || ShapeLength(text) != kLength)
        return false;
    const char* p = text.data();
    const unsigned exponent = static_cast<unsigned>(p[13] - '0');
    std::uint64_t word;
    std::memcpy(&word, p + 2, sizeof word);
    if (p[11] != '+' || p[12] != '0' || exponent > 6 ||
        ((word ^ 0x3030303030303030ull) >> (8 * exponent)) != 0)
        return false;
    int value = p[0] - '0';
    for (unsigned i = 0; i < exponent; ++i)
        value = value * 10 + (p[2 + i] - '0');
    consumed = kLength;
    whole = value;
    return true;
}

bool ConvertCommonShape(std::string_view text, size_t& consumed, float& value) {
    const size_t length = ShapeLength(text);
    if (length == 0)
        return false;
    const size_t at = length - 14;
    const char* p = text.data() + at;
    std::uint64_t word;
    std::memcpy(&word, p + 2, sizeof word);
    const std::uint64_t w =
        static_cast<std::uint64_t>(p[0] - '0') * 100000000u + EightDigitsValue(word);
    const int exponent = (p[12] - '0') * 10 + (p[13] - '0');
    const int q = (p[11] == '-' ? -exponent : exponent) - 8;
    const bool negative = at == 1 && text[0] == '-';
    if (w == 0) {
        consumed = length;
        value = negative ? -0.0f : 0.0f;
        return true;
    }
    if (q < kLowestPowerOfTen || q >= kLowestPowerOfTen + kPowersOfTenCount)
        return false;
    const double d = static_cast<double>(w) * kPowersOfTen[q - kLowestPowerOfTen];
    if (!(d >= 0x1p-126 && d < 0x1p127))
        return false;
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    if ((bits & 0x1FFFFFFFull) - (0x10000000ull - 4) <= 8) // near a float halfway point
        return false;
    const float f = static_cast<float>(d);
    consumed = length;
    value = negative ? -f : f;
    return true;
}

size_t PlainNumberLength(std::string_view text, bool endsField) {
    const size_t n = text.size();
    size_t i = (n > 0 && IsSign(text[0])) ? 1 : 0;
    const size_t start = i;
    i = SkipDigits(text, i);
    size_t digits = i - start;
    const bool hasPoint = i < n && text[i] == '.';
    if (hasPoint) {
        const size_t fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits += i - fraction;
    }
    if (digits == 0)
        return 0;
    if (i < n && (Lower(text[i]) == 'e' || (hasPoint && IsSign(text[i])))) {
        size_t k = i + 1;
        if (Lower(text[i]) == 'e' && k < n && IsSign(text[k]))
            ++k;
        i = SkipDigits(text, k);
        if (i == k)
            return 0;
    }
    if (i == n)
        return endsField ? i : 0;
    return IsSpace(text[i]) ? i : 0;
}

} // namespace qelvar
