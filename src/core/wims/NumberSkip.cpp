#include "core/wims/NumberSkip.h"

#include "core/wims/ByteScan.h"
#include "core/wims/FloatText.h"
#include "core/wims/NumberBlocks.h"

#include <cstdint>

namespace qelvar {

namespace {

size_t SkipCommonShapesCounting(std::string_view text, long long& count, long& feeds) {
    const size_t passed = SkipCommonShapes(text, count);
    feeds += CountLineFeeds(text.data(), passed);
    return passed;
}

} // namespace

#if defined(__x86_64__)

using namespace number_blocks;

QELVAR_AVX512_SKIP size_t SkipPlainNumbersAvx512(std::string_view text, long long& count,
                                                 long& feeds) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (count <= 0)
        return 0;
    Scan scan = StartScan();
    long long left = count;
    long seen = 0; // the line feeds of the blocks passed whole
    const char* p = begin;
    Block block{};
    for (; end - p >= 64; p += 64) {
        block = Classify(scan, _mm512_loadu_si512(p));
        const long long ends = _mm_popcnt_u64(block.ends);
        if (block.bad || ends >= left)
            break;
        left -= ends;
        seen += static_cast<long>(_mm_popcnt_u64(block.feeds));
    }
    if (end - p < 64)
        block = ClassifyAt(scan, p, end);
    // The tokens that end below the first bad byte are plain numbers.
    const std::uint64_t good = block.ends & (_blsi_u64(block.bad) - 1);
    const long long passed = _mm_popcnt_u64(good);
    const char* at = nullptr;
    if (passed >= left) {
        count = 0;
        at = p + _tzcnt_u64(_pdep_u64(1ull << (left - 1), good));
    } else {
        count = left - passed;
        // Back to the start of the bad token (or to the white space where the text ends); a
        // token that began in a block before holds no line feed.
        at = p + _tzcnt_u64(block.bad);
        while (at > begin && !IsSpace(at[-1]))
            --at;
    }
    feeds += seen;
    if (at > p)
        feeds += static_cast<long>(
            _mm_popcnt_u64(_bzhi_u64(block.feeds, static_cast<unsigned>(at - p))));
    return static_cast<size_t>(at - begin);
}

NumberSkipper FastestNumberSkipper() {
    static const NumberSkipper fastest = NumberSkippers().back();
    return fastest;
}

std::vector<NumberSkipper> NumberSkippers() {
    std::vector<NumberSkipper> skippers{SkipCommonShapesCounting};
    if (RunsAvx512Blocks())
        skippers.push_back(SkipPlainNumbersAvx512);
    return skippers;
}

#else

NumberSkipper FastestNumberSkipper() {
    return SkipCommonShapesCounting;
}

std::vector<NumberSkipper> NumberSkippers() {
    return {SkipCommonShapesCounting};
}

#endif

} // namespace qelvar
