#pragma once
// The 64-byte classification that the number and row skippers (NumberSkip.h, RowSkip.h) share:
// per block of text, where tokens end and which bytes make their token something other than one
// plain number. Only for code built for AVX-512 (F, BW, VBMI) and run where the processor has it.

#if defined(__x86_64__)

#include <cstdint>
#include <immintrin.h>

namespace qelvar::number_blocks {

// A plain number is [+-]? mantissa ([eE] [+-]? digits)? between white space, the mantissa digits
// with at most one '.' and at least one digit. Per block of 64 bytes the skipper finds where
// tokens end (a white-space byte after a non-white one) and every byte that makes its token
// something else; the tokens that end below the first such byte are plain numbers.
//
// Each byte gets a class. The rules about neighbours are one table lookup on the classes of the
// byte, the one before it, and whether the byte before that is a digit; the rules about the
// whole token (one '.' at most, nothing but the exponent's sign and digits after the 'e') are
// found with carries that run from each '.' or 'e' through the rest of its token.
enum Class : unsigned { kOther, kSpace, kDigit, kDot, kExp, kSign };

// As IsSpace and IsDigit class them.
constexpr Class ClassOf(unsigned byte) {
    const char c = static_cast<char>(byte);
    if (byte >= 0x80)
        return kOther;
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return kSpace;
    if (c >= '0' && c <= '9')
        return kDigit;
    if (c == '.')
        return kDot;
    if (c == 'e' || c == 'E')
        return kExp;
    if (c == '+' || c == '-')
        return kSign;
    return kOther;
}

// What the lookup gives each byte.
enum Flag : unsigned {
    kBad = 1,      // its token is not a plain number (marked at or before the token's end)
    kEnd = 2,      // white space right after a token
    kNonSpace = 4, // part of a token
    kIsDot = 8,
    kIsExp = 16,
};

// Whether the byte `cur` makes its token something else, after `prev` (and `prev2` before it
// a digit or not).
constexpr bool Bad(Class prev2, Class prev, Class cur) {
    return cur == kOther || (cur == kSign && prev != kSpace && prev != kExp) ||
           (prev == kSign && cur != kDigit && cur != kDot) ||
           (prev == kExp && cur != kDigit && cur != kSign) ||
           (cur == kExp && prev != kDigit && prev != kDot) ||
           // a '.' without a digit before it needs one after it
           (prev == kDot && cur != kDigit && prev2 != kDigit);
}

struct Tables {
    // By byte (0-127): the class in bits 0-2 and again in bits 3-5, bit 6 for a digit: the
    // index of the flags is put together from three such bytes with two bit selections.
    alignas(64) unsigned char classes[128];
    // By (prev2 is a digit) << 6 | prev << 3 | cur.
    alignas(64) unsigned char flags[128];
};

constexpr Tables MakeTables() {
    Tables t{};
    for (unsigned b = 0; b < 128; ++b) {
        const unsigned c = ClassOf(b);
        t.classes[b] = static_cast<unsigned char>(c | c << 3 | (c == kDigit ? 64 : 0));
    }
    for (unsigned i = 0; i < 128; ++i) {
        const Class cur = static_cast<Class>(i & 7), prev = static_cast<Class>(i >> 3 & 7);
        const Class prev2 = i & 64 ? kDigit : kOther;
        unsigned f = 0;
        if (cur > kSign || prev > kSign || Bad(prev2, prev, cur))
            f |= kBad;
        if (prev != kSpace && cur == kSpace)
            f |= kEnd;
        if (cur != kSpace)
            f |= kNonSpace;
        if (cur == kDot)
            f |= kIsDot;
        if (cur == kExp)
            f |= kIsExp;
        t.flags[i] = static_cast<unsigned char>(f);
    }
    return t;
}

inline constexpr Tables kTables = MakeTables();

// Index vectors of vpermt2b that shift the classes up by one and two bytes, the previous
// block's last ones coming in (the previous block in the first operand).
struct Shifts {
    alignas(64) unsigned char byOne[64];
    alignas(64) unsigned char byTwo[64];
};
constexpr Shifts MakeShifts() {
    Shifts s{};
    for (unsigned i = 0; i < 64; ++i) {
        s.byOne[i] = static_cast<unsigned char>(63 + i);
        s.byTwo[i] = static_cast<unsigned char>(62 + i);
    }
    return s;
}
inline constexpr Shifts kShifts = MakeShifts();

#define QELVAR_AVX512_SKIP __attribute__((target("avx512f,avx512bw,avx512vbmi,bmi,bmi2,popcnt")))

QELVAR_AVX512_SKIP inline __m512i Load(const unsigned char* from) {
    return _mm512_load_si512(from);
}

// The tables in registers and what runs on from one block into the next.
struct Scan {
    __m512i classesLow, classesHigh, flagsLow, flagsHigh, byOne, byTwo;
    __m512i last;                             // the classes of the block before
    unsigned char dotCarry = 0, expCarry = 0; // the carries running on into the next block
};

struct Block {
    std::uint64_t bad;   // bytes that make their token something else
    std::uint64_t ends;  // white space right after a token
    std::uint64_t feeds; // line feeds
};

QELVAR_AVX512_SKIP __attribute__((always_inline)) inline Block Classify(Scan& scan, __m512i bytes) {
    const __m512i classes =
        _mm512_maskz_permutex2var_epi8(_mm512_testn_epi8_mask(bytes, _mm512_set1_epi8(-128)),
                                       scan.classesLow, bytes, scan.classesHigh);
    const __m512i prev = _mm512_permutex2var_epi8(scan.last, scan.byOne, classes);
    const __m512i prev2 = _mm512_permutex2var_epi8(scan.last, scan.byTwo, classes);
    scan.last = classes;
    // (cur & 0x07) | (prev & 0x38), then bit 6 from prev2: c ? a : b per bit.
    const __m512i pair = _mm512_ternarylogic_epi32(prev, classes, _mm512_set1_epi8(0x38), 0xE4);
    const __m512i index = _mm512_ternarylogic_epi32(prev2, pair, _mm512_set1_epi8(0x40), 0xE4);
    const __m512i flags = _mm512_permutex2var_epi8(scan.flagsLow, index, scan.flagsHigh);
    std::uint64_t bad = _mm512_test_epi8_mask(flags, _mm512_set1_epi8(kBad));
    const std::uint64_t ends = _mm512_test_epi8_mask(flags, _mm512_set1_epi8(kEnd));
    const std::uint64_t token = _mm512_test_epi8_mask(flags, _mm512_set1_epi8(kNonSpace));
    const std::uint64_t dots = _mm512_test_epi8_mask(flags, _mm512_set1_epi8(kIsDot));
    const std::uint64_t exps = _mm512_test_epi8_mask(flags, _mm512_set1_epi8(kIsExp));
    // A carry put in at each '.' (each 'e') runs through the rest of its token and clears it.
    // A second '.' in the token meets the carry of the first and stays set; a '.' in the carry
    // of an 'e' is cleared, a second 'e' stays set. Only a token that is bad already sends a
    // carry on past its end.
    unsigned long long dotRun = 0, expRun = 0;
    scan.dotCarry = _addcarry_u64(scan.dotCarry, token, dots, &dotRun);
    scan.expCarry = _addcarry_u64(scan.expCarry, token, exps, &expRun);
    bad |= (dots & ~(expRun & ~dotRun)) | (exps & expRun);
    return {bad, ends, _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'))};
}

// The scan's tables and, before the text, the classes of white space: the skippers start where a
// token starts.
QELVAR_AVX512_SKIP inline Scan StartScan() {
    return Scan{Load(kTables.classes),
                Load(kTables.classes + 64),
                Load(kTables.flags),
                Load(kTables.flags + 64),
                Load(kShifts.byOne),
                Load(kShifts.byTwo),
                _mm512_set1_epi8(static_cast<char>(kTables.classes[static_cast<int>(' ')]))};
}

// The block at `p`, of which only the bytes before `end` are read: past it they read as 0, a
// class that ends no token and spoils the one it touches.
QELVAR_AVX512_SKIP __attribute__((always_inline)) inline Block ClassifyAt(Scan& scan, const char* p,
                                                                          const char* end) {
    if (end - p >= 64)
        return Classify(scan, _mm512_loadu_si512(p));
    return Classify(scan,
                    _mm512_maskz_loadu_epi8(_bzhi_u64(~0ull, static_cast<unsigned>(end - p)), p));
}

// Whether this processor runs the code above.
inline bool RunsAvx512Blocks() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("bmi2");
}

} // namespace qelvar::number_blocks

#endif
