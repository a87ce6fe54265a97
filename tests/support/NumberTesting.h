#pragma once
// What the tests of the number paths share: floats compared bit for bit (a NaN equals only the
// same NaN, -0 is not +0) and a seeded source of random texts, so that every run sees the same.

#include <cstring>
#include <random>
#include <vector>

namespace qelvar::test {

inline bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

struct Random {
    std::mt19937 engine;
    unsigned operator()() { return static_cast<unsigned>(engine()); }
};

} // namespace qelvar::test
