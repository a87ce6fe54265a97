#pragma once
// A temperature as the program shows and compares it: truncated toward zero to whole kelvin.

namespace qelvar {

// 0 for a value outside the int range or NaN (a damaged table), never undefined behaviour.
inline int TruncatedKelvin(float kelvin) {
    if (!(kelvin > -2147483648.0f && kelvin < 2147483647.0f))
        return 0;
    return static_cast<int>(kelvin);
}

} // namespace qelvar
