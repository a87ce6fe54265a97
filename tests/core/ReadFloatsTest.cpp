// Reals read a run at a time must be what reading them one by one gives: the same values bit
// for bit, the same bytes consumed, the same status at the same place, and each run must end
// right after a value that a caller may report (a minus sign, not finite), so that the line the
// cursor gives is that value's line.

#include "core/wims/ScanCursor.h"
#include "support/NumberTesting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using qelvar::ScanCursor;
using qelvar::test::Random;
using qelvar::test::SameBits;
using qelvar::test::TempDir;

namespace {

bool EndsRun(float value) {
    return std::signbit(value) || !std::isfinite(value);
}

// Reads the file in runs of `batch` (with `ahead` more converted in the same pass) and one by
// one side by side; a token that is no number is skipped by both.
void ExpectRunsReadAsOneByOne(const std::string& path, size_t batch, size_t ahead) {
    SCOPED_TRACE("runs of " + std::to_string(batch) + ", " + std::to_string(ahead) + " ahead");
    ScanCursor runs, single;
    std::string error;
    ASSERT_TRUE(runs.Open(path, error) && single.Open(path, error));
    std::vector<float> values(batch);
    for (;;) {
        size_t read = 0;
        const ScanCursor::Status status = runs.ReadFloats(values.data(), batch, read, ahead);
        ASSERT_LE(read, batch);
        for (size_t i = 0; i < read; ++i) {
            float value = 0;
            ASSERT_EQ(single.ReadFloat(value), ScanCursor::kOk) << single.Where();
            ASSERT_TRUE(SameBits(values[i], value))
                << single.Where() << ": " << values[i] << " vs " << value;
            if (i + 1 < read) {
                ASSERT_FALSE(EndsRun(value)) << single.Where() << ": the run went on after it";
            }
        }
        if (status == ScanCursor::kOk && read < batch) {
            ASSERT_GT(read, 0u);
            ASSERT_TRUE(EndsRun(values[read - 1])) << single.Where() << ": a run ended early";
        }
        float value = 0;
        if (status != ScanCursor::kOk) {
            ASSERT_EQ(single.ReadFloat(value), status) << single.Where();
        }
        ASSERT_EQ(runs.BytesRead(), single.BytesRead()) << single.Where();
        ASSERT_EQ(runs.Line(), single.Line());
        if (status == ScanCursor::kOk)
            continue;
        ASSERT_EQ(runs.Describe("a real"), single.Describe("a real"));
        if (status == ScanCursor::kEof)
            break;
        ASSERT_EQ(runs.SkipToken(), single.SkipToken());
    }
}

// A run of the common shape long enough for the eight-at-a-time conversion on both sides.
std::string CommonRun(int tokens) {
    std::string text;
    for (int i = 0; i < tokens; ++i) {
        char token[32];
        std::snprintf(token, sizeof token, "  %.8E%s", 1.0 + i * 0.123, i % 5 == 4 ? "\n" : "");
        text += token;
    }
    return text;
}

const char* const kTexts[] = {
    "  1.00000000E+00  2.50000000E-01 -3.00000000E+02  4.00000000E+00 -0.00000000E+00\n",
    "  1.00000000E+00 inf  2.00000000E+00 nan -nan NaN -Infinity  3.00000000E+00\n",
    "1e39 -1e39 1.00000000E+39 -3.40282357E+38 1e-50",
    " 1.40129846E-45  7.00649232E-46  1.17549421E-38  1.0E-46 -1.40129846E-45",
    " 1.67772170E+07  1.67772190E+07 -1.67772170E+07  1.00000006E+00",
    "+1.23456789E+00 +4.5e-02  1.23456789e+01 -9.87654321e-11",
    "1.5-2.5  1.23456789E+01-2.00000000E+00  1.23456789E+012 1.5.3",
    "1.00000000-100 2.5+101 -3.00000000+002  1.00000000E+00",
    " 1.23457E+01 -4.56789E-02 0.1234567E+01 .5 5. 12.5e",
    "12 0 -7 +3 999999999 007",
    "  1.00000000E+00\r\n  2.00000000E+00\r\n -3.00000000E+00\r\n",
    "\t1.00000000E+00\t\t-2.00000000E+00\t\n\v\f 3.00000000E+00",
    "  1.00000000E+00 abc  2.00000000E+00 0x1.8p3 0x +  4.00000000E+00",
    "  1.00000000E+00  2.00000000E+00", // the file ends right after a number
    "  1.00000000E+00  2.00000000E+0",
    "",
    "   \n  ",
};

} // namespace

// Each text on its own (short: converted one token at a time at the end of the file) and inside
// long runs of the common shape.
TEST(ReadFloats, TrickyTextsReadAsOneByOne) {
    TempDir dir;
    for (const char* text : kTexts)
        for (const std::string& input :
             {std::string(text), CommonRun(23) + " " + text + "\n" + CommonRun(31)}) {
            SCOPED_TRACE(text);
            const std::string path = dir.Write("reals.txt", input);
            for (size_t batch : {1u, 2u, 3u, 7u, 8u, 9u, 64u, 65u, 4096u})
                for (size_t ahead : {0u, 64u})
                    ExpectRunsReadAsOneByOne(path, batch, ahead);
        }
}

// A file a little over two refills long: runs cross the 1 MiB chunks with negative and other
// values, words and numbers of other shapes scattered in them, and the file ends on a number.
TEST(ReadFloats, RunsAcrossRefillsReadAsOneByOne) {
    Random random{std::mt19937(42)};
    const char* const others[] = {"nan", "-inf",           "1.5-2.5",      "0.1234567E+01", "12",
                                  "abc", "1.00000000-100", " 1.23457E+01", "1.67772170E+07"};
    std::string text;
    while (text.size() < 2 * ScanCursor::kChunk + 4321) {
        char token[32];
        const unsigned kind = random() % 1000;
        if (kind < 5) {
            text += others[kind % std::size(others)];
        } else {
            std::snprintf(token, sizeof token, "%.8E",
                          (kind < 30 ? -1.0 : 1.0) *
                              std::ldexp(1.0 + static_cast<double>(random() % 1000) / 999.0,
                                         static_cast<int>(random() % 200) - 100));
            text += token;
        }
        text += random() % 5 == 0 ? (random() % 2 ? "\r\n" : "\n") : (random() % 7 ? "  " : " ");
    }
    text += "-2.50000000E+00";
    TempDir dir;
    const std::string path = dir.Write("reals.txt", text);
    for (size_t batch : {2u, 64u, 4096u})
        ExpectRunsReadAsOneByOne(path, batch, batch == 2 ? 12 : 0);
}

// Runs read between other reads of the same cursor: each read that moves the cursor leaves
// nothing converted ahead that a later run could take for the next token (an integer read from
// the start of a real leaves the rest of it for the next read).
TEST(ReadFloats, RunsBetweenOtherReads) {
    std::string text = CommonRun(400);
    text.replace(text.find("  1.24600000E+00"), 16, " -1.24600000E+00");
    TempDir dir;
    const std::string path = dir.Write("reals.txt", text);
    Random random{std::mt19937(7)};
    ScanCursor runs, single;
    std::string error;
    ASSERT_TRUE(runs.Open(path, error) && single.Open(path, error));
    for (int step = 0; step < 2000; ++step) {
        SCOPED_TRACE(single.Where());
        const unsigned kind = random() % 4;
        const size_t count = 1 + random() % 12;
        if (kind == 0) {
            std::vector<float> values(count);
            size_t read = 0;
            const ScanCursor::Status status =
                runs.ReadFloats(values.data(), count, read, random() % 70);
            ScanCursor::Status expected = ScanCursor::kOk;
            size_t n = 0;
            while (n < count) {
                float value = 0;
                expected = single.ReadFloat(value);
                if (expected != ScanCursor::kOk)
                    break;
                ASSERT_LT(n, read);
                ASSERT_TRUE(SameBits(values[n++], value));
                if (EndsRun(value))
                    break;
            }
            ASSERT_EQ(status, expected);
            ASSERT_EQ(read, n);
        } else if (kind == 1) {
            int a = 0, b = 0;
            ASSERT_EQ(runs.ReadInt(a), single.ReadInt(b));
            ASSERT_EQ(a, b);
        } else if (kind == 2) {
            ASSERT_EQ(runs.SkipFloats(static_cast<long long>(count)),
                      single.SkipFloats(static_cast<long long>(count)));
        } else {
            float a = 0, b = 0;
            ASSERT_EQ(runs.ReadFloat(a), single.ReadFloat(b));
            ASSERT_TRUE(SameBits(a, b));
        }
        ASSERT_EQ(runs.BytesRead(), single.BytesRead());
        ASSERT_EQ(runs.Line(), single.Line());
    }
}
