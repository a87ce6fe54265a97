/*
 * Reads the resonance section of a library as a stream: a header, its body, the next header, until
 * a separator value ends the block. The cursor is the shared state, so each header must be
 * followed by a read or skip of its whole body before the next header is asked for. Functions that
 * search for a table stop right after its header and leave the body to the caller. A clean end of
 * file is returned as kEof without a message, while kError comes with one that names the place.
 */
#include "core/wims/RitScan.h"

#include "core/model/GraphRecord.h"
#include "core/util/CFormat.h"
#include "core/wims/ScanCursor.h"

#include <algorithm>
#include <cmath>

namespace qelvar {

namespace {

constexpr int kSeparatorValue = 999999999;

std::string Num(long long value) {
    return std::to_string(value);
}

std::string TableName(int nin, int block) {
    return "the resonance table of nuclide " + Num(nin) + " in resonance block " + Num(block + 1);
}

// At the end of the file `error` stays untouched, so the caller chooses the wording or treats the
// end as normal.
ScanResult Failed(const ScanCursor& cursor, int status, const std::string& expected,
                  std::string& error) {
    if (status == ScanCursor::kEof)
        return ScanResult::kEof;
    error = cursor.Describe(expected);
    return ScanResult::kError;
}

// Grown while read, a part at a time: a count of a damaged header allocates nothing the file
// does not hold.
ScanResult ReadList(ScanCursor& cursor, int count, std::vector<float>* into, const char* expected,
                    std::string& error) {
    // Without a target the numbers are still passed, which keeps the cursor in step with the file.
    if (!into) {
        const int status = cursor.SkipFloats(count);
        return status == ScanCursor::kOk ? ScanResult::kOk
                                         : Failed(cursor, status, expected, error);
    }
    constexpr size_t kPart = 1024;
    const size_t total = count > 0 ? static_cast<size_t>(count) : 0;
    into->clear();
    for (size_t done = 0; done < total;) {
        // Grows only once the part so far is full: a count of 2500 gives sizes 1024, 2048 and
        // 2500.
        if (into->size() == done)
            into->resize(std::min(total, done + kPart));
        size_t read = 0;
        const int status = cursor.ReadFloats(into->data() + done, into->size() - done, read);
        done += read;
        if (status != ScanCursor::kOk) {
            // Cuts off the entries that were allocated but not filled.
            into->resize(done);
            return Failed(cursor, status, expected, error);
        }
    }
    return ScanResult::kOk;
}

} // namespace

bool RitTableHeader::Matches(int nin) const {
    // -1 is what Id gives for an identifier that fits no integer, so it must not match a nuclide.
    return Id() == nin && nin != -1;
}

int RitTableHeader::Id() const {
    // Written as a negated range test so that a NaN, which fails both comparisons, also gives -1.
    // The conversion to int is undefined for values out of range. An identifier of 2235.4 gives
    // 2235.
    if (!(id > -2147483648.0f && id < 2147483647.0f))
        return -1;
    return static_cast<int>(id);
}

ScanResult ReadRitHeader(ScanCursor& cursor, RitTableHeader& header, bool& blockEnd,
                         std::string& error) {
    blockEnd = false;
    int status = cursor.ReadInt(header.unused);
    if (status != ScanCursor::kOk)
        return Failed(cursor, status, "a resonance table header (\"%d %f %d %d\")", error);
    // The separator stands where a header's first integer would, so it has to be tested before the
    // other three fields are read.
    if (header.unused == kSeparatorValue) {
        blockEnd = true;
        return ScanResult::kOk;
    }
    status = cursor.ReadFloat(header.id);
    if (status == ScanCursor::kOk)
        status = cursor.ReadInt(header.nTemps);
    if (status == ScanCursor::kOk)
        status = cursor.ReadInt(header.nSigmas);
    // Only where a header would start is the end of the file clean.
    if (status == ScanCursor::kEof && cursor.ReadError().empty()) {
        error = cursor.Where() + ": the file ends inside a resonance table header";
        return ScanResult::kError;
    }
    if (status != ScanCursor::kOk)
        return Failed(cursor, status, "a resonance table header (\"%d %f %d %d\")", error);
    // The identifier is compared truncated: a value without a whole part that fits an integer
    // would match no nuclide and pair the tables that follow wrongly.
    if (!(header.id > -2147483648.0f && header.id < 2147483647.0f)) {
        error = cursor.Where() + ": the resonance table identifier " +
                CFormat("%g", static_cast<double>(header.id)) +
                " is not a whole number in the integer range";
        return ScanResult::kError;
    }
    // At least one count is above the limit here, so the larger of the two is always an offending
    // one. When both are, the message names the temperatures.
    if (header.nTemps > kMaxTableListLength || header.nSigmas > kMaxTableListLength) {
        error = CountTooLarge(cursor.Where(),
                              "the resonance table " + Num(header.Id()) +
                                  (header.nTemps > kMaxTableListLength
                                       ? "'s temperatures"
                                       : "'s background cross sections"),
                              std::max(header.nTemps, header.nSigmas), kMaxTableListLength);
        return ScanResult::kError;
    }
    if (header.nTemps < 0 || header.nSigmas < 0) {
        error = cursor.Where() + ": the resonance table " + Num(header.Id()) + " gives " +
                Num(header.nTemps) + " temperatures and " + Num(header.nSigmas) +
                " background cross sections";
        return ScanResult::kError;
    }
    return ScanResult::kOk;
}

ScanResult ReadRitBody(ScanCursor& cursor, const RitTableHeader& header, bool keepLists,
                       bool keepValues, RitTableBody& body, std::string& error) {
    // The sum is formed in long long so that large counts cannot overflow an int.
    const long long numbers =
        header.nTemps + static_cast<long long>(header.nSigmas) + header.Values();
    // Tested before any list is read, so a count that the file cannot satisfy is reported at the
    // table's start and not after running through the rest of the file.
    if (numbers > cursor.TokensLeftAtMost()) {
        error = cursor.Where() + ": the resonance table " + Num(header.Id()) + " needs " +
                Num(numbers) + " numbers, more than the rest of the file holds";
        return ScanResult::kError;
    }
    // Temperatures, background cross sections and values follow each other in the file in this
    // order. A failure in one list skips the later ones.
    ScanResult result = ReadList(cursor, header.nTemps, keepLists ? &body.temps : nullptr,
                                 "a temperature of a resonance table", error);
    if (result == ScanResult::kOk)
        result = ReadList(cursor, header.nSigmas, keepLists ? &body.sigmas : nullptr,
                          "a background cross section of a resonance table", error);
    if (result == ScanResult::kOk)
        result = ReadList(cursor, static_cast<int>(header.Values()),
                          keepValues ? &body.values : nullptr, "a resonance table value", error);
    return result;
}

// On kOk the cursor stands before the body of the table found, and `header` holds the counts
// needed to read it. Tables of other nuclides are passed over, but the search does not cross the
// end of the block.
ScanResult FindRitTable(ScanCursor& cursor, int nin, int block, RitTableHeader& header,
                        std::string& error) {
    RitTableBody none;
    for (;;) {
        bool blockEnd = false;
        ScanResult result = ReadRitHeader(cursor, header, blockEnd, error);
        if (result != ScanResult::kOk)
            return result;
        if (blockEnd) {
            error = cursor.Where() + ": resonance block " + Num(block + 1) +
                    " ends without a table of nuclide " + Num(nin);
            return ScanResult::kError;
        }
        if (header.Matches(nin))
            return ScanResult::kOk;
        result = ReadRitBody(cursor, header, false, false, none, error);
        if (result != ScanResult::kOk)
            return result;
    }
}

// Must be called right after the body of the nuclide's absorption table, since position alone
// identifies the nu-fission table: the identifier in its header is not compared with `nin`.
ScanResult ReadFissionRitHeader(ScanCursor& cursor, int nin, int block, RitTableHeader& header,
                                std::string& error) {
    bool blockEnd = false;
    ScanResult result = ReadRitHeader(cursor, header, blockEnd, error);
    if (result == ScanResult::kOk && blockEnd) {
        error = cursor.Where() + ": resonance block " + Num(block + 1) +
                " ends before the nu-fission table of nuclide " + Num(nin);
        return ScanResult::kError;
    }
    return result;
}

// Narrower than the limits in ReadRitHeader, which lets a table with zero or many entries pass so
// that it can be skipped. A table that is to be used must fit the fixed lists of a RitRecord.
ScanResult CheckRitCounts(const ScanCursor& cursor, const RitTableHeader& header, int nin,
                          int block, std::string& error) {
    if (header.nTemps >= 1 && header.nTemps <= kMaxRitTemps && header.nSigmas >= 1 &&
        header.nSigmas <= kMaxRitSigmas)
        return ScanResult::kOk;
    error = cursor.Where() + ": " + TableName(nin, block) + " has " + Num(header.nTemps) +
            " temperatures and " + Num(header.nSigmas) + " background cross sections; 1 to " +
            Num(kMaxRitTemps) + " and 1 to " + Num(kMaxRitSigmas) + " can be used";
    return ScanResult::kError;
}

bool IsAscendingRitList(const std::vector<float>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!std::isfinite(list[i]) || list[i] < 0)
            return false;
        // Equal neighbours fail too: 300, 600, 600 is rejected, which leaves no interval of zero
        // width. An empty list passes, so the counts need their own check.
        if (i > 0 && !(list[i - 1] < list[i]))
            return false;
    }
    return true;
}

ScanResult CheckRitLists(const ScanCursor& cursor, const RitTableBody& body, int nin, int block,
                         std::string& error) {
    const bool temps = IsAscendingRitList(body.temps);
    if (temps && IsAscendingRitList(body.sigmas))
        return ScanResult::kOk;
    // When both lists are wrong the message names the temperatures.
    error = cursor.Where() + ": the " + (temps ? "background cross sections" : "temperatures") +
            " of " + TableName(nin, block) + " are not numbers of 0 or more in increasing order";
    return ScanResult::kError;
}

ScanResult SkipToRitSection(ScanCursor& cursor, const LibraryHeader& header) {
    // The nuclide count sets how many separators are passed, so `header` must belong to the
    // library under the cursor.
    return SkipSeparators(cursor, header.Nuclides());
}

} // namespace qelvar
