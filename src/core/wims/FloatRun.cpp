#include "core/wims/FloatRun.h"

#include "core/wims/FloatText.h"

#include <algorithm>
#include <cmath>
#if defined(__x86_64__)
// GCC 12 takes the undefined vectors inside its AVX-512 intrinsics for uninitialized values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace qelvar {

namespace {

constexpr size_t kShapeLength = 14; // d . dddddddd E s dd, after the sign

// Goes on with the run from `p` one token at a time, up to `limit` tokens in all:
// ConvertCommonShape and white space after it. Returns where it stopped.
const char* ConvertScalarFrom(const char* begin, const char* p, const char* end, FloatRun& run,
                              size_t limit = FloatRun::kMaxTokens) {
    size_t n = run.count;
    for (; n < limit; ++n) {
        while (p < end && IsSpace(*p))
            ++p;
        const size_t left = static_cast<size_t>(end - p);
        size_t length = 0;
        float value = 0;
        if (!ConvertCommonShape({p, left}, length, value) || length >= left || !IsSpace(p[length]))
            break;
        p += length;
        run.values[n] = value;
        run.ends[n] = static_cast<std::uint32_t>(p - begin);
        if (std::signbit(value))
            run.minus |= std::uint64_t{1} << n;
    }
    run.count = n;
    return p;
}

#if defined(__x86_64__)
#define QELVAR_AVX512                                                                              \
    __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,"    \
                          "popcnt")))

bool HasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
           __builtin_cpu_supports("bmi2");
}

// The class of every byte below 0x80, looked up 64 bytes at a time (a byte from 0x80 up has
// none): a digit, the point, the exponent letter, a sign (the minus one also kMinus), white
// space.
constexpr std::uint8_t kDigit = 1, kPoint = 2, kLetter = 4, kSign = 8, kMinus = 16, kWhite = 32;
struct ByteClasses {
    alignas(64) std::uint8_t of[128] = {};
    constexpr ByteClasses() {
        for (int c = '0'; c <= '9'; ++c)
            of[c] = kDigit;
        of['.'] = kPoint;
        of['e'] = of['E'] = kLetter;
        of['+'] = kSign;
        of['-'] = kSign | kMinus;
        of[' '] = kWhite;
        for (int c = '\t'; c <= '\r'; ++c) // as IsSpace
            of[c] = kWhite;
    }
};
constexpr ByteClasses kClasses;

// A token's lane: its 16 bytes from the one before its first digit (its sign, or white space),
// then d . dddddddd E s dd, then white space. The classes each byte must have:
alignas(16) constexpr std::uint8_t kShape[16] = {
    kWhite | kSign, kDigit, kPoint, kDigit,  kDigit, kDigit, kDigit, kDigit,
    kDigit,         kDigit, kDigit, kLetter, kSign,  kDigit, kDigit, kWhite};
// Where the token's minus sign is in each lane.
constexpr std::uint64_t kTokenSigns = 0x0001000100010001ull;
// The digits' weights, pairs of bytes into 16 bits: d0, d1, d2d3, d4d5, d6d7, d8, 100 s + 10 e1,
// e2; then pairs of those into 32 bits: d0d1, d2d3d4d5, d6d7d8, and the exponent with its sign
// s (its byte less '0': 251 for '+', 253 for '-'): kSignedExponent + (s is '-' ? 200 : 0) + e.
alignas(16) constexpr std::int8_t kByteWeights[16] = {0,  1, 0, 1, 10,  1,  10, 1,
                                                      10, 1, 1, 0, 100, 10, 1,  0};
alignas(16) constexpr std::int16_t kPairWeights[8] = {10, 1, 100, 1, 10, 1, 1, 1};
constexpr int kSignedExponent = 100 * ('+' - '0' + 256);
alignas(64) constexpr std::int8_t kIota[64] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,
    44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
alignas(16) constexpr std::int8_t kFromBefore[16] = {-1, 0, 1, 2,  3,  4,  5,  6,
                                                     7,  8, 9, 10, 11, 12, 13, 14};
// The first of the four 32-bit numbers of each token's lane, gathered across the two registers
// of eight tokens (one on for each of the others).
alignas(64) constexpr std::int32_t kFirstNumbers[16] = {0, 4, 8, 12, 16, 20, 24, 28,
                                                        0, 0, 0, 0,  0,  0,  0,  0};

// The window: 128 bytes looked at at once, kStride bytes on each time. A lane is 16 bytes: one
// that starts in the first kStride bytes lies in the window.
constexpr size_t kWindow = 128;
constexpr unsigned kStride = kWindow - 16;
constexpr unsigned kLanes = 8;

QELVAR_AVX512 inline __m512i Broadcast16(const void* bytes) {
    return _mm512_broadcast_i32x4(_mm_load_si128(static_cast<const __m128i*>(bytes)));
}

// The powers of ten 16 to a pair of registers, the part past the table's end zero.
struct PowerPairs {
    static constexpr int kPairs = (kPowersOfTenCount + 15) / 16;
    alignas(64) double at[16 * kPairs] = {};
    PowerPairs() { std::copy(kPowersOfTen, kPowersOfTen + kPowersOfTenCount, at); }
};

// kPowersOfTen[index] in each lane, 0 for an index outside the table (no value is then normal,
// and zero digits still give zero): the entry within each pair of registers, then the pair by
// the index's higher bits.
QELVAR_AVX512 __m512d AnyPowerOfTen(__m256i index) {
    static const PowerPairs pairs;
    const __m512i wide = _mm512_cvtepi32_epi64(index);
    __m512d power =
        _mm512_permutex2var_pd(_mm512_load_pd(pairs.at), wide, _mm512_load_pd(pairs.at + 8));
    for (int k = 1; k < PowerPairs::kPairs; ++k) {
        const __mmask8 here = _mm512_cmpge_epi64_mask(wide, _mm512_set1_epi64(16 * k));
        power = _mm512_mask_mov_pd(power, here,
                                   _mm512_permutex2var_pd(_mm512_load_pd(pairs.at + 16 * k), wide,
                                                          _mm512_load_pd(pairs.at + 16 * k + 8)));
    }
    return _mm512_maskz_mov_pd(_mm256_cmplt_epu32_mask(index, _mm256_set1_epi32(kPowersOfTenCount)),
                               power);
}

// The powers of the values a library holds, 10^-44 to 10^19 (exponents -36 to 27): the entry
// within each pair of registers, then the pair by two bits of the index.
struct CommonPowers {
    static constexpr int kFirst = 16, kCount = 64;
    QELVAR_AVX512 static __m512d Part(int k) {
        return _mm512_loadu_pd(kPowersOfTen + kFirst + 8 * k);
    }
    QELVAR_AVX512 __m512d operator()(__m256i index, __mmask8 lanes) const {
        const __m256i within = _mm256_sub_epi32(index, _mm256_set1_epi32(kFirst));
        if (_mm256_mask_cmpge_epu32_mask(lanes, within, _mm256_set1_epi32(kCount)))
            return AnyPowerOfTen(index);
        const __m512i wide = _mm512_cvtepi32_epi64(within);
        const __mmask8 second = _mm512_test_epi64_mask(wide, _mm512_set1_epi64(16));
        const __mmask8 upper = _mm512_test_epi64_mask(wide, _mm512_set1_epi64(32));
        const __m512d low =
            _mm512_mask_mov_pd(_mm512_permutex2var_pd(Part(0), wide, Part(1)), second,
                               _mm512_permutex2var_pd(Part(2), wide, Part(3)));
        const __m512d high =
            _mm512_mask_mov_pd(_mm512_permutex2var_pd(Part(4), wide, Part(5)), second,
                               _mm512_permutex2var_pd(Part(6), wide, Part(7)));
        return _mm512_mask_mov_pd(low, upper, high);
    }
};
static_assert(CommonPowers::kFirst + CommonPowers::kCount <= kPowersOfTenCount);

// The numbers `which` picks of eight lanes' four.
QELVAR_AVX512 inline __m256i Eight(__m512i first, __m512i which, __m512i second) {
    return _mm512_castsi512_si256(_mm512_permutex2var_epi32(first, which, second));
}

// Up to eight tokens a window: their starts from its white space, their lanes (bytes and
// classes) gathered, the shape checked, the digits combined, and the value computed as
// ConvertCommonShape computes it, with its checks. The first token that fails ends the run.
QELVAR_AVX512 void ConvertAvx512(const char* const begin, const char* const end, FloatRun& run,
                                 size_t limit) {
    const char* p = begin;
    // A lane starts a byte before its token: one right at the start of the text goes the scalar
    // way, and the first window starts on white space.
    if (p < end && !IsSpace(*p)) {
        p = ConvertScalarFrom(begin, p, end, run, std::min<size_t>(limit, 1));
        if (run.count == 0)
            return;
    }
    const __m512i classesLow = _mm512_load_si512(kClasses.of);
    const __m512i classesHigh = _mm512_load_si512(kClasses.of + 64);
    const __m512i white = _mm512_set1_epi8(kWhite), sign = _mm512_set1_epi8(kSign);
    const __m512i minusClass = _mm512_set1_epi8(kMinus);
    const __m512i shape = Broadcast16(kShape);
    const __m512i byteWeights = Broadcast16(kByteWeights);
    const __m512i pairWeights = Broadcast16(kPairWeights);
    const __m512i zeroDigit = _mm512_set1_epi8('0');
    const __m512i iota = _mm512_load_si512(kIota);
    const __m512i iotaHigh = _mm512_add_epi8(iota, _mm512_set1_epi8(64));
    const __m512i fromBefore = Broadcast16(kFromBefore);
    // Lane k of the first register takes offset k, of the second offset 4 + k.
    const __m512i firstFour =
        _mm512_set_epi64(0x0303030303030303, 0x0303030303030303, 0x0202020202020202,
                         0x0202020202020202, 0x0101010101010101, 0x0101010101010101, 0, 0);
    const __m512i lastFour = _mm512_add_epi8(firstFour, _mm512_set1_epi8(4));
    const __m512i pickFirst = _mm512_load_si512(kFirstNumbers);
    const __m512i pickSecond = _mm512_add_epi32(pickFirst, _mm512_set1_epi32(1));
    const __m512i pickThird = _mm512_add_epi32(pickFirst, _mm512_set1_epi32(2));
    const __m512i pickFourth = _mm512_add_epi32(pickFirst, _mm512_set1_epi32(3));
    const __m512d tenMillion = _mm512_set1_pd(1e7), thousand = _mm512_set1_pd(1e3);
    // 10^(e - 8) is at e - 8 - kLowestPowerOfTen: `up` on for e of 0 or more (the madd's number
    // less kSignedExponent), and for e below 0 (that number less 200, 200 on) `down` less it.
    const int up = -8 - kLowestPowerOfTen;
    const __m256i upAt = _mm256_set1_epi32(up - kSignedExponent);
    const __m256i downAt = _mm256_set1_epi32(up + 200);
    const __m256i downFrom = _mm256_set1_epi32(2 * up + 200);
    const CommonPowers powerOfTen;
    const __m512d smallest = _mm512_set1_pd(0x1p-126), beyond = _mm512_set1_pd(0x1p127);
    const __m512i dropped = _mm512_set1_epi64(0x1FFFFFFF);
    const __m512i belowHalfway = _mm512_set1_epi64(0x10000000 - 4);
    const __m512i window = _mm512_set1_epi64(8);
    const __m256 signBit = _mm256_set1_ps(-0.0f);

    size_t n = run.count;
    std::uint64_t minus = run.minus;
    bool stalled = false;
    std::uint64_t whiteBefore = 1; // the byte before the window is white space
    for (; n < limit && static_cast<size_t>(end - p) >= kWindow; p += kStride) {
        // Each window takes the tokens whose lane starts in its first kStride bytes: where the
        // next one starts waits for nothing.
        const __m512i a = _mm512_loadu_si512(p);
        const __m512i b = _mm512_loadu_si512(p + 64);
        const __m512i classA = _mm512_maskz_permutex2var_epi8(
            _mm512_cmpge_epi8_mask(a, _mm512_setzero_si512()), classesLow, a, classesHigh);
        const __m512i classB = _mm512_maskz_permutex2var_epi8(
            _mm512_cmpge_epi8_mask(b, _mm512_setzero_si512()), classesLow, b, classesHigh);
        const std::uint64_t whiteA = _mm512_test_epi8_mask(classA, white);
        const std::uint64_t whiteB = _mm512_test_epi8_mask(classB, white);
        const std::uint64_t startA = ~whiteA & ((whiteA << 1) | whiteBefore);
        const std::uint64_t startB = ~whiteB & ((whiteB << 1) | (whiteA >> 63));
        whiteBefore = (whiteB >> (kStride - 1 - 64)) & 1;
        const std::uint64_t signA = _mm512_test_epi8_mask(classA, sign);
        const std::uint64_t signB = _mm512_test_epi8_mask(classB, sign);
        // Where the digits start, one byte on after a sign: from 1 to kStride (the lane starts
        // a byte before).
        const std::uint64_t signedA = startA & signA, signedB = startB & signB;
        const std::uint64_t digitsA = ((startA & ~signA) | (signedA << 1)) & ~std::uint64_t{1};
        const std::uint64_t digitsB = ((startB & ~signB) | (signedB << 1) | (signedA >> 63)) &
                                      ((std::uint64_t{1} << (kStride - 63)) - 1);
        const unsigned countA = static_cast<unsigned>(__builtin_popcountll(digitsA));
        const unsigned owned = countA + static_cast<unsigned>(__builtin_popcountll(digitsB));
        if (owned == 0)
            continue;
        // Eight tokens of the common shape take more than kStride bytes: when a window has
        // more, one of its first eight is of another shape, and the run stops there.
        const unsigned tokens = std::min(kLanes, owned);
        // The offsets of the first eight digit starts, a byte each.
        const std::uint64_t offsetsA = static_cast<std::uint64_t>(
            _mm_cvtsi128_si64(_mm512_castsi512_si128(_mm512_maskz_compress_epi8(digitsA, iota))));
        const std::uint64_t offsetsB = static_cast<std::uint64_t>(_mm_cvtsi128_si64(
            _mm512_castsi512_si128(_mm512_maskz_compress_epi8(digitsB, iotaHigh))));
        const std::uint64_t offsets =
            countA >= kLanes ? offsetsA : offsetsA | (offsetsB << (8 * countA));

        // Each token's lane, bytes and classes.
        const __m512i at = _mm512_set1_epi64(static_cast<long long>(offsets));
        const __m512i indexFirst = _mm512_add_epi8(_mm512_shuffle_epi8(at, firstFour), fromBefore);
        const __m512i indexSecond = _mm512_add_epi8(_mm512_shuffle_epi8(at, lastFour), fromBefore);
        const __m512i first = _mm512_permutex2var_epi8(a, indexFirst, b);
        const __m512i second = _mm512_permutex2var_epi8(a, indexSecond, b);
        const __m512i classFirst = _mm512_permutex2var_epi8(classA, indexFirst, classB);
        const __m512i classSecond = _mm512_permutex2var_epi8(classA, indexSecond, classB);
        const std::uint64_t faultsFirst = ~_mm512_test_epi8_mask(classFirst, shape);
        const std::uint64_t faultsSecond = ~_mm512_test_epi8_mask(classSecond, shape);
        const unsigned shaped =
            faultsFirst    ? static_cast<unsigned>(__builtin_ctzll(faultsFirst)) / 16
            : faultsSecond ? 4 + static_cast<unsigned>(__builtin_ctzll(faultsSecond)) / 16
                           : kLanes;
        const std::uint64_t minusFirst = _mm512_test_epi8_mask(classFirst, minusClass);
        const std::uint64_t minusSecond = _mm512_test_epi8_mask(classSecond, minusClass);
        const unsigned negative = static_cast<unsigned>(_pext_u64(minusFirst, kTokenSigns) |
                                                        (_pext_u64(minusSecond, kTokenSigns) << 4));

        // The digits: d0d1, d2d3d4d5, d6d7d8 and the signed exponent of each lane, eight of each.
        const __m512i numbersFirst = _mm512_madd_epi16(
            _mm512_maddubs_epi16(_mm512_sub_epi8(first, zeroDigit), byteWeights), pairWeights);
        const __m512i numbersSecond = _mm512_madd_epi16(
            _mm512_maddubs_epi16(_mm512_sub_epi8(second, zeroDigit), byteWeights), pairWeights);
        const __m256i digitsFirst = Eight(numbersFirst, pickFirst, numbersSecond);
        const __m256i digitsMiddle = Eight(numbersFirst, pickSecond, numbersSecond);
        const __m256i digitsLast = Eight(numbersFirst, pickThird, numbersSecond);
        const __m256i exponent = Eight(numbersFirst, pickFourth, numbersSecond);
        // Exact: every partial sum is an integer below 2^30.
        const __m512d w =
            _mm512_fmadd_pd(_mm512_cvtepi32_pd(digitsFirst), tenMillion,
                            _mm512_fmadd_pd(_mm512_cvtepi32_pd(digitsMiddle), thousand,
                                            _mm512_cvtepi32_pd(digitsLast)));
        // w * 10^q, q = e - 8, exactly as ConvertCommonShape computes it.
        const __m256i upIndex = _mm256_add_epi32(exponent, upAt);
        const __mmask8 below = _mm256_cmpge_epi32_mask(upIndex, downAt);
        const __m256i index = _mm256_mask_sub_epi32(upIndex, below, downFrom, upIndex);
        const __m512d power = powerOfTen(index, static_cast<__mmask8>((1u << tokens) - 1));
        const __m512d d = _mm512_mul_pd(w, power);
        const __mmask8 normal =
            _mm512_cmp_pd_mask(d, smallest, _CMP_GE_OQ) & _mm512_cmp_pd_mask(d, beyond, _CMP_LT_OQ);
        const __mmask8 nearHalfway = _mm512_cmple_epu64_mask(
            _mm512_sub_epi64(_mm512_and_si512(_mm512_castpd_si512(d), dropped), belowHalfway),
            window);
        const __mmask8 zero = _mm512_cmp_pd_mask(w, _mm512_setzero_pd(), _CMP_EQ_OQ);
        const unsigned valued =
            static_cast<unsigned>(zero | (normal & static_cast<__mmask8>(~nearHalfway)));
        // Zero digits give +0 whatever the power: 0 times a power, or times the 0 of an index
        // outside the table.
        const __m256 f = _mm512_cvtpd_ps(d);
        const __m256 values = _mm256_mask_xor_ps(f, static_cast<__mmask8>(negative), f, signBit);

        // Stored as if every token were good (nearly always so); the run counts the good ones.
        const unsigned taken = std::min(tokens, static_cast<unsigned>(limit - n));
        _mm256_storeu_ps(run.values + n, values);
        const __m256i ends = _mm256_add_epi32(
            _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(offsets))),
            _mm256_set1_epi32(static_cast<int>(p - begin + kShapeLength)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.ends + n), ends);
        const unsigned good =
            std::min(shaped, static_cast<unsigned>(__builtin_ctz(~valued | 0x100u)));
        const unsigned kept = std::min(good, taken);
        minus |= static_cast<std::uint64_t>(negative & ((1u << kept) - 1)) << n;
        n += kept;
        if (kept < owned) { // a token the general conversion reads, or the run is full
            stalled = true;
            break;
        }
    }
    run.count = n;
    run.minus = minus;
    // Where fewer than kWindow bytes are left the scalar kernel goes on after the last token.
    if (!stalled)
        ConvertScalarFrom(begin, n > 0 ? begin + run.ends[n - 1] : p, end, run, limit);
}
#endif

} // namespace

RunKernel BestRunKernel() {
#if defined(__x86_64__)
    static const RunKernel best = HasAvx512() ? RunKernel::kAvx512 : RunKernel::kScalar;
    return best;
#else
    return RunKernel::kScalar;
#endif
}

void ConvertCommonRun(std::string_view text, FloatRun& run, size_t limit, RunKernel kernel) {
    run.count = 0;
    run.minus = 0;
    limit = std::min(limit, FloatRun::kMaxTokens);
    const char* const end = text.data() + text.size();
#if defined(__x86_64__)
    if (kernel == RunKernel::kAvx512 && BestRunKernel() == RunKernel::kAvx512) {
        ConvertAvx512(text.data(), end, run, limit);
        return;
    }
#endif
    (void)kernel;
    ConvertScalarFrom(text.data(), text.data(), end, run, limit);
}

void ConvertCommonRun(std::string_view text, FloatRun& run, size_t limit) {
    // A window's work is that of about three tokens one by one.
    static const RunKernel best = BestRunKernel();
    ConvertCommonRun(text, run, limit, limit < 3 ? RunKernel::kScalar : best);
}

} // namespace qelvar
