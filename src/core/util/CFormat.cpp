#include "core/util/CFormat.h"
#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace qelvar {

namespace {

locale_t CLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

void VAppend(std::string& out, const char* pattern, va_list args) {
    // uselocale is per thread: the caller's locale is back as soon as we return.
    locale_t previous = uselocale(CLocale());
    char small[256];
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, pattern, copy);
    va_end(copy);
    if (needed >= 0 && static_cast<size_t>(needed) < sizeof small) {
        out.append(small, static_cast<size_t>(needed));
    } else if (needed > 0) {
        const size_t old = out.size();
        out.resize(old + static_cast<size_t>(needed) + 1);
        std::vsnprintf(out.data() + old, static_cast<size_t>(needed) + 1, pattern, args);
        out.resize(old + static_cast<size_t>(needed));
    }
    uselocale(previous);
}

} // namespace

std::string CFormat(const char* pattern, ...) {
    std::string out;
    va_list args;
    va_start(args, pattern);
    VAppend(out, pattern, args);
    va_end(args);
    return out;
}

void CAppend(std::string& out, const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    VAppend(out, pattern, args);
    va_end(args);
}

std::string ExponentText(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    return std::string(text, result.ptr);
}

std::string ShortestFloat(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

bool ParseFiniteFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto parsed = fast_float::from_chars(text.data(), end, value);
    return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end && std::isfinite(value);
}

} // namespace qelvar
