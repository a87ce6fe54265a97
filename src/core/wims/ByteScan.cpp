/*
 * Finds a token in a byte range and counts the line feeds passed on the way, with one
 * implementation per instruction set. The narrower searches leave the counting to a second pass in
 * FindCounting, while the AVX-512 search does both from the same loads. Each vector search hands
 * what is too short for its registers, or in the AVX-512 case a token it can't take, to the next
 * narrower one, down to memmem. ByteScanners lists what the processor can run, narrowest first,
 * and FastestByteScanner keeps the last.
 */
#include "core/wims/ByteScan.h"

#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace qelvar {

namespace {

// Line feeds in `size` bytes, 64 at a time: each lane of four 16-byte accumulators counts
// the feeds it saw, at most 255 rounds before they are summed.
long CountLineFeedsLanes(const char* bytes, size_t size) {
    // Uses the compiler's vector extension rather than intrinsics, so it also builds for
    // processors other than x86-64.
    typedef signed char Lanes __attribute__((vector_size(16)));
    const Lanes feed = Lanes{} + '\n';
    long count = 0;
    size_t i = 0;
    while (i + 64 <= size) {
        Lanes sum[4] = {};
        // A lane gains at most 1 per round, and 255 is the most that 8 bits can hold. One pass of
        // the outer loop thus covers at most 255 * 64 = 16320 bytes.
        for (int round = 0; round < 255 && i + 64 <= size; ++round, i += 64)
            for (int k = 0; k < 4; ++k) {
                Lanes word;
                std::memcpy(&word, bytes + i + 16 * k, sizeof word);
                sum[k] -= word == feed; // a match is -1
            }
        for (const Lanes& lanes : sum)
            for (int l = 0; l < 16; ++l)
                count += static_cast<unsigned char>(lanes[l]);
    }
    // Fewer than 64 bytes are left here.
    for (; i < size; ++i)
        count += bytes[i] == '\n';
    return count;
}

// The searches look at a place only when its first, middle and last bytes match, 16, 32 or 64
// places at a time. The separator is nine '9's in text full of nines: memmem stopped at every
// pair.
const char* FindBytesScalar(const char* from, const char* end, std::string_view token) {
    return static_cast<const char*>(
        memmem(from, static_cast<size_t>(end - from), token.data(), token.size()));
}

// A narrower search, and the line feeds of what it passed counted after it.
template <const char* (*Find)(const char*, const char*, std::string_view)>
const char* FindCounting(const char* from, const char* end, std::string_view token, long& feeds) {
    const char* hit = Find(from, end, token);
    // Adds to the caller's total the feeds before the hit, or up to the end when there is none.
    // The hit's own bytes are not counted, so a search resumed from the hit counts nothing twice.
    feeds += CountLineFeedsLanes(from, static_cast<size_t>((hit ? hit : end) - from));
    return hit;
}

#if defined(__x86_64__)
const char* FindBytesSse2(const char* from, const char* end, std::string_view token) {
    // The token must not be empty, since its first and last bytes are read. For 9 bytes the three
    // places compared are offsets 0, 4 and 8.
    const size_t len = token.size(), mid = len / 2;
    const __m128i first = _mm_set1_epi8(token[0]);
    const __m128i middle = _mm_set1_epi8(token[mid]);
    const __m128i last = _mm_set1_epi8(token[len - 1]);
    // The load at the last byte's offset reaches furthest, to len + 15 bytes from `from`: 24 bytes
    // for a token of 9.
    for (; end - from >= static_cast<std::ptrdiff_t>(len + 15); from += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + mid));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + len - 1));
        const __m128i hits =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, middle)),
                          _mm_cmpeq_epi8(c, last));
        // Bit n stands for the place from + n. Taking the lowest bit first returns the leftmost
        // match, and mask - 1 clears that bit when the full comparison fails.
        for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); mask;
             mask &= mask - 1) {
            const char* place = from + __builtin_ctz(mask);
            if (std::memcmp(place, token.data(), len) == 0)
                return place;
        }
    }
    // `from` is now the first place not yet tested, so a token that straddles the last block is
    // still found.
    return FindBytesScalar(from, end, token);
}

// Compiled for AVX2 whatever the build's target is, so it may run only on a processor that has it;
// ByteScanners checks that before listing it.
__attribute__((target("avx2"))) const char* FindBytesAvx2(const char* from, const char* end,
                                                          std::string_view token) {
    const size_t len = token.size(), mid = len / 2;
    const __m256i first = _mm256_set1_epi8(token[0]);
    const __m256i middle = _mm256_set1_epi8(token[mid]);
    const __m256i last = _mm256_set1_epi8(token[len - 1]);
    // The same bound as in the SSE2 search with 32-byte loads; the remainder goes to that search.
    for (; end - from >= static_cast<std::ptrdiff_t>(len + 31); from += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + mid));
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + len - 1));
        const __m256i hits = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, middle)),
            _mm256_cmpeq_epi8(c, last));
        for (unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hits)); mask;
             mask &= mask - 1) {
            const char* place = from + __builtin_ctz(mask);
            if (std::memcmp(place, token.data(), len) == 0)
                return place;
        }
    }
    return FindBytesSse2(from, end, token);
}

#define QELVAR_AVX512_SCAN __attribute__((target("avx512f,avx512bw,bmi,bmi2,popcnt")))

// Whether the place holds the token (at most 64 bytes): one masked compare, so that the search
// calls nothing and keeps its vectors in registers.
QELVAR_AVX512_SCAN inline bool HoldsToken(const char* place, __mmask64 in, __m512i tokenBytes) {
    // Bytes outside the mask are neither read nor compared, so a place close to the end of the
    // range causes no read past it.
    return _mm512_mask_cmpneq_epi8_mask(in, _mm512_maskz_loadu_epi8(in, place), tokenBytes) == 0;
}

// Declared ahead because the search below needs it when it falls back.
QELVAR_AVX512_SCAN long CountLineFeedsAvx512(const char* bytes, size_t size);

// The line feeds are counted in the same pass, from the same loads.
QELVAR_AVX512_SCAN const char* FindBytesAvx512(const char* from, const char* end,
                                               std::string_view token, long& feeds) {
    const size_t len = token.size(), mid = len / 2;
    // A longer token doesn't fit one register and its 64-bit mask. A range shorter than the token
    // holds no place, and the unsigned count of places below would wrap around.
    if (len > 64 || end - from < static_cast<std::ptrdiff_t>(len)) {
        const char* hit = FindBytesAvx2(from, end, token);
        feeds += CountLineFeedsAvx512(from, static_cast<size_t>((hit ? hit : end) - from));
        return hit;
    }
    const __m512i feed = _mm512_set1_epi8('\n');
    const __m512i first = _mm512_set1_epi8(token[0]);
    const __m512i middle = _mm512_set1_epi8(token[mid]);
    const __m512i last = _mm512_set1_epi8(token[len - 1]);
    // Keeps the low len bits: a token of 9 gives 0x1FF, and one of 64 keeps all the bits.
    const __mmask64 inToken = _bzhi_u64(~0ull, static_cast<unsigned>(len));
    const __m512i tokenBytes = _mm512_maskz_loadu_epi8(inToken, token.data());
    long seen = 0; // the feeds before `from`
    // The places from `from` on that can hold the token; the last block of them is read with a
    // mask.
    size_t places = static_cast<size_t>(end - from) - len + 1;
    // Two blocks a round while both are whole: one test of both for the rare candidate.
    for (; places >= 128; from += 128, places -= 128) {
        // With 128 places left there are at least len + 127 bytes, exactly what the second block's
        // load at the last byte's offset needs, so these loads take no mask.
        std::uint64_t hits[2], lines[2];
        for (int k = 0; k < 2; ++k) {
            const char* at = from + 64 * k;
            const __m512i bytes = _mm512_loadu_si512(at);
            lines[k] = _mm512_cmpeq_epi8_mask(bytes, feed);
            __mmask64 h = _mm512_cmpeq_epi8_mask(bytes, first);
            // Each further compare can only clear bits of h, so what remains are places where all
            // three bytes match.
            h = _mm512_mask_cmpeq_epi8_mask(h, _mm512_loadu_si512(at + mid), middle);
            hits[k] = _mm512_mask_cmpeq_epi8_mask(h, _mm512_loadu_si512(at + len - 1), last);
        }
        if ((hits[0] | hits[1]) == 0) {
            seen += static_cast<long>(_mm_popcnt_u64(lines[0]) + _mm_popcnt_u64(lines[1]));
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            for (std::uint64_t mask = hits[k]; mask; mask &= mask - 1) {
                const unsigned at = static_cast<unsigned>(_tzcnt_u64(mask));
                if (HoldsToken(from + 64 * k + at, inToken, tokenBytes)) {
                    // Feeds of earlier blocks plus those of this block below the hit: the bits of
                    // `lines` from `at` upwards are cleared before counting.
                    feeds += seen + static_cast<long>(_mm_popcnt_u64(_bzhi_u64(lines[k], at)));
                    return from + 64 * k + at;
                }
            }
            // Added only once all candidates of the block have failed; a hit in the second block
            // then finds the first block's feeds already in `seen`.
            seen += static_cast<long>(_mm_popcnt_u64(lines[k]));
        }
    }
    // Takes the 0 to 127 places left over. In 200 bytes a token of 9 has 192 places: 128 go to the
    // loop above, 64 to one round here, and the last 8 bytes to the tail.
    for (;; from += 64, places -= 64) {
        // When the places were a multiple of 128 none is left: the mask is empty, nothing is
        // loaded, and only the tail is counted.
        const __mmask64 in = places >= 64 ? ~0ull : _bzhi_u64(~0ull, static_cast<unsigned>(places));
        const __m512i bytes = _mm512_maskz_loadu_epi8(in, from);
        const std::uint64_t lines = _mm512_cmpeq_epi8_mask(bytes, feed) & in;
        __mmask64 hits = _mm512_mask_cmpeq_epi8_mask(in, bytes, first);
        // The highest byte read is from + places - 1 + len - 1, the last of the range, so the
        // masks keep these shifted loads inside it.
        hits = _mm512_mask_cmpeq_epi8_mask(hits, _mm512_maskz_loadu_epi8(in, from + mid), middle);
        hits = _mm512_mask_cmpeq_epi8_mask(hits, _mm512_maskz_loadu_epi8(in, from + len - 1), last);
        for (std::uint64_t mask = hits; mask; mask &= mask - 1) {
            const unsigned at = static_cast<unsigned>(_tzcnt_u64(mask));
            if (HoldsToken(from + at, inToken, tokenBytes)) {
                feeds += seen + static_cast<long>(_mm_popcnt_u64(_bzhi_u64(lines, at)));
                return from + at;
            }
        }
        seen += static_cast<long>(_mm_popcnt_u64(lines));
        if (places <= 64) {
            // The last len - 1 bytes, where no place starts.
            const __mmask64 tail = _bzhi_u64(~0ull, static_cast<unsigned>(len - 1));
            feeds += seen + static_cast<long>(_mm_popcnt_u64(_mm512_mask_cmpeq_epi8_mask(
                                tail, _mm512_maskz_loadu_epi8(tail, from + places), feed)));
            return nullptr;
        }
    }
}

QELVAR_AVX512_SCAN long CountLineFeedsAvx512(const char* bytes, size_t size) {
    const __m512i feed = _mm512_set1_epi8('\n');
    long count = 0;
    size_t i = 0;
    for (; i + 256 <= size; i += 256)
        count += static_cast<long>(
            _mm_popcnt_u64(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + i), feed)) +
            _mm_popcnt_u64(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + i + 64), feed)) +
            _mm_popcnt_u64(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + i + 128), feed)) +
            _mm_popcnt_u64(_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(bytes + i + 192), feed)));
    // The last block may be partial; its mask keeps the load from reading past `size`.
    for (; i < size; i += 64) {
        const __mmask64 in =
            size - i >= 64 ? ~0ull : _bzhi_u64(~0ull, static_cast<unsigned>(size - i));
        count += static_cast<long>(_mm_popcnt_u64(
            _mm512_mask_cmpeq_epi8_mask(in, _mm512_maskz_loadu_epi8(in, bytes + i), feed)));
    }
    return count;
}
#endif

} // namespace

std::vector<ByteScanner> ByteScanners() {
#if defined(__x86_64__)
    // SSE2 belongs to every x86-64 processor, so it needs no check.
    std::vector<ByteScanner> scanners{{FindCounting<FindBytesSse2>, CountLineFeedsLanes}};
    if (__builtin_cpu_supports("avx2"))
        scanners.push_back({FindCounting<FindBytesAvx2>, CountLineFeedsLanes});
    // The order of the list matters: the last entry is the one FastestByteScanner takes.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("bmi2"))
        scanners.push_back({FindBytesAvx512, CountLineFeedsAvx512});
    return scanners;
#else
    return {{FindCounting<FindBytesScalar>, CountLineFeedsLanes}};
#endif
}

const ByteScanner& FastestByteScanner() {
    // Chosen once, on the first call, and copied out of the temporary list, so the returned
    // reference stays valid.
    static const ByteScanner fastest = ByteScanners().back();
    return fastest;
}

} // namespace qelvar
