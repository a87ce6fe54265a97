#include "wims/FloatText.h"

#include <fast_float/fast_float.h>

#include <cctype>
#include <cmath>
#include <locale.h>

namespace qelvar {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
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

float StrtofC(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtof_l(text.c_str(), nullptr, cLocale);
}

} // namespace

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
