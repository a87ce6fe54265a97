#pragma once
// Formatted input over a text file, read in chunks of about 1 MiB so that memory stays bounded
// on any library size. The conversions reproduce those of the C library's formatted input in
// the "C" locale, whatever the process locale is:
//   ReadInt   ("%d")  skips white space, takes the longest prefix [+-]?[0-9]+ and stores
//                     it; a number outside the int range is kNoMatch (where the C library
//                     would wrap it), and Describe() then says so.
//   ReadFloat ("%f")  skips white space, takes the longest prefix that is a float:
//                     [+-]? then "inf", "infinity", "nan", "nan(...)" in any case, a hex
//                     float 0x..., or digits with an optional '.' and at least one digit,
//                     then an optional exponent [eE][+-]?[0-9]*; a dangling "e" or "e+" is
//                     swallowed and ignored, as the C library does. Values round to single
//                     precision exactly once; overflow gives infinity, underflow zero.
//                     One extension: after digits with a '.', a sign and a run of digits
//                     that ends the field (white space, the end, or the sign of a touching
//                     field) is an exponent: Fortran drops the letter of three-digit
//                     exponents ("1.00000000-100", "2.5+101"), so such a token reads as one
//                     number, while "1.5-2.5" stays 1.5 and -2.5.
//   ReadFloats        what `count` ReadFloat calls store, consuming what they consume, with
//                     the same status at the same place when one fails; it also stops right
//                     after a value with a minus sign (-0 too) or that is not finite, so that
//                     Line() is the line of the only value of the run that a caller may report.
//                     Runs of the common shape are converted many at a time (FloatRun.h).
//   ReadWord  ("%s")  the next run of non-white characters; one longer than
//                     kMaxWordLength is kNoMatch.
// White space is what isspace() takes in the "C" locale (blank, tab, CR, LF, VT, FF). A
// conversion never loops and never leaves a garbage value: it returns kEof at the end of the
// file, kNoMatch when the text there is not what it needs (the cursor then stays at the start
// of that token so that Describe() can quote it).
// A file that is not a regular one (a FIFO, a device) is read at most once per process:
// every read of a library starts at its beginning, which a stream cannot give again, so a
// second Open of it is refused with the reason instead of blocking or reading its middle.

#include "core/wims/FloatRun.h"
#include "core/wims/NumberSkip.h"
#include "core/wims/RowSkip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qelvar {

class ScanCursor {
public:
    enum Status { kOk = 0, kEof, kNoMatch };

    ScanCursor() = default;
    ~ScanCursor();
    ScanCursor(const ScanCursor&) = delete;
    ScanCursor& operator=(const ScanCursor&) = delete;

    // Opens the file; on failure returns false and sets `error` to the system's reason.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    Status ReadInt(int& value);
    Status ReadFloat(float& value);
    // Reads up to `count` reals into `out` (see above); `read` says how many were stored: all
    // of them, fewer after a value that ends the run, or those before the one that failed.
    // `ahead`: how many reals the caller means to read next, converted in the same pass.
    Status ReadFloats(float* out, size_t count, size_t& read, size_t ahead = 0);
    Status ReadWord(std::string& word);
    // Consumes what ReadFloat would, without converting.
    Status SkipFloat();
    // SkipFloat `count` times (stopping at the first that fails, where it failed), comparing
    // bytes: only a token that may hold more than one number is looked at as ReadFloat would.
    Status SkipFloats(long long count);
    // The same with a given skipper (NumberSkip.h): the tests run each one.
    Status SkipFloats(long long count, NumberSkipper skipper);
    // Skips up to `rows` scattering rows of the form a row skipper passes (RowSkip.h), as many
    // at a time as it vouches for, and returns how many it skipped: it stops before the first row
    // of another form, which the caller reads (and reports) the general way.
    int SkipScatterRows(int rows, int maxValues);
    int SkipScatterRows(int rows, int maxValues, RowSkipper skipper);
    // Skips one token ("%s" without storing it).
    Status SkipToken();
    // Skips tokens up to and including the next one that equals `token` (a token: no white
    // space) exactly; false when the file ends first. Compares bytes, never converts.
    bool SkipPast(std::string_view token);

    // Bytes of the file not yet consumed; a count read from the file that needs more tokens
    // than (BytesLeft() + 1) / 2 cannot be right. Only a regular file has a size: for a FIFO or
    // a device both are unknown and taken as unbounded, so whatever a count announces is
    // allocated only as it is read.
    long long BytesLeft() const;
    long long TokensLeftAtMost() const { return (BytesLeft() + 1) / 2; }
    // Bytes consumed so far.
    long long BytesRead() const { return m_nBytesBefore + static_cast<long long>(m_pos); }

    // A read() that failed (a directory, an I/O error) ends the input like the end of the file;
    // ReadError() then holds the system's reason, empty otherwise.
    const std::string& ReadError() const { return m_strReadError; }

    // 1-based line of the next unread character: a running count of the feeds dropped with
    // each refill, and those of the buffer counted on from the last call (O(1) amortised).
    long Line() const;
    // 1-based line where the next token starts (as far as the buffer shows it).
    long NextTokenLine() const;
    const std::string& Path() const { return m_strPath; }
    // "<path>, line <n>" and, when there is one, the token found there: for error messages.
    std::string Where() const;
    std::string Describe(std::string_view expected) const;

    static constexpr size_t kChunk = 1u << 20;
    // A number longer than this is refused rather than split.
    static constexpr size_t kMaxNumberLength = 4096;
    // A word longer than this (a name, a symbol) is refused: far above any real one, low enough
    // that a list streamed without end cannot fill the memory.
    static constexpr size_t kMaxWordLength = 4096;

private:
    // Makes at least `want` bytes available after m_pos unless the file ends first; returns the
    // bytes available.
    size_t Fill(size_t want);
    // Skips white space; false at the end of the file.
    bool SkipSpace();
    // SkipSpace, then makes kMaxNumberLength bytes available unless the file ends first: where
    // every number is read from.
    bool SkipToNumber();
    // Brings the count of the buffer's line feeds up to `pos`; the skips count those they pass
    // on from there themselves.
    void CountFeedsTo(size_t pos) const;
    // Moves the cursor to `pos`, a skip that counted the `feeds` it passed from where the count
    // stood.
    void PassCounted(size_t pos, long feeds);
    Status ScanFloat(float* out);
    std::string_view Window() const { return {m_buf.get() + m_pos, m_end - m_pos}; }

    int m_fd = -1;
    std::string m_strPath;
    std::unique_ptr<char[]> m_buf;
    size_t m_nBufSize = 0;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_bFileEnd = false;
    long long m_nBytesBefore = 0;     // bytes dropped from the buffer so far
    long m_nFeedsBefore = 0;          // line feeds in them
    mutable size_t m_nCountedTo = 0;  // the buffer's feeds before here are counted ...
    mutable long m_nFeedsCounted = 0; // ... and are this many
    long long m_nFileSize = 0;
    std::string m_strReadError;
    bool m_bOutOfRange = false; // the last ReadInt met a number outside the int range
    // Tokens converted ahead by ReadFloats: run token i ends at byte m_nRunBase + ends[i] of the
    // file; they are handed out while the cursor stands where the last one handed out ended.
    FloatRun m_run;
    size_t m_nRunNext = 0;
    long long m_nRunBase = 0;
    // The byte of the file where the run's last token handed out ends (its start before any).
    long long RunHandedTo() const {
        return m_nRunBase + (m_nRunNext > 0 ? m_run.ends[m_nRunNext - 1] : 0);
    }
};

} // namespace qelvar
