#pragma once
// Runs of reals of the common shape converted many at a time: the scan cursor converts the
// tokens ahead of it in one go and hands them out as its reads ask for them. A token is taken
// when it is the common shape ([+-]?d.dddddddd[eE][+-]dd) followed by white space and
// ConvertCommonShape gives its value; the run ends at the first other token, which the general
// conversion reads. Both kernels give the same run on any text: the vectorised one (AVX-512,
// eight tokens at a time) where the processor has it, the scalar one elsewhere.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qelvar {

struct FloatRun {
    static constexpr size_t kMaxTokens = 64;
    size_t count = 0;
    std::uint64_t minus = 0; // bit i: values[i] has a minus sign (-0 too)
    // Room past the last token for a kernel's whole stores (the reads that follow them at once
    // get them forwarded, which masked stores do not).
    static constexpr size_t kRoom = kMaxTokens + 8;
    float values[kRoom];
    std::uint32_t ends[kRoom]; // the offset in the text just past token i
};

enum class RunKernel { kScalar, kAvx512 };

// The kernel this processor runs.
RunKernel BestRunKernel();

// Converts the run at the start of `text` (white space before each token passed over), at most
// `limit` tokens (up to FloatRun::kMaxTokens), into `run`. With the kernel given (for tests),
// when this processor can run it, else with the scalar one.
void ConvertCommonRun(std::string_view text, FloatRun& run, size_t limit = FloatRun::kMaxTokens);
void ConvertCommonRun(std::string_view text, FloatRun& run, size_t limit, RunKernel kernel);

} // namespace qelvar
