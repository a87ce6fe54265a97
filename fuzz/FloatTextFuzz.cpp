// Fuzz target for the fast paths of the "%f" conversion: on any text, fast_float's value must
// be the C library's strtof value bit for bit, FindFloat must end the number where strtof ends
// it, a whole number of the common shape read without floating point must be that value,
// skipping n reals must consume what n conversions consume with every skipper, every form
// of the separator search and the line-feed count must agree with the plain one, skipping
// scattering rows many at a time must end each row where reading them one by one ends it, reading
// reals in runs must give what reading them one by one gives (values, bytes, status, line), and the
// vectorised run kernel must give the scalar kernel's run from every place.
//
// With clang and -DQELVAR_FUZZ=ON this is a libFuzzer target:
//   build-fuzz/fuzz/float_text_fuzz fuzz/corpus/float_text -max_total_time=900
// Otherwise it builds as a replay program that runs every file of the committed corpus (CTest).

#include "core/wims/ByteScan.h"
#include "core/wims/FloatRun.h"
#include "core/wims/FloatText.h"
#include "core/wims/NumberSkip.h"
#include "core/wims/RowSkip.h"
#include "core/wims/ScanCursor.h"

#include "FuzzSupport.h"
#include "support/RowReading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace {

using namespace qelvar;

bool SameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The first byte picks how the rest is read: below 8, mapped onto the characters of numbers,
// so that most tokens are number-like; 8 to 15, four bytes at a time made into tokens of the
// common shape "d.ddddddddE+dd" (any digits, any exponent a float can have, touching or not);
// 16 to 23, scattering rows (Rows); otherwise the bytes (text, in the seeds) as they are.
// Rows of which a byte gives the within-group position and the count (0 to 15 each, so that
// most rows are whole and some refused), and each value one of a set of tokens, plain or not.
std::string Rows(const std::uint8_t* data, size_t size) {
    static const char* const kValues[] = {"1.25000000E-01",
                                          "-3.50000000E+00",
                                          "1.5",
                                          "7",
                                          "-.5e-3",
                                          "1.0-100",
                                          "1.5-2.5",
                                          "inf",
                                          "1.00000000E+01",
                                          "x",
                                          "1e",
                                          "0.12000000E+02",
                                          "+5.",
                                          "1.5.5"};
    static const char* const kBlanks[] = {" ", "  ", "\n ", "\r\n", "\t"};
    std::string text;
    for (size_t i = 1; i < size;) {
        const unsigned position = data[i] & 15, count = data[i] >> 4;
        char start[40];
        std::snprintf(start, sizeof start, i % 7 ? " %u.00000000E+00 %u.00000000E+00" : " %u %u.0",
                      position, count);
        text += start;
        ++i;
        for (unsigned k = 0; k < count && i < size; ++k, ++i) {
            text += kBlanks[data[i] % 5];
            text += data[i] < 200 ? kValues[0] : kValues[data[i] % 14];
        }
        text += "\n";
    }
    return text;
}

std::string Text(const std::uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size == 0 || data[0] >= 24)
        return text;
    if (data[0] >= 16)
        return Rows(data, size);
    if (data[0] < 8) {
        static const char kAlphabet[] = "0123456789012345678901234567890123456789..eE+-+- \n\t";
        for (char& c : text)
            c = kAlphabet[static_cast<unsigned char>(c) % (sizeof kAlphabet - 1)];
        return text.substr(1);
    }
    std::string tokens;
    for (size_t i = 1; i + 4 <= size; i += 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data + i, sizeof bits);
        const unsigned digits = bits % 1000000000u;
        const int exponent = static_cast<int>((bits >> 24) % 90) - 47;
        char token[40];
        std::snprintf(token, sizeof token, "%s%u.%08u%c%c%02d%s", bits & 1 ? "-" : " ",
                      digits / 100000000u, digits % 100000000u, bits & 2 ? 'E' : 'e',
                      exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent,
                      bits & 4 ? "" : "\n");
        tokens += token;
    }
    return tokens;
}

// Every float of the text in turn, as the cursor finds them.
void CompareConversions(const std::string& text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        const FloatSpan span = FindFloat(rest);
        if (span.kind == FloatSpan::kNone) {
            ++at;
            continue;
        }
        const std::string number = NumberText(rest, span);
        char* end = nullptr;
        const float exact = strtof_l(number.c_str(), &end, cLocale);
        fuzz::Check(static_cast<size_t>(end - number.c_str()) == number.size(),
                    "strtof ends the number elsewhere");
        fuzz::Check(SameBits(ConvertFloat(rest, span), exact), "fast and exact values differ");
        fuzz::Check(SameBits(ConvertFloatExact(rest, span), exact), "exact path differs");
        const size_t shape = CommonShapeLength(rest);
        fuzz::Check(shape == 0 || shape == span.consumed, "the common shape ends elsewhere");
        size_t common = 0;
        float value = 0;
        if (ConvertCommonShape(rest, common, value))
            fuzz::Check(common == span.consumed && SameBits(value, exact),
                        "the common shape's conversion differs");
        int whole = -1;
        if (WholeCommonShape(rest, common, whole))
            fuzz::Check(common == span.consumed && SameBits(static_cast<float>(whole), exact),
                        "the whole number of the common shape differs");
        at += span.consumed;
    }
}

// Skipping n reals with each skipper against n conversions: the same status, the same bytes
// consumed and the same line, for counts that stop inside the text, at its last real and past it.
void CompareSkips(const std::string& path) {
    ScanCursor exact;
    std::string error;
    fuzz::Check(exact.Open(path, error), "cannot open the scratch file");
    long long count = 0;
    int status = ScanCursor::kOk;
    float value = 0;
    while ((status = exact.ReadFloat(value)) == ScanCursor::kOk)
        ++count;
    for (NumberSkipper skipper : NumberSkippers())
        for (long long n : {1LL, 3LL, count / 2, count, count + 1}) {
            ScanCursor fast, again;
            fuzz::Check(fast.Open(path, error) && again.Open(path, error), "cannot open it again");
            int expected = ScanCursor::kOk;
            for (long long i = 0; i < n && expected == ScanCursor::kOk; ++i)
                expected = again.ReadFloat(value);
            fuzz::Check(fast.SkipFloats(n, skipper) == expected,
                        "skip and conversion stop differently");
            fuzz::Check(fast.BytesRead() == again.BytesRead(),
                        "skip and conversion consume differently");
            fuzz::Check(fast.Line() == again.Line(), "skip and conversion end on other lines");
        }
}

// Scattering rows with each row skipper against reading them one by one: skip what the skipper
// vouches for, read the row it stops before, go on; each row must end where reading ends it, and
// no skip may pass the row that reading refuses.
void CompareRowSkips(const std::string& path) {
    constexpr int kMaxValues = 12;
    ScanCursor exact;
    std::string error;
    fuzz::Check(exact.Open(path, error), "cannot open it for rows");
    std::vector<long long> ends;
    std::vector<long> lines;
    while (test::ReadRowInTurn(exact, kMaxValues)) {
        ends.push_back(exact.BytesRead());
        lines.push_back(exact.Line());
    }
    const int rows = static_cast<int>(ends.size());
    for (RowSkipper skipper : RowSkippers()) {
        ScanCursor fast;
        fuzz::Check(fast.Open(path, error), "cannot open it again for rows");
        for (int done = 0;;) {
            done += fast.SkipScatterRows(rows + 1 - done, kMaxValues, skipper);
            fuzz::Check(done <= rows, "a row that reading refuses was skipped");
            if (done > 0)
                fuzz::Check(fast.BytesRead() == ends[static_cast<size_t>(done - 1)] &&
                                fast.Line() == lines[static_cast<size_t>(done - 1)],
                            "a skipped row ends elsewhere than the read one");
            if (done == rows)
                break;
            fuzz::Check(test::ReadRowInTurn(fast, kMaxValues), "a row reads differently");
            ++done;
        }
    }
}

// The separator search and the line-feed count in each form against memmem and a plain count,
// from every start in the first bytes (the forms look at 16 to 64 bytes at once).
void CompareByteScans(const std::string& text) {
    const std::string separator = "999999999";
    const std::string_view head = std::string_view(text).substr(0, 3);
    for (const ByteScanner& scanner : ByteScanners())
        for (size_t from = 0; from < 64 && from <= text.size(); ++from) {
            const char* begin = text.data() + from;
            const char* end = text.data() + text.size();
            for (std::string_view token : {std::string_view(separator), head}) {
                if (token.empty())
                    continue;
                const char* want = static_cast<const char*>(
                    memmem(begin, text.size() - from, token.data(), token.size()));
                long feeds = 0;
                fuzz::Check(scanner.findBytes(begin, end, token, feeds) == want,
                            "the search finds another place than memmem");
                fuzz::Check(feeds == std::count(begin, want ? want : end, '\n'),
                            "the search counts the line feeds before the place wrong");
            }
            fuzz::Check(scanner.countLineFeeds(begin, text.size() - from) ==
                            std::count(begin, end, '\n'),
                        "the line feeds are counted wrong");
        }
}

bool EndsRun(float value) {
    return std::signbit(value) || !std::isfinite(value);
}

// Runs of `batch` reals (`ahead` more converted in the same pass) against one by one, a word
// that is no number skipped by both.
void CompareRuns(const std::string& path, size_t batch, size_t ahead) {
    ScanCursor runs, single;
    std::string error;
    fuzz::Check(runs.Open(path, error) && single.Open(path, error), "cannot open it for runs");
    std::vector<float> values(batch);
    for (;;) {
        size_t read = 0;
        const int status = runs.ReadFloats(values.data(), batch, read, ahead);
        fuzz::Check(read <= batch, "a run stores more than asked");
        for (size_t i = 0; i < read; ++i) {
            float value = 0;
            fuzz::Check(single.ReadFloat(value) == ScanCursor::kOk, "a run reads a real too many");
            fuzz::Check(SameBits(values[i], value), "a run's value differs");
            fuzz::Check(i + 1 == read || !EndsRun(value), "a run goes on after a value to report");
        }
        fuzz::Check(status != ScanCursor::kOk || read == batch || EndsRun(values[read - 1]),
                    "a run ends early");
        float value = 0;
        fuzz::Check(status == ScanCursor::kOk || single.ReadFloat(value) == status,
                    "a run fails differently");
        fuzz::Check(runs.BytesRead() == single.BytesRead(), "a run consumes differently");
        fuzz::Check(runs.Line() == single.Line(), "a run ends on another line");
        if (status == ScanCursor::kOk)
            continue;
        if (status == ScanCursor::kEof)
            return;
        runs.SkipToken();
        single.SkipToken();
    }
}

void CompareKernels(const std::string& text) {
    if (BestRunKernel() != RunKernel::kAvx512)
        return;
    for (size_t at = 0; at < text.size(); ++at) {
        const std::string_view rest = std::string_view(text).substr(at);
        FloatRun scalar, vector;
        const size_t limit = 1 + at % FloatRun::kMaxTokens;
        ConvertCommonRun(rest, scalar, limit, RunKernel::kScalar);
        ConvertCommonRun(rest, vector, limit, RunKernel::kAvx512);
        fuzz::Check(vector.count == scalar.count && vector.minus == scalar.minus,
                    "the kernels take different runs");
        for (size_t i = 0; i < scalar.count; ++i)
            fuzz::Check(vector.ends[i] == scalar.ends[i] &&
                            std::memcmp(&vector.values[i], &scalar.values[i], sizeof(float)) == 0,
                        "the kernels convert a token differently");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;
    const std::string text = Text(data, size);
    CompareConversions(text);
    const std::string path = fuzz::ScratchFolder() + "/tokens.txt";
    fuzz::WriteBytes(path, text);
    CompareSkips(path);
    CompareRowSkips(path);
    CompareByteScans(text);
    // The run size from the last byte (single values, a few, about a kernel's run, all at
    // once), and how many more are converted in the same pass from the one before it.
    const size_t batches[] = {1, 2, 3, 8, 13, 64, 65, 4096};
    CompareRuns(path, batches[size > 0 ? data[size - 1] % 8 : 0],
                size > 1 ? data[size - 2] % 70 : 0);
    CompareKernels(text);
    return 0;
}
