#pragma once
// Reading one scattering row the general way, number by number, as the reference that the row
// skippers (core/wims/RowSkip.h) are compared with in the tests and the fuzz target.

#include "core/wims/ScanCursor.h"

namespace qelvar::test {

// Reads the row at the cursor: its two starting numbers rounded as the reader rounds them (add
// 0.5, truncate toward zero; -1 when that is no int), the row refused as the reader refuses it
// (a count outside 0..maxValues, a within-group position outside the values), then its values
// converted one by one. False when a number fails or the row is refused.
inline bool ReadRowInTurn(ScanCursor& cursor, int maxValues) {
    float start[2] = {};
    for (float& number : start)
        if (cursor.ReadFloat(number) != ScanCursor::kOk)
            return false;
    const auto round = [](float number) {
        const float shifted = number + 0.5f;
        return shifted > -2147483648.0f && shifted < 2147483647.0f ? static_cast<int>(shifted) : -1;
    };
    const int n = round(start[1]), position = round(start[0]);
    if (n < 0 || n > maxValues || (n > 0 && (position < 1 || position > n)))
        return false;
    float value = 0;
    for (int i = 0; i < n; ++i)
        if (cursor.ReadFloat(value) != ScanCursor::kOk)
            return false;
    return true;
}

} // namespace qelvar::test
