#include "core/wims/RowSkip.h"

#include "core/wims/ByteScan.h"
#include "core/wims/FloatText.h"
#include "core/wims/NumberBlocks.h"

#include <algorithm>
#include <cstdint>

namespace qelvar {

namespace {

// A starting number past the white space at `p`, as the reader takes it (RoundStartNumber), -1
// when that is no int. Whole numbers of the common shape are read without floating point, other
// plain numbers converted. Returns where the
// number ends, null when the token is not a plain number or the text ends within it.
const char* StartNumberAt(const char* p, const char* end, int& value) {
    while (p < end && IsSpace(*p))
        ++p;
    const std::string_view text(p, static_cast<size_t>(end - p));
    size_t consumed = 0;
    if (WholeCommonShape(text, consumed, value))
        return p + consumed;
    consumed = PlainNumberLength(text, false);
    if (consumed == 0)
        return nullptr;
    if (!RoundStartNumber(ConvertFloat(text, FindFloat(text)), value))
        value = -1;
    return p + consumed;
}

// Where the two numbers that start a row end, with its count, when the reader takes the row
// without a fault: a count of 0 to maxValues, and a within-group position among the values when
// there are any. Null otherwise.
const char* RowStart(const char* p, const char* end, int maxValues, int& count) {
    int position = 0;
    p = StartNumberAt(p, end, position);
    if (p)
        p = StartNumberAt(p, end, count);
    if (!p || count < 0 || count > maxValues || (count > 0 && (position < 1 || position > count)))
        return nullptr;
    return p;
}

// The rows' values of the common shape only, passed by SkipCommonShapes.
size_t SkipRowsOfCommonShapes(std::string_view text, int& rows, int maxValues, long& feeds) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    for (; rows > 0; --rows) {
        int count = 0;
        const char* q = RowStart(p, end, maxValues, count);
        if (!q)
            break;
        long long left = count;
        q += SkipCommonShapes({q, static_cast<size_t>(end - q)}, left);
        if (left != 0)
            break;
        p = q;
    }
    feeds += CountLineFeeds(begin, static_cast<size_t>(p - begin));
    return static_cast<size_t>(p - begin);
}

} // namespace

#if defined(__x86_64__)

namespace {

using namespace number_blocks;

// Enough 64-byte blocks for a row of kMaxScatterValues values (4 KiB).
constexpr size_t kMostBlocks = 64;

// The masks of the blocks of text from `from` on, classified once for all the rows in them.
struct Batch {
    const char* from;
    size_t blocks;
    std::uint64_t ends[kMostBlocks], bad[kMostBlocks], feeds[kMostBlocks];
};

QELVAR_AVX512_SKIP void ClassifyBatch(Batch& batch, const char* end) {
    Scan scan = StartScan();
    for (size_t b = 0; b < batch.blocks; ++b) {
        const Block block = ClassifyAt(scan, batch.from + 64 * b, end);
        batch.ends[b] = block.ends;
        batch.bad[b] = block.bad;
        batch.feeds[b] = block.feeds;
    }
}

// What ValuesEnd gives for values that are not all plain numbers, and for values whose end lies
// past the batch.
constexpr size_t kNotPassed = SIZE_MAX;
constexpr size_t kPastBatch = SIZE_MAX - 1;

// Where `count` values that start at byte `after` of the batch end: at the count-th token end
// past `after`, with no byte from `after` on that spoils its token (a token touching the count
// is one of the values to the conversion, but one token to the classes).
QELVAR_AVX512_SKIP size_t ValuesEnd(const Batch& batch, size_t after, int count) {
    size_t b = after / 64;
    if (b >= batch.blocks)
        return kPastBatch;
    if (count == 0)
        return after;
    std::uint64_t ends = batch.ends[b] & (~1ull << (after % 64));
    std::uint64_t bad = batch.bad[b] & (~0ull << (after % 64));
    unsigned need = static_cast<unsigned>(count);
    for (unsigned here = 0; (here = static_cast<unsigned>(_mm_popcnt_u64(ends))) < need;) {
        if (bad)
            return kNotPassed;
        need -= here;
        if (++b == batch.blocks)
            return kPastBatch;
        ends = batch.ends[b];
        bad = batch.bad[b];
    }
    const std::uint64_t last = _pdep_u64(1ull << (need - 1), ends);
    if (bad & ((last << 1) - 1))
        return kNotPassed;
    return 64 * b + _tzcnt_u64(last);
}

QELVAR_AVX512_SKIP long FeedsBefore(const Batch& batch, size_t at) {
    long feeds = 0;
    for (size_t b = 0; b < at / 64; ++b)
        feeds += static_cast<long>(_mm_popcnt_u64(batch.feeds[b]));
    if (at % 64)
        feeds += static_cast<long>(
            _mm_popcnt_u64(_bzhi_u64(batch.feeds[at / 64], static_cast<unsigned>(at % 64))));
    return feeds;
}

// Reads a row's starting numbers, classifies the blocks of a batch, walks the rows over their
// masks, and goes on from the last row passed. Batches start at four blocks (about a row of
// twelve values) and double up to the most, no larger than the rows left seem to need (four
// blocks a row), so that a walk that stops early, or a short one, classifies little it does not
// use; a row too long for its batch gets one of the most blocks.
QELVAR_AVX512_SKIP size_t SkipRowsAvx512(std::string_view text, int& rows, int maxValues,
                                         long& feeds) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    Batch batch;
    batch.from = begin;
    size_t blocks = 4;
    bool capped = true;
    int count = 0;
    const char* values = rows > 0 ? RowStart(begin, end, maxValues, count) : nullptr;
    while (values) {
        const size_t left = static_cast<size_t>(end - batch.from);
        const size_t want = capped ? std::min(blocks, 4 * static_cast<size_t>(rows) + 1) : blocks;
        batch.blocks = std::min(want, (left + 63) / 64);
        ClassifyBatch(batch, end);
        size_t at = 0;
        int passed = 0;
        for (;;) {
            const size_t rowEnd = ValuesEnd(batch, static_cast<size_t>(values - batch.from), count);
            if (rowEnd == kNotPassed)
                values = nullptr;
            if (rowEnd >= kPastBatch)
                break;
            at = rowEnd;
            ++passed;
            values = --rows > 0 ? RowStart(batch.from + at, end, maxValues, count) : nullptr;
            if (!values)
                break;
        }
        feeds += FeedsBefore(batch, at);
        batch.from += at;
        if (!values || 64 * batch.blocks >= left)
            break;
        if (passed > 0) {
            blocks = std::min(kMostBlocks, 2 * blocks);
        } else if (batch.blocks < kMostBlocks) {
            blocks = kMostBlocks;
            capped = false;
        } else {
            break;
        }
    }
    return static_cast<size_t>(batch.from - begin);
}

} // namespace

RowSkipper FastestRowSkipper() {
    static const RowSkipper fastest = RowSkippers().back();
    return fastest;
}

std::vector<RowSkipper> RowSkippers() {
    std::vector<RowSkipper> skippers{SkipRowsOfCommonShapes};
    if (RunsAvx512Blocks())
        skippers.push_back(SkipRowsAvx512);
    return skippers;
}

#else

RowSkipper FastestRowSkipper() {
    return SkipRowsOfCommonShapes;
}

std::vector<RowSkipper> RowSkippers() {
    return {SkipRowsOfCommonShapes};
}

#endif

} // namespace qelvar
