#pragma once
// Skipping reals by count without converting them, 64 bytes at a time where the processor has
// AVX-512 (F, BW, VBMI): the scan cursor's SkipFloats passes the record bodies of the nuclides
// and tables it does not keep this way.
//
// A skipper passes white space and whole tokens that are each one plain number (the shape
// PlainNumberLength takes: exactly what one "%f" conversion consumes, whole) while `count` lasts,
// lowers `count` by the tokens passed, adds the line feeds it passed to `feeds` and returns the
// bytes passed. It stops right after the
// count-th token, before its white space; while the count lasts it stops, at the latest, just
// before a token it cannot vouch for: one of another form or that may hold more than one number
// ("1.5-2.5", "1.5.5", "inf"), and one whose end it does not see (a token touching the end of
// `text` may go on). The cursor's general path decides those tokens.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qelvar {

using NumberSkipper = size_t (*)(std::string_view text, long long& count, long& feeds);

// The 64-byte skipper: every plain number, whatever its digits, sign, point and exponent. Only
// on a processor for which NumberSkippers() lists it.
size_t SkipPlainNumbersAvx512(std::string_view text, long long& count, long& feeds);

// The fastest skipper this processor runs (picked once).
NumberSkipper FastestNumberSkipper();
// Every skipper this processor runs, the scalar one (SkipCommonShapes, which passes only the
// common shape, and a count of the line feeds after it) first: the tests compare each against
// the conversions.
std::vector<NumberSkipper> NumberSkippers();

} // namespace qelvar
