// The scan cursor must give what the C library's formatted input gives, bit for bit, and say
// where it stopped.

#include "core/wims/ScanCursor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using qelvar::ScanCursor;
using qelvar::test::TempDir;

namespace {

struct FloatCase {
    const char* text;
    const char* rest; // what the next %s sees afterwards ("" = end)
};

// Cases where the C library and a naive reader differ; glibc's sscanf is the reference.
const FloatCase kFloatCases[] = {
    {"1.5", ""},
    {"-2.25E+01", ""},
    {"+3.0e-2", ""},
    {"1.23456E+01", ""},
    {".5", ""},
    {"5.", ""},
    {"7e", ""},
    {"7E+", ""},
    {"1.5.3", ".3"},
    {"0x1.8p3", ""},
    {"inf", ""},
    {"-Infinity", ""},
    {"nan", ""},
    {"1e39", ""},
    {"1e-50", ""},
    {"1.4e-45", ""},
    {"3.4028235e38", ""},
    {"12abc", "abc"},
    {"0.1000000000000000055511151231257827", ""},
    {"9.99999999999999999999e-1", ""},
    {"2.6", ""},
};

} // namespace

TEST(ScanCursor, FloatsMatchTheCLibrary) {
    std::setlocale(LC_ALL, "C");
    TempDir dir;
    for (const FloatCase& c : kFloatCases) {
        SCOPED_TRACE(c.text);
        float expected = 0;
        int used = 0;
        ASSERT_EQ(std::sscanf(c.text, "%f%n", &expected, &used), 1);
        ScanCursor cursor;
        std::string error;
        ASSERT_TRUE(cursor.Open(dir.Write("input.txt", std::string(c.text) + " next"), error));
        float value = 0;
        ASSERT_EQ(cursor.ReadFloat(value), ScanCursor::kOk);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(value));
        else
            EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
                << value << " vs " << expected;
        std::string word;
        ASSERT_EQ(cursor.ReadWord(word), ScanCursor::kOk);
        EXPECT_EQ(word, std::string(c.rest).empty() ? "next" : c.rest);
    }
}

TEST(ScanCursor, TextWithoutAFloatFailsAsInTheCLibrary) {
    std::setlocale(LC_ALL, "C");
    TempDir dir;
    for (const char* text : {"0x", "+", "-", ".", "e5", "abc", "+.e1"}) {
        SCOPED_TRACE(text);
        float expected = 0;
        EXPECT_EQ(std::sscanf(text, "%f", &expected), 0);
        ScanCursor cursor;
        std::string error;
        ASSERT_TRUE(cursor.Open(dir.Write("input.txt", text), error));
        float value = 0;
        EXPECT_EQ(cursor.ReadFloat(value), ScanCursor::kNoMatch);
    }
}

TEST(ScanCursor, FortranExponentWithoutLetterIsOneNumber) {
    TempDir dir;
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(
        dir.Write("input.txt",
                  "1.00000000-100 2.5+101 3.5-1 4.0 1.0000000-100-2.5000000+101 1.5-2.5 "
                  "123.45678-123.45678 5-3\n"),
        error));
    const float expected[] = {0.0f, INFINITY, 0.35f,      4.0f,        0.0f, -INFINITY,
                              1.5f, -2.5f,    123.45678f, -123.45678f, 5.0f, -3.0f};
    for (float want : expected) {
        float value = 1;
        ASSERT_EQ(cursor.ReadFloat(value), ScanCursor::kOk);
        EXPECT_FLOAT_EQ(value, want);
    }
    float rest = 0;
    EXPECT_EQ(cursor.ReadFloat(rest), ScanCursor::kEof);
}

TEST(ScanCursor, IntegersMatchTheCLibraryWithinTheIntRange) {
    std::setlocale(LC_ALL, "C");
    TempDir dir;
    const char* cases[] = {"42", "-7", "+13", "3.0", "007", "2147483647", "-2147483648"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        int expected = 0;
        ASSERT_EQ(std::sscanf(text, "%d", &expected), 1);
        ScanCursor cursor;
        std::string error;
        ASSERT_TRUE(cursor.Open(dir.Write("input.txt", text), error));
        int value = 0;
        ASSERT_EQ(cursor.ReadInt(value), ScanCursor::kOk);
        EXPECT_EQ(value, expected);
    }
    // Where the C library wraps (2^32 + 2 would read as 2), the cursor refuses and says why.
    for (const char* text : {"2147483648", "4294967298", "-2147483649", "-99999999999999999999"}) {
        SCOPED_TRACE(text);
        ScanCursor cursor;
        std::string error;
        const std::string path = dir.Write("input.txt", std::string("\n ") + text);
        ASSERT_TRUE(cursor.Open(path, error));
        int value = 7;
        EXPECT_EQ(cursor.ReadInt(value), ScanCursor::kNoMatch);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(cursor.Describe("a count"),
                  path +
                      ", line 2: a count is outside the integer range (-2147483648 to "
                      "2147483647), found \"" +
                      text + "\"");
    }
}

TEST(ScanCursor, NoNumberIsReportedWithFileAndLine) {
    TempDir dir;
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(dir.Write("input.txt", "1\r\n\t2\r\n  abc 4\n"), error));
    int a = 0, b = 0, c = 0;
    float f = 0;
    EXPECT_EQ(cursor.ReadInt(a), ScanCursor::kOk);
    EXPECT_EQ(cursor.ReadInt(b), ScanCursor::kOk);
    EXPECT_EQ(cursor.ReadInt(c), ScanCursor::kNoMatch);
    EXPECT_EQ(cursor.ReadFloat(f), ScanCursor::kNoMatch);
    EXPECT_EQ(cursor.Describe("a number"),
              dir.File("input.txt") + ", line 3: expected a number, found \"abc\"");
    std::string word;
    EXPECT_EQ(cursor.ReadWord(word), ScanCursor::kOk);
    EXPECT_EQ(cursor.ReadInt(c), ScanCursor::kOk);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(cursor.ReadInt(c), ScanCursor::kEof);
    EXPECT_EQ(cursor.ReadFloat(f), ScanCursor::kEof);
    EXPECT_EQ(cursor.ReadWord(word), ScanCursor::kEof);
}

TEST(ScanCursor, SkipPastMatchesWholeTokensOnly) {
    TempDir dir;
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(
        dir.Write("input.txt",
                  "1999999999 9999999990 x999999999 999999999x\n999999999\t7 999999999"),
        error));
    ASSERT_TRUE(cursor.SkipPast("999999999"));
    int value = 0;
    ASSERT_EQ(cursor.ReadInt(value), ScanCursor::kOk);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(cursor.Line(), 2);
    EXPECT_TRUE(cursor.SkipPast("999999999")); // the last token of the file, no line end
    EXPECT_FALSE(cursor.SkipPast("999999999"));
}

// The separator found at every offset from the start and from the end of the text, after
// near misses of nines (the search looks at 16 or 32 places at a time).
TEST(ScanCursor, SkipPastFindsTheSeparatorAtEveryOffset) {
    TempDir dir;
    for (size_t before = 0; before < 70; ++before)
        for (size_t after : {0u, 1u, 5u, 40u}) {
            SCOPED_TRACE(std::to_string(before) + " " + std::to_string(after));
            std::string text;
            while (text.size() < before)
                text += text.size() % 11 == 0 ? "99999999 " : "9.9999999 ";
            text.resize(before);
            text += " 999999999 7" + std::string(after, ' ');
            ScanCursor cursor;
            std::string error;
            ASSERT_TRUE(cursor.Open(dir.Write("input.txt", text), error));
            ASSERT_TRUE(cursor.SkipPast("999999999"));
            EXPECT_EQ(cursor.BytesRead(), static_cast<long long>(before + 10));
            int value = 0;
            EXPECT_EQ(cursor.ReadInt(value), ScanCursor::kOk);
            EXPECT_EQ(value, 7);
        }
}

// Tokens and separators that straddle the edges of the 1 MiB chunks, on lines counted across
// refills; memory stays at one chunk whatever the file size.
TEST(ScanCursor, ChunkEdgesAreInvisible) {
    TempDir dir;
    std::string text;
    std::vector<float> expected;
    for (int i = 0; text.size() < 3 * ScanCursor::kChunk + 12345; ++i) {
        char token[32];
        std::snprintf(token, sizeof token, "%.6E", 1.0 + i * 0.37);
        text += token;
        expected.push_back(std::strtof(token, nullptr));
        text += (i % 5 == 4) ? "\r\n" : " ";
        if (i % 997 == 0)
            text += "999999999 ";
    }
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    const std::string path = dir.Write("input.txt", text);
    for (size_t shift = 0; shift < 9; shift += 4) { // move every edge by a few bytes
        std::string shifted = std::string(shift, ' ') + text;
        qelvar::test::WriteFileText(path, shifted);
        ScanCursor cursor;
        std::string error;
        ASSERT_TRUE(cursor.Open(path, error));
        size_t n = 0;
        for (;;) {
            float value = 0;
            int status = cursor.ReadFloat(value);
            if (status == ScanCursor::kEof)
                break;
            if (status == ScanCursor::kNoMatch) { // a separator is read as 999999999.0
                FAIL() << "no number at " << cursor.Where();
            }
            if (value == 999999999.0f)
                continue;
            ASSERT_LT(n, expected.size());
            ASSERT_EQ(value, expected[n]) << "at " << n;
            ++n;
        }
        EXPECT_EQ(n, expected.size());
        EXPECT_EQ(cursor.Line(), lines + 1);

        ASSERT_TRUE(cursor.Open(path, error));
        int separators = 0;
        while (cursor.SkipPast("999999999"))
            ++separators;
        EXPECT_EQ(separators, static_cast<int>((expected.size() + 996) / 997));
    }
}

// Line feeds counted across refills in any company: runs of feeds, empty lines, and bytes that
// differ from a feed only in the high bit or the low one.
TEST(ScanCursor, LinesCountedWhateverTheBytesAround) {
    TempDir dir;
    std::string text;
    unsigned seed = 12345;
    while (text.size() < 2 * ScanCursor::kChunk + 777) {
        seed = seed * 1103515245u + 12345u;
        const unsigned length = (seed >> 16) % 300;
        for (unsigned k = 0; k < length; ++k)
            text += "x\x8a\x0b 7\x09"[(seed >> (k % 16)) % 6];
        text += (seed >> 8) % 7 == 0 ? "\n\n\n" : "\n";
    }
    text += "abc";
    const long feeds = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    const std::string path = dir.Write("input.txt", text);
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(path, error));
    ASSERT_TRUE(cursor.SkipPast("abc"));
    EXPECT_EQ(cursor.Line(), feeds + 1);
}

// The line asked after each token, across refills, whether asked at every token, at some or
// after a long skip: the running count and the count within the buffer must agree.
TEST(ScanCursor, LineOfEveryTokenAcrossRefills) {
    TempDir dir;
    std::string text;
    std::vector<long> lineOf; // the line each token ends on
    long line = 1;
    for (int i = 0; text.size() < 3 * ScanCursor::kChunk; ++i) {
        text += "1.5E+00";
        lineOf.push_back(line);
        const int feeds = i % 7 == 0 ? 2 : (i % 3 == 0 ? 1 : 0);
        text += feeds ? std::string(static_cast<size_t>(feeds), '\n') : " ";
        line += feeds;
    }
    const std::string path = dir.Write("input.txt", text);
    for (size_t every : {1u, 5u, 100003u}) {
        SCOPED_TRACE(every);
        ScanCursor cursor;
        std::string error;
        ASSERT_TRUE(cursor.Open(path, error));
        for (size_t n = 0; n < lineOf.size(); ++n) {
            float value = 0;
            ASSERT_EQ(cursor.ReadFloat(value), ScanCursor::kOk);
            if (n % every == 0) {
                ASSERT_EQ(cursor.Line(), lineOf[n]) << "token " << n;
            }
        }
        EXPECT_EQ(cursor.Line(), lineOf.back());
    }
}

// The separator search and the skips count the line feeds they pass themselves: the line after
// each of them, across refills and mixed with conversions, is the count of feeds before the
// cursor.
TEST(ScanCursor, LineAfterEverySkipIsTheFeedsBeforeTheCursor) {
    TempDir dir;
    std::string text;
    unsigned seed = 77;
    while (text.size() < 3 * ScanCursor::kChunk) {
        seed = seed * 1103515245u + 12345u;
        char token[32];
        std::snprintf(token, sizeof token, "%.8E", (seed >> 8) * 1e-4);
        text += token;
        text += seed % 3 == 0 ? "\r\n" : (seed % 3 == 1 ? "\n\n\t" : " ");
        if (seed % 41 == 0 && text.size() / ScanCursor::kChunk != 1) // none in a whole chunk
            text += "999999999\n";
        if (seed % 997 == 0)
            text += std::string(5000 + seed % 3000, '7') + " "; // a token longer than a skip sees
    }
    const std::string path = dir.Write("input.txt", text);
    ScanCursor cursor;
    std::string error;
    ASSERT_TRUE(cursor.Open(path, error));
    long long countedTo = 0;
    long feeds = 0;
    for (unsigned step = 0;; ++step) {
        bool more = true;
        switch (step % 4) {
        case 0:
            more = cursor.SkipPast("999999999");
            break;
        case 1:
            more = cursor.SkipFloats(1 + step % 300) == ScanCursor::kOk;
            break;
        case 2:
            more = cursor.SkipFloats(3) == ScanCursor::kOk;
            break;
        default: {
            float value = 0;
            more = cursor.ReadFloat(value) == ScanCursor::kOk;
            break;
        }
        }
        // Asked now and then, so that the skips between find bytes before them uncounted.
        const long long at = cursor.BytesRead();
        feeds += std::count(text.begin() + countedTo, text.begin() + at, '\n');
        countedTo = at;
        if (step % 7 == 0 || !more) {
            ASSERT_EQ(cursor.Line(), 1 + feeds) << "step " << step << " at byte " << at;
        }
        if (!more && at == static_cast<long long>(text.size()))
            break;
        if (!more)
            cursor.SkipToken();
    }
}

TEST(ScanCursor, MissingFileGivesTheSystemReason) {
    ScanCursor cursor;
    std::string error;
    EXPECT_FALSE(cursor.Open("/nonexistent/qelvar/file.lib", error));
    EXPECT_EQ(error, "No such file or directory");
}
