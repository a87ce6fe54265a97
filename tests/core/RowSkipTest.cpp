// Skipping scattering rows many at a time, with every row skipper this processor runs, must end
// each row where reading the rows one by one ends it (bytes and line), pass no row that reading
// would refuse, and leave to the general path exactly the rows it cannot vouch for.

#include "core/wims/RowSkip.h"
#include "core/wims/ScanCursor.h"
#include "support/RowReading.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace qelvar;
using qelvar::test::ReadRowInTurn;
using qelvar::test::TempDir;

namespace {

constexpr int kMax = 200;

struct Step {
    long long bytes;
    long line;
};

// Where the cursor stands after each row that reading one by one takes.
std::vector<Step> RowsInTurn(const std::string& path, int maxValues) {
    ScanCursor exact;
    std::string error;
    EXPECT_TRUE(exact.Open(path, error)) << error;
    std::vector<Step> steps;
    while (ReadRowInTurn(exact, maxValues))
        steps.push_back({exact.BytesRead(), exact.Line()});
    return steps;
}

// The reader's walk with each skipper: skip what the skipper vouches for, read the row it stops
// before the general way, and go on. Every row must end where reading one by one ends it, and a
// skip must never pass the row that reading refuses.
void ExpectRowSkipsMatchReads(const TempDir& dir, const std::string& text, int maxValues = kMax) {
    for (int shift : {0, 1, 7, 31, 50, 63}) {
        const std::string path =
            dir.Write("rows.txt", std::string(static_cast<size_t>(shift), ' ') + text);
        const std::vector<Step> steps = RowsInTurn(path, maxValues);
        const int rows = static_cast<int>(steps.size());
        const std::vector<RowSkipper> skippers = RowSkippers();
        for (size_t k = 0; k < skippers.size(); ++k) {
            SCOPED_TRACE("skipper " + std::to_string(k) + ", " + std::to_string(shift) + " blanks");
            ScanCursor fast;
            std::string error;
            ASSERT_TRUE(fast.Open(path, error));
            for (int done = 0;;) {
                const long long before = fast.BytesRead();
                const int skipped = fast.SkipScatterRows(rows + 1 - done, maxValues, skippers[k]);
                done += skipped;
                ASSERT_LE(done, rows) << "a row that reading refuses was skipped";
                if (skipped == 0) {
                    ASSERT_EQ(fast.BytesRead(), before);
                }
                if (done > 0) {
                    ASSERT_EQ(fast.BytesRead(), steps[static_cast<size_t>(done - 1)].bytes) << done;
                    ASSERT_EQ(fast.Line(), steps[static_cast<size_t>(done - 1)].line) << done;
                }
                if (done == rows)
                    break;
                ASSERT_TRUE(ReadRowInTurn(fast, maxValues)) << done;
                ++done;
                ASSERT_EQ(fast.BytesRead(), steps[static_cast<size_t>(done - 1)].bytes) << done;
            }
        }
    }
}

std::string Common(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%15.8E", value);
    return text;
}

// A row as the processing codes write it: five numbers of 15 characters to a line.
std::string Row(int position, int count, const std::string& eol = "\n") {
    std::string text = Common(position) + Common(count);
    for (int i = 0; i < count; ++i)
        text += Common(0.25 * (i + 1) * (i % 3 == 0 ? 1e-3 : 7.0)) +
                ((i + 3) % 5 == 4 && i + 1 < count ? eol : "");
    return text + eol;
}

// `rows` rows of `values` values, with the row `odd` in its place.
std::string Rows(int rows, int values, int at, const std::string& odd) {
    std::string text;
    for (int j = 0; j < rows; ++j)
        text += j == at ? odd : Row(1 + j % values, values);
    return text;
}

} // namespace

// One odd row among rows of the usual form, in every place the walk can meet it: its starting
// numbers written otherwise, values of other shapes, counts and positions the reader refuses,
// the end of the file.
TEST(RowSkip, SkippedRowsEndWhereReadRowsEnd) {
    const std::string twelve = Common(1) + Common(2) + Common(3) + Common(4) + Common(5) +
                               Common(6) + Common(7) + Common(8) + Common(9) + Common(10) +
                               Common(11) + Common(12) + "\n";
    const std::string odd[] = {
        Row(3, 12),
        Row(1, 0),                                     // an empty row
        Common(0) + Common(0) + "\n",                  // empty, no position
        Common(17) + Common(0) + "\n",                 // empty, a position beyond it
        Row(12, 12, "\r\n"),                           // CR LF
        Row(1, kMax),                                  // the longest row
        Row(kMax, kMax, "\t"),                         // and longer than a batch's guess
        " 0.30000000E+01 0.12000000E+02" + twelve,     // whole, another leading digit
        " 3.0 12.0" + twelve,                          // starting numbers of another shape
        " 3 12" + twelve,                              // integers
        " 3.00000000e+00 1.20000000e+01" + twelve,     // the small letter
        "+3.00000000E+00 1.20000000E+01" + twelve,     // a sign
        " 3.00000000E+00 1.25000000E+01" + twelve,     // not whole: rounds to 13
        " 3.00000000E+00 1.24999999E+01" + twelve,     // rounds to 12
        " 3.00000000E+00 1.20000000E+01-1.5" + twelve, // a value touching the count
        " 3.00000000E+00 1.20000000E+01e5" + twelve,   // no number touching it
        " 3.00000000E+00 1.20000000E+01.5" + twelve,
        " 3.00000000+0 1.20000000+1" + twelve,     // Fortran exponents
        " 3.00000000E+00-1.20000000E+01" + twelve, // touching starting numbers
        " 1.5-2.5 3" + twelve,
        " 2.0 -0.7 1.0\n", // counts that round to 0
        " 2.0 -0.4 1.0\n",
        " 1e10 0.0\n",          // a position out of range, no values
        " 1e10 1.2e1" + twelve, // with values
        " 3.0 1e10" + twelve,   // a count out of range
        " 3.0 nan" + twelve,
        " 3.00000000E+00 1.20000000E+01" + std::string(" 1.5-2.5") + twelve.substr(15),
        Common(2) + Common(3) + " 1.0-100 inf 5\n",  // a Fortran exponent, a word, an integer
        Common(2) + Common(3) + " 1.5E-05 -.5 7.\n", // short plain numbers
        Common(2) + Common(3) + " 1.5 2.5 x\n",      // no number
        Common(13) + Common(12) + twelve,            // the position past the values
        Common(0) + Common(12) + twelve,             // no position
        Common(1) + Common(kMax + 1) + twelve,       // too many values
        Common(1) + Common(12) + " 1.5 2.5",         // the file ends inside the row
    };
    TempDir dir;
    for (const std::string& row : odd) {
        SCOPED_TRACE(row.substr(0, 60));
        for (int at : {0, 1, 5, 23})
            ExpectRowSkipsMatchReads(dir, Rows(24, 12, at, row));
        ExpectRowSkipsMatchReads(dir, Rows(3, 12, 2, row) + "  ");
    }
    // The last row's last value touching the end of the file, and a low ceiling on the count.
    std::string last = Rows(4, 12, -1, "");
    last.pop_back();
    ExpectRowSkipsMatchReads(dir, last);
    ExpectRowSkipsMatchReads(dir, Rows(30, 12, -1, ""), 11);
    ExpectRowSkipsMatchReads(dir, "");
}

// Rows across the refills of the cursor's buffer, of every length up to the longest: the rows
// the walk stops before at the end of each window are read the general way, and each row still
// ends where reading ends it.
TEST(RowSkip, RowsAcrossRefillsEndWhereReadRowsEnd) {
    std::string text;
    for (int j = 0; text.size() < 3 * ScanCursor::kChunk; ++j) {
        const int count = (j * 37) % (kMax + 1);
        text += Row(count == 0 ? 0 : 1 + j % count, count, j % 3 ? "\n" : "\r\n");
    }
    TempDir dir;
    const std::string path = dir.Write("rows.txt", text);
    const std::vector<Step> steps = RowsInTurn(path, kMax);
    for (RowSkipper skipper : RowSkippers()) {
        ScanCursor fast;
        std::string error;
        ASSERT_TRUE(fast.Open(path, error));
        size_t done = 0;
        while (done < steps.size()) {
            done += static_cast<size_t>(
                fast.SkipScatterRows(static_cast<int>(steps.size() - done), kMax, skipper));
            ASSERT_GT(done, 0u);
            ASSERT_EQ(fast.BytesRead(), steps[done - 1].bytes);
            ASSERT_EQ(fast.Line(), steps[done - 1].line);
            if (done < steps.size()) {
                ASSERT_TRUE(ReadRowInTurn(fast, kMax));
                ++done;
            }
        }
    }
}

// The vector skipper passes rows of the usual form, rows of plain numbers of any shape (as other
// codes write them) in one call, and a request for fewer rows stops after them.
TEST(RowSkip, VectorSkipperPassesUsualRowsInOneCall) {
    if (RowSkippers().size() < 2)
        GTEST_SKIP() << "this processor runs the scalar row skipper only";
    const RowSkipper skipper = RowSkippers().back();
    std::string text = Rows(40, 12, 7, Row(1, kMax)) + Common(2) + Common(4) +
                       " 1.5 -2 +3.5e-3 7.\r\n" + Row(1, 0) + " 2.0 3 4 5 6\n" +
                       " 1.00000000+0 2.00000000+0 1.5 2.5\n";
    const std::string tail = Common(1) + Common(12) + " 1.5"; // the file may go on
    text += tail;
    // Right after the last value of the last whole row, before its line feed.
    const size_t stop = text.size() - tail.size() - 1;
    int rows = 1000;
    long feeds = 0;
    EXPECT_EQ(skipper(text, rows, kMax, feeds), stop);
    EXPECT_EQ(rows, 1000 - 44);
    EXPECT_EQ(feeds, std::count(text.begin(), text.begin() + static_cast<long>(stop), '\n'));
    rows = 3;
    feeds = 0;
    const std::string three = Rows(3, 12, -1, "");
    EXPECT_EQ(skipper(text, rows, kMax, feeds), three.size() - 1);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(feeds, std::count(three.begin(), three.end() - 1, '\n'));
}
