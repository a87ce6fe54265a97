// Every form of the separator search and of the line-feed count this processor runs must give
// what memmem and a byte-by-byte count give, wherever the text starts and ends against the 16,
// 32 or 64 bytes they look at at once.

#include "core/wims/ByteScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

using namespace qelvar;

namespace {

// `size` bytes drawn from `alphabet` by a seeded linear congruential sequence.
std::string SeededText(std::string_view alphabet, size_t size, unsigned seed) {
    std::string text;
    while (text.size() < size) {
        seed = seed * 1103515245u + 12345u;
        text += alphabet[(seed >> 16) % alphabet.size()];
    }
    return text;
}

} // namespace

// The separator after near misses of nines, at every offset from the start and the end of the
// text, and tokens of other lengths; the line feeds before the place found counted on.
TEST(ByteScan, FindBytesFindsWhatMemmemFinds) {
    const std::string text = SeededText("9 99999999 9.99999999E+99 99999999\n999999998 x", 400, 99);
    const std::string tokens[] = {"999999999", "99", "9", "E+99 ", "x9", "999999999999999999"};
    for (const ByteScanner& scanner : ByteScanners())
        for (const std::string& token : tokens)
            for (size_t from = 0; from < 70; ++from)
                for (size_t size = from; size <= text.size(); size += size < from + 140 ? 1 : 37) {
                    std::string copy = text.substr(0, size);
                    if (size >= from + token.size() + 5 &&
                        (size + from) % 3 == 0) // one near the end
                        copy.replace(size - token.size() - (size % 5), token.size(), token);
                    const char* begin = copy.data() + from;
                    const char* end = copy.data() + size;
                    const char* want = static_cast<const char*>(
                        memmem(begin, size - from, token.data(), token.size()));
                    long feeds = 3;
                    ASSERT_EQ(scanner.findBytes(begin, end, token, feeds), want)
                        << token << " in [" << from << ", " << size << ")";
                    ASSERT_EQ(feeds, 3 + std::count(begin, want ? want : end, '\n'))
                        << token << " in [" << from << ", " << size << ")";
                }
}

// Feeds among bytes that differ from a feed only in one bit, at every start and length.
TEST(ByteScan, CountLineFeedsCountsEveryFeed) {
    const std::string text = SeededText("\n\x8a\x0b\x0e\x2a 7\n\n", 2000, 5);
    for (const ByteScanner& scanner : ByteScanners())
        for (size_t from = 0; from < 64; ++from)
            for (size_t size = from; size <= text.size(); size += size < from + 300 ? 1 : 61) {
                const long want =
                    static_cast<long>(std::count(text.begin() + static_cast<long>(from),
                                                 text.begin() + static_cast<long>(size), '\n'));
                ASSERT_EQ(scanner.countLineFeeds(text.data() + from, size - from), want)
                    << "[" << from << ", " << size << ")";
            }
}
