// Skipping n reals, with every skipper this processor runs, must consume what n conversions
// consume and stop where they stop, on any text and wherever the text lies against the 64-byte
// blocks of the vector skipper.

#include "core/wims/NumberSkip.h"
#include "core/wims/ScanCursor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace qelvar;
using qelvar::test::TempDir;

namespace {

// Where the cursor stands after each conversion in turn, until one fails.
struct Step {
    int status;
    long long bytes;
    long line;
};

std::vector<Step> ConvertInTurn(const std::string& path, size_t most) {
    ScanCursor exact;
    std::string error;
    EXPECT_TRUE(exact.Open(path, error)) << error;
    std::vector<Step> steps;
    for (int status = ScanCursor::kOk; status == ScanCursor::kOk && steps.size() < most;) {
        float value = 0;
        status = exact.ReadFloat(value);
        steps.push_back({status, exact.BytesRead(), exact.Line()});
    }
    return steps;
}

// SkipFloats(n) with each skipper against n conversions, for every n until a conversion fails
// (and one more), after each of 0..63 blanks put in front of the text.
void ExpectSkipsMatchConversions(const TempDir& dir, const std::string& text) {
    for (size_t shift = 0; shift < 64; ++shift) {
        const std::string path = dir.Write("reals.txt", std::string(shift, ' ') + text);
        const std::vector<Step> steps = ConvertInTurn(path, 64);
        const std::vector<NumberSkipper> skippers = NumberSkippers();
        for (size_t k = 0; k < skippers.size(); ++k)
            for (size_t n = 1; n <= steps.size(); ++n) {
                SCOPED_TRACE("skipper " + std::to_string(k) + ", " + std::to_string(shift) +
                             " blanks, count " + std::to_string(n));
                ScanCursor fast;
                std::string error;
                ASSERT_TRUE(fast.Open(path, error));
                const Step& want = steps[n - 1];
                ASSERT_EQ(fast.SkipFloats(static_cast<long long>(n), skippers[k]), want.status);
                ASSERT_EQ(fast.BytesRead(), want.bytes);
                ASSERT_EQ(fast.Line(), want.line);
            }
    }
}

// Plain numbers around each case, so that a skipper meets it in the middle of a run.
std::string InRun(const std::string& token) {
    return "1.25E+00 -3 " + token + " 4.5\r\n\t-6.0e-3 7";
}

} // namespace

// Tokens that are one plain number, two touching ones, another form or no number at all.
TEST(NumberSkip, SkipsConsumeWhatConversionsConsume) {
    const std::string longDigits(200, '7');
    const char* const cases[] = {
        "1.5-2.5",
        "1.0-100",
        "1.00000000+101",
        "1.5.5",
        "1..5",
        "1e5e5",
        "1e5.5",
        "1.5e5.5",
        "1.5e5e5",
        "1e+.5",
        "1e-5+3",
        ".5",
        "5.",
        "-.5E1",
        ".e5",
        "+.5",
        "+.",
        ".",
        "-",
        "+",
        "+-5",
        "e5",
        "1e",
        "1E+",
        "5e-",
        "inf",
        "-Infinity",
        "nan",
        "NaN(1)",
        "0x1p3",
        "0x",
        "1,5",
        "12abc",
        "42",
        "-7",
        "+007",
        "999999999",
        " 1.23457E+04",
        "0.1234567E+01",
        "1.23456789E+012",
        "00000.00000E-00000",
        "1.23456789e-01\r\n",
        "\t\v\f 1\r\n2\n\n3",
    };
    TempDir dir;
    for (const char* token : cases) {
        SCOPED_TRACE(token);
        ExpectSkipsMatchConversions(dir, InRun(token));
    }
    const std::string others[] = {longDigits,
                                  "1." + longDigits + "E-05",
                                  "-" + longDigits + ".5" + longDigits,
                                  longDigits + "." + longDigits + "." + longDigits,
                                  std::string("1\0 2", 4),
                                  std::string("1.5\0", 4),
                                  "1\x80 2",
                                  "\xff",
                                  "1.5\xc3\xa9"};
    for (const std::string& token : others) {
        SCOPED_TRACE(token.substr(0, 20));
        ExpectSkipsMatchConversions(dir, InRun(token));
    }
    // The end of the file right after a token, and after white space.
    ExpectSkipsMatchConversions(dir, "1.5E+00 2.5E+00");
    ExpectSkipsMatchConversions(dir, "1.5E+00 2.5E+00 \n");
    ExpectSkipsMatchConversions(dir, "");
}

// Every byte value in the places where a plain number can go wrong: the classes of the vector
// skipper against those of the conversion.
TEST(NumberSkip, EveryByteIsClassedAsTheConversionClassesIt) {
    TempDir dir;
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        for (const std::string& text :
             {"1" + c + "5 2", "1.5" + c + "2 3", c + "1 2", "1e" + c + "5 2", "+" + c + "1 2",
              "1." + c + " 2", c + c + " 2"}) {
            const std::string path = dir.Write("reals.txt", text);
            const std::vector<Step> steps = ConvertInTurn(path, 4);
            for (NumberSkipper skipper : NumberSkippers())
                for (size_t n = 1; n <= steps.size(); ++n) {
                    ScanCursor fast;
                    std::string error;
                    ASSERT_TRUE(fast.Open(path, error));
                    ASSERT_EQ(fast.SkipFloats(static_cast<long long>(n), skipper),
                              steps[n - 1].status)
                        << n;
                    ASSERT_EQ(fast.BytesRead(), steps[n - 1].bytes) << n;
                }
        }
    }
}

// The vector skipper itself passes every plain shape in one run (the general path is only for
// the others) and stops at the start of the first token it cannot vouch for.
TEST(NumberSkip, VectorSkipperPassesPlainNumbersAndStopsBeforeOthers) {
    if (NumberSkippers().size() < 2)
        GTEST_SKIP() << "this processor runs the scalar skipper only";
    const NumberSkipper skipper = NumberSkippers().back();
    struct Case {
        std::string text;
        long long passed; // tokens passed with an ample count
        size_t stop;      // where it stops
    };
    const std::string plain = "1 -2 +3.5 .5 5. 1e5 1.E5 -.5e+1 1.5E-05 0.1234567E+01 "
                              "1.23457E+04\t1.23456789E+012\r\n00012 ";
    const Case cases[] = {
        {plain, 13, plain.size()},
        {plain + "1.5-2.5 7 ", 13, plain.size()},
        {plain + "   inf 7 ", 13, plain.size() + 3},
        {"  1.5 2.5", 1, 6}, // the last token may go on: the cursor sees to it
        {std::string(70, ' ') + "1.5 " + std::string(100, '9') + " x", 2, 175},
        {"1.5 2.5e 3", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        long long count = 1000;
        long feeds = 0;
        EXPECT_EQ(skipper(c.text, count, feeds), c.stop);
        EXPECT_EQ(count, 1000 - c.passed);
        EXPECT_EQ(feeds, std::count(c.text.begin(), c.text.begin() + c.stop, '\n'));
        // With a count that runs out first it stops right after the last token it passed.
        long long two = 2;
        const size_t after = skipper(c.text, two, feeds);
        if (c.passed >= 2) {
            EXPECT_EQ(two, 0);
            EXPECT_NE(c.text[after - 1], ' ');
            EXPECT_TRUE(after == c.text.size() || c.text[after] == ' ' || c.text[after] == '\t');
        }
    }
}

// Long runs of skips across the refills of the 1 MiB buffer, in counts small and large, on the
// shapes other processing codes write: every stop and its line as the conversions give them.
TEST(NumberSkip, SkipsAcrossRefillsStopWhereConversionsStop) {
    std::string text;
    unsigned seed = 7;
    for (int i = 0; text.size() < 3 * ScanCursor::kChunk; ++i) {
        seed = seed * 1103515245u + 12345u;
        char token[40];
        const double value = (seed >> 8) % 100000 * 1.37e-3 - 40;
        switch ((seed >> 4) % 8) {
        case 0:
            std::snprintf(token, sizeof token, "%12.5E", value);
            break;
        case 1:
            std::snprintf(token, sizeof token, "%d", static_cast<int>(seed % 2000) - 1000);
            break;
        case 2:
            std::snprintf(token, sizeof token, "%.7f", value);
            break;
        case 3: // a Fortran exponent without its letter
            std::snprintf(token, sizeof token, "%.8f-1%02u", value / 100, seed % 40);
            break;
        case 4: // touching fields
            std::snprintf(token, sizeof token, "%.7E%.7E", value, -std::fabs(value) - 1);
            break;
        default:
            std::snprintf(token, sizeof token, "%15.8E", value);
            break;
        }
        text += token;
        text += (i % 5 == 4) ? "\r\n" : (i % 7 == 0 ? "\t" : " ");
    }
    TempDir dir;
    const std::string path = dir.Write("reals.txt", text);
    for (NumberSkipper skipper : NumberSkippers())
        for (long long every : {1LL, 12LL, 1000LL, 100003LL}) {
            SCOPED_TRACE(every);
            ScanCursor exact, fast;
            std::string error;
            ASSERT_TRUE(exact.Open(path, error) && fast.Open(path, error));
            for (int status = ScanCursor::kOk; status == ScanCursor::kOk;) {
                for (long long i = 0; i < every && status == ScanCursor::kOk; ++i) {
                    float value = 0;
                    status = exact.ReadFloat(value);
                }
                ASSERT_EQ(fast.SkipFloats(every, skipper), status);
                ASSERT_EQ(fast.BytesRead(), exact.BytesRead());
                ASSERT_EQ(fast.Line(), exact.Line());
            }
        }
}
