#pragma once
// printf-style formatting into a std::string in the "C" locale, so that the process locale (a
// Qt application takes it from the environment) never changes a decimal point in an export.

#include <string>

namespace qelvar {

std::string CFormat(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Appends to `out`.
void CAppend(std::string& out, const char* pattern, ...) __attribute__((format(printf, 2, 3)));

// What "%e" gives ("1.000000e+10", "-nan", "inf"), without the format engine: the listings of
// resonance tables print it by the thousand.
std::string ExponentText(double value);

// The shortest text that reads back as the same single-precision value ("0.625", "1e-05",
// "nan", "inf", "-inf"); never depends on the locale.
std::string ShortestFloat(float value);

// The whole of `text` as a finite single-precision number (decimal or exponent form, correctly
// rounded, locale-free), as a graph's chosen table point is typed; false for any other text.
bool ParseFiniteFloat(const std::string& text, float& value);

} // namespace qelvar
