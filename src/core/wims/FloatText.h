#pragma once
// The "%f" conversion of the C library in the "C" locale, on text in memory: which prefix of
// the text it takes and the single-precision value it stores. The scan cursor applies it to
// its buffer; it is kept apart so that the fast conversion can be compared with the exact one.
//
// The forms, tried in this order after an optional sign:
//   words    "inf", "infinity", "nan", "nan(chars)" in any case
//   hex      "0x" hex digits with an optional '.', an optional binary exponent p[+-]?digits
//   decimal  digits with an optional '.' (at least one digit), then an optional exponent
//            [eE][+-]?digits, where a dangling "e" or "e+" is taken and ignored; or, after
//            digits with a '.', a sign and digits that end the field (white space, the end, or
//            the sign of a touching field): a Fortran exponent without its letter.

#include <cstddef>
#include <string>
#include <string_view>

namespace qelvar {

// White space and digits as the C library's "C" locale classes them.
inline bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r'); // tab, line feed, VT, form feed, CR
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where a float lies in the text: `consumed` bytes are taken; the number converted is
// text[0, numberEnd) with, for a Fortran exponent, an 'e' put in front of text[mantissaEnd].
struct FloatSpan {
    enum Kind { kNone, kInfinity, kNan, kHex, kDecimal };
    Kind kind = kNone;
    bool negative = false;
    size_t consumed = 0;
    size_t numberEnd = 0;
    size_t mantissaEnd = 0; // the decimal point and digits end here
    bool fortranExponent = false;
};

// The float at the start of `text` (no white space in front); kind kNone when there is none.
FloatSpan FindFloat(std::string_view text);

// The value of a span found in `text`, rounded once to single precision: fast_float for the
// decimal form, the C library for hex.
float ConvertFloat(std::string_view text, const FloatSpan& span);

// The same value by the C library's strtof in the "C" locale on the number's text (with the
// letter of a Fortran exponent put in): the exact path that the fast one must equal.
float ConvertFloatExact(std::string_view text, const FloatSpan& span);

// The common shape of library reals, as "%15.8E" writes them: [+-]?d.dddddddd[eE][+-]dd, not
// followed by a digit: its length at the start of `text` (exactly what FindFloat takes there),
// 0 when the text does not start with it.
size_t CommonShapeLength(std::string_view text);

// A token of the common shape without a sign, with an exponent of +00 to +06 and only zeros
// after its whole part ("1.20000000E+01"): true with its length and that number, read without
// floating point. It is below 10^7, so it is exactly the float that "%f" stores.
bool WholeCommonShape(std::string_view text, size_t& consumed, int& whole);

// Skips white space and tokens of the common shape while `count` lasts, stopping at a token of
// another shape and 32 bytes before the end of `text` (where a token may go on); returns the
// bytes passed and lowers `count` by the tokens passed.
size_t SkipCommonShapes(std::string_view text, long long& count);

// The double nearest 10^q (as the compiler rounds a literal) at kPowersOfTen[q -
// kLowestPowerOfTen], q from -60 to 40: the common shape's value is its nine digits times one of
// them, in ConvertCommonShape and in the conversion of whole runs alike.
inline constexpr int kLowestPowerOfTen = -60;
inline constexpr int kPowersOfTenCount = 101;
extern const double kPowersOfTen[kPowersOfTenCount];

// The common shape's value, converted on its own. True with the bytes taken and the value when the
// text has that shape and the value is one double-precision product or quotient away from it (see
// FloatText.cpp); false otherwise, and then FindFloat and ConvertFloat give it.
bool ConvertCommonShape(std::string_view text, size_t& consumed, float& value);

// The text strtof is given for a span: text[0, numberEnd), an 'e' inserted for a Fortran
// exponent.
std::string NumberText(std::string_view text, const FloatSpan& span);

// The length of the token at the start of `text` when it is one decimal number and nothing
// else: [+-]? digits, '.', digits (one digit at least), then end, [eE][+-]?digits, or after a
// '.' [+-]digits, up to white space (or the end of the text when `endsField`). 0 when it is
// anything else, or when the text ends first and may go on. A token of this shape is exactly
// what FindFloat takes, whole: one number; anything else needs FindFloat itself.
size_t PlainNumberLength(std::string_view text, bool endsField);

} // namespace qelvar
