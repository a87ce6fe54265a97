#pragma once
// Passing the scattering rows of a record that nobody reads, many rows at a time. A skipped
// row's length, written in the row itself, decides where the next one starts: walking row by row
// through the cursor made every row wait for the conversion and the skip before it. A row skipper
// walks the rows of one window of text in a single pass.
//
// A row skipper passes whole rows while `rows` lasts, each one two plain numbers, the within-group
// position p and the count n as the reader rounds them (0 <= n <= maxValues, 1 <= p <= n when
// n > 0; whole numbers of the common shape, "1.20000000E+01", are read without floating point),
// then n numbers each of which one "%f" conversion consumes whole. It lowers `rows` by the rows
// passed, adds the line feeds it passed to `feeds` and returns the bytes passed: it stops right
// after the last value of the last row it passed, before the first row it cannot vouch for
// (another form, a count out of range, a token it does not see the end of). Such a row is the
// general path's to read, and to report.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qelvar {

using RowSkipper = size_t (*)(std::string_view text, int& rows, int maxValues, long& feeds);

// A row's starting number as the reader takes it, the real standing for an integer: add 0.5,
// truncate toward zero; false when that is no int. The reader and the skippers round alike.
inline bool RoundStartNumber(float value, int& out) {
    const float shifted = value + 0.5f;
    if (!(shifted > -2147483648.0f && shifted < 2147483647.0f))
        return false;
    out = static_cast<int>(shifted);
    return true;
}

// The fastest row skipper this processor runs (picked once).
RowSkipper FastestRowSkipper();
// Every row skipper this processor runs, the scalar one (values of the common shape only) first:
// the tests compare each against reading the rows one by one.
std::vector<RowSkipper> RowSkippers();

} // namespace qelvar
