#include "core/wims/ScanCursor.h"

#include "core/util/CFormat.h"
#include "core/wims/ByteScan.h"
#include "core/wims/FloatText.h"
#include "core/wims/StreamClaims.h"
#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qelvar {

namespace {

// A skip of this many numbers or more counts its line feeds itself, even when it must count
// those before it first.
constexpr long long kCountingSkip = 128;

} // namespace

ScanCursor::~ScanCursor() {
    Close();
}

bool ScanCursor::Open(const std::string& path, std::string& error) {
    Close();
    // Asked before the open, which on a FIFO without a writer would wait for one.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode) && !S_ISDIR(named.st_mode) &&
        StreamWasRead(named))
        return ClaimStream(named, error);
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Only a regular file has a size that bounds what it can hold.
    const bool regular = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular && !S_ISDIR(info.st_mode) && !ClaimStream(info, error)) {
        Close();
        return false;
    }
    m_nFileSize = regular ? static_cast<long long>(info.st_size) : (1LL << 60);
    m_strReadError.clear();
    m_strPath = path;
    // A small file (a material list) gets a buffer of its own size, not a whole chunk; the
    // buffer is not cleared, read() fills it.
    const long long want = std::min<long long>(static_cast<long long>(kChunk), m_nFileSize);
    m_nBufSize = static_cast<size_t>(want) + kMaxNumberLength;
    m_buf.reset(new char[m_nBufSize]);
    m_pos = m_end = 0;
    m_bFileEnd = false;
    m_nBytesBefore = 0;
    m_nFeedsBefore = 0;
    m_nCountedTo = 0;
    m_nFeedsCounted = 0;
    // A run converted ahead belongs to the file read before.
    m_run.count = 0;
    m_nRunNext = 0;
    return true;
}

void ScanCursor::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buf.reset();
    m_nBufSize = 0;
    m_pos = m_end = 0;
    m_nCountedTo = 0;
    m_nFeedsCounted = 0;
}

size_t ScanCursor::Fill(size_t want) {
    if (m_end - m_pos >= want || m_bFileEnd || m_fd < 0)
        return m_end - m_pos;
    // The feeds of the bytes dropped are counted once, here: a running total for Line().
    m_nFeedsBefore +=
        m_nFeedsCounted + CountLineFeeds(m_buf.get() + m_nCountedTo, m_pos - m_nCountedTo);
    m_nCountedTo = 0;
    m_nFeedsCounted = 0;
    m_nBytesBefore += static_cast<long long>(m_pos);
    std::memmove(m_buf.get(), m_buf.get() + m_pos, m_end - m_pos);
    m_end -= m_pos;
    m_pos = 0;
    while (m_end < m_nBufSize && m_end < want + kChunk / 2) {
        ssize_t got = ::read(m_fd, m_buf.get() + m_end, m_nBufSize - m_end);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_strReadError = std::strerror(errno);
        if (got <= 0) {
            m_bFileEnd = true;
            break;
        }
        m_end += static_cast<size_t>(got);
    }
    return m_end - m_pos;
}

bool ScanCursor::SkipSpace() {
    for (;;) {
        while (m_pos < m_end && IsSpace(m_buf[m_pos]))
            ++m_pos;
        if (m_pos < m_end)
            return true;
        if (Fill(1) == 0)
            return false;
    }
}

bool ScanCursor::SkipToNumber() {
    if (!SkipSpace())
        return false;
    if (m_end - m_pos < kMaxNumberLength)
        Fill(kMaxNumberLength);
    return true;
}

ScanCursor::Status ScanCursor::ReadInt(int& value) {
    if (!SkipToNumber())
        return kEof;
    std::string_view text = Window();
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    long magnitude = 0;
    bool saturated = false;
    while (i < text.size() && IsDigit(text[i])) {
        const int digit = text[i] - '0';
        if (!saturated) {
            if (magnitude > (LONG_MAX - digit) / 10)
                saturated = true;
            else
                magnitude = magnitude * 10 + digit;
        }
        ++i;
    }
    m_bOutOfRange = false;
    if (i == digitsStart)
        return kNoMatch;
    const long result = negative ? -magnitude : magnitude;
    // The C library would wrap such a number into the int range; a count or identifier that
    // wrapped would read as another, valid-looking one.
    if (saturated || result < INT_MIN || result > INT_MAX) {
        m_bOutOfRange = true;
        return kNoMatch;
    }
    value = static_cast<int>(result);
    m_pos += i;
    return kOk;
}

ScanCursor::Status ScanCursor::ReadFloat(float& value) {
    return ScanFloat(&value);
}

ScanCursor::Status ScanCursor::ReadFloats(float* out, size_t count, size_t& read, size_t ahead) {
    read = 0;
    while (read < count) {
        if (m_nRunNext == m_run.count || RunHandedTo() != BytesRead()) {
            if (m_end - m_pos < kMaxNumberLength)
                Fill(kMaxNumberLength);
            ConvertCommonRun(Window(), m_run, count - read + ahead);
            m_nRunNext = 0;
            m_nRunBase = BytesRead();
            if (m_run.count == 0) { // a token of another shape: the general conversion
                const Status status = ScanFloat(out + read);
                if (status != kOk)
                    return status;
                const float value = out[read++];
                if (std::signbit(value) || !std::isfinite(value))
                    return kOk;
                continue;
            }
        }
        size_t take = std::min(count - read, m_run.count - m_nRunNext);
        const std::uint64_t minus = m_run.minus >> m_nRunNext;
        const bool stop = minus != 0 && static_cast<size_t>(std::countr_zero(minus)) < take;
        if (stop)
            take = static_cast<size_t>(std::countr_zero(minus)) + 1;
        for (size_t i = 0; i < take; ++i) // a few values: no call to the C library's copy
            out[read + i] = m_run.values[m_nRunNext + i];
        read += take;
        m_nRunNext += take;
        m_pos = static_cast<size_t>(RunHandedTo() - m_nBytesBefore);
        if (stop)
            return kOk;
    }
    return kOk;
}

ScanCursor::Status ScanCursor::SkipFloat() {
    return SkipFloats(1);
}

ScanCursor::Status ScanCursor::ScanFloat(float* out) {
    if (!SkipToNumber())
        return kEof;
    const std::string_view text = Window();
    size_t consumed = 0;
    if (out && ConvertCommonShape(text, consumed, *out)) {
        m_pos += consumed;
        return kOk;
    }
    const FloatSpan span = FindFloat(text);
    if (span.kind == FloatSpan::kNone)
        return kNoMatch;
    if (out)
        *out = ConvertFloat(text, span);
    m_pos += span.consumed;
    return kOk;
}

ScanCursor::Status ScanCursor::SkipFloats(long long count) {
    return SkipFloats(count, FastestNumberSkipper());
}

ScanCursor::Status ScanCursor::SkipFloats(long long count, NumberSkipper skipper) {
    while (count > 0) {
        if (m_end - m_pos < kMaxNumberLength)
            Fill(kMaxNumberLength);
        // Runs of plain numbers at the skipper's speed, then one token the general way: the
        // plain shape is one number; anything else is left to the conversion's own rules (a
        // token may hold two numbers: "1.5-2.5", "1.5.3"). A long skip counts the line feeds it
        // passes, while it reads them, after those before it; a short one between conversions
        // leaves them to the next count.
        const bool counting = m_nCountedTo == m_pos || count >= kCountingSkip;
        if (counting)
            CountFeedsTo(m_pos);
        long feeds = 0;
        const size_t passed = m_pos + skipper(Window(), count, feeds);
        if (counting)
            PassCounted(passed, feeds);
        else
            m_pos = passed;
        if (count == 0)
            break;
        if (!SkipToNumber())
            return kEof;
        const size_t plain = PlainNumberLength(Window(), m_bFileEnd);
        const Status status = plain > 0 ? kOk : ScanFloat(nullptr);
        if (status != kOk)
            return status;
        m_pos += plain;
        --count;
    }
    return kOk;
}

int ScanCursor::SkipScatterRows(int rows, int maxValues) {
    return SkipScatterRows(rows, maxValues, FastestRowSkipper());
}

int ScanCursor::SkipScatterRows(int rows, int maxValues, RowSkipper skipper) {
    int left = rows;
    while (left > 0) {
        // A row longer than the window's rest is left to the general path.
        if (m_end - m_pos < kMaxNumberLength)
            Fill(kMaxNumberLength);
        CountFeedsTo(m_pos);
        const int before = left;
        long feeds = 0;
        const size_t passed = m_pos + skipper(Window(), left, maxValues, feeds);
        PassCounted(passed, feeds);
        if (left == before)
            break;
    }
    return rows - left;
}

ScanCursor::Status ScanCursor::ReadWord(std::string& word) {
    word.clear();
    if (!SkipSpace())
        return kEof;
    for (;;) {
        size_t start = m_pos;
        while (m_pos < m_end && !IsSpace(m_buf[m_pos]))
            ++m_pos;
        word.append(m_buf.get() + start, m_pos - start);
        if (word.size() > kMaxWordLength)
            return kNoMatch; // a stream of one endless word must not fill the memory
        if (m_pos < m_end || Fill(1) == 0)
            return kOk;
    }
}

ScanCursor::Status ScanCursor::SkipToken() {
    if (!SkipSpace())
        return kEof;
    for (;;) {
        while (m_pos < m_end && !IsSpace(m_buf[m_pos]))
            ++m_pos;
        if (m_pos < m_end || Fill(1) == 0)
            return kOk;
    }
}

bool ScanCursor::SkipPast(std::string_view token) {
    // A hit counts when it starts a token (at the cursor or after white space) and ends one
    // (before white space or at the end of the file). The search counts the line feeds it passes,
    // on from the cursor; the token holds none.
    const size_t len = token.size();
    for (;;) {
        if (!SkipSpace())
            return false;
        Fill(len + 1);
        CountFeedsTo(m_pos);
        const char* base = m_buf.get();
        const char* from = base + m_pos;
        const char* end = base + m_end;
        long feeds = 0;
        auto moveTo = [&](const char* at) { PassCounted(static_cast<size_t>(at - base), feeds); };
        bool refill = false;
        for (const char* hit = FindBytes(from, end, token, feeds); hit;
             hit = FindBytes(hit + 1, end, token, feeds)) {
            if (hit != from && !IsSpace(hit[-1]))
                continue;
            const char* after = hit + len;
            if (after == end && !m_bFileEnd) {
                // The token may go on in the next chunk: decide after a refill.
                moveTo(hit);
                refill = true;
                break;
            }
            if (after == end || IsSpace(*after)) {
                moveTo(after);
                return true;
            }
        }
        if (refill) {
            Fill(len + 1);
            continue;
        }
        if (m_bFileEnd) {
            moveTo(end);
            return false;
        }
        // Nothing in the window: keep only its last token, which may go on in the next chunk.
        size_t keep = m_end;
        while (keep > m_pos && !IsSpace(base[keep - 1]))
            --keep;
        if (keep == m_pos) { // one token fills the window: longer than any separator
            SkipToken();
            continue;
        }
        moveTo(base + keep);
        Fill(m_end - m_pos + 1);
    }
}

long long ScanCursor::BytesLeft() const {
    const long long consumed = BytesRead();
    return m_nFileSize > consumed ? m_nFileSize - consumed : 0;
}

void ScanCursor::CountFeedsTo(size_t pos) const {
    // The cursor only moves forward: the feeds of the buffer are counted on from where the
    // last count stopped.
    if (pos < m_nCountedTo) {
        m_nCountedTo = 0;
        m_nFeedsCounted = 0;
    }
    m_nFeedsCounted += CountLineFeeds(m_buf.get() + m_nCountedTo, pos - m_nCountedTo);
    m_nCountedTo = pos;
}

void ScanCursor::PassCounted(size_t pos, long feeds) {
    m_pos = pos;
    m_nFeedsCounted += feeds;
    m_nCountedTo = pos;
}

long ScanCursor::Line() const {
    CountFeedsTo(std::min(m_pos, m_end));
    return 1 + m_nFeedsBefore + m_nFeedsCounted;
}

long ScanCursor::NextTokenLine() const {
    long line = Line();
    for (size_t i = m_pos; i < m_end && IsSpace(m_buf[i]); ++i)
        line += m_buf[i] == '\n';
    return line;
}

std::string ScanCursor::Where() const {
    return m_strPath + ", line " + std::to_string(Line());
}

std::string ScanCursor::Describe(std::string_view expected) const {
    if (!m_strReadError.empty())
        return Where() + ": the file cannot be read (" + m_strReadError + ")";
    std::string text = Where() + ": expected " + std::string(expected);
    if (m_bOutOfRange)
        text = Where() + ": " + std::string(expected) + " is outside the integer range (" +
               std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")";
    size_t i = m_pos;
    while (i < m_end && IsSpace(m_buf[i]))
        ++i;
    if (i >= m_end)
        return text + ", found the end of the file";
    size_t j = i;
    while (j < m_end && !IsSpace(m_buf[j]) && j - i < 24)
        ++j;
    // Bytes that are not text (the hole of a sparse file, binary data) are quoted as \xNN.
    std::string found;
    for (size_t k = i; k < j; ++k) {
        const unsigned char c = static_cast<unsigned char>(m_buf[k]);
        if (c >= 0x20 && c < 0x7F)
            found += static_cast<char>(c);
        else
            found += CFormat("\\x%02X", c);
    }
    return text + ", found \"" + found + "\"";
}

} // namespace qelvar
