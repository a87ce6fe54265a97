#pragma once
// The scan cursor's two passes over raw bytes: the search for a separator token and the count of
// line feeds. Each comes in the widest vector form the processor runs, picked once; the narrower
// forms stay for other processors, and the tests compare them all.

#include <cstddef>
#include <string_view>
#include <vector>

namespace qelvar {

struct ByteScanner {
    // The first place where `token` (not empty) occurs in [from, end), as memmem finds it;
    // null when there is none. Adds to `feeds` the line feeds of the bytes before that place
    // (of all of them when there is none).
    const char* (*findBytes)(const char* from, const char* end, std::string_view token,
                             long& feeds);
    // The line feeds in `size` bytes.
    long (*countLineFeeds)(const char* bytes, size_t size);
};

// The fastest forms this processor runs.
const ByteScanner& FastestByteScanner();
// Every form this processor runs, the narrowest (SSE2) first.
std::vector<ByteScanner> ByteScanners();

inline const char* FindBytes(const char* from, const char* end, std::string_view token,
                             long& feeds) {
    return token.empty() ? from : FastestByteScanner().findBytes(from, end, token, feeds);
}
inline long CountLineFeeds(const char* bytes, size_t size) {
    return FastestByteScanner().countLineFeeds(bytes, size);
}

} // namespace qelvar
