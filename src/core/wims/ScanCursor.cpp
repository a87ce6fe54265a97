#include "core/wims/ScanCursor.h"

#include "core/util/CFormat.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qelvar {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Line feeds in `size` bytes, eight at a time in one word.
long CountLineFeeds(const char* bytes, size_t size) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    long count = 0;
    size_t i = 0;
    while (i + 8 <= size) {
        // A byte of `perByte` counts the feeds of its lane: at most 255 words before the sum.
        std::uint64_t perByte = 0;
        for (int k = 0; k < 255 && i + 8 <= size; ++k, i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, sizeof word);
            const std::uint64_t x = word ^ (kOnes * '\n'); // a zero byte for each feed
            perByte += (~(((x & kLow7) + kLow7) | x | kLow7)) >> 7;
        }
        const std::uint64_t pairs = (perByte & kEvenBytes) + ((perByte >> 8) & kEvenBytes);
        count += static_cast<long>((pairs * 0x0001000100010001ull) >> 48);
    }
    for (; i < size; ++i)
        count += bytes[i] == '\n';
    return count;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(text[at + i]) != word[i])
            return false;
    return true;
}

// strtof in the "C" locale on a NUL-terminated copy: for the rare forms fast_float does not
// take (hex floats, inf, nan).
float StrtofC(std::string_view text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string copy(text);
    return strtof_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

ScanCursor::~ScanCursor() {
    Close();
}

bool ScanCursor::Open(const std::string& path, std::string& error) {
    Close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Only a regular file has a size that bounds what it can hold.
    const bool regular = ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode);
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
    return true;
}

void ScanCursor::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buf.reset();
    m_nBufSize = 0;
    m_pos = m_end = 0;
}

size_t ScanCursor::Fill(size_t want) {
    if (m_end - m_pos >= want || m_bFileEnd || m_fd < 0)
        return m_end - m_pos;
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

ScanCursor::Status ScanCursor::ReadInt(int& value) {
    if (!SkipSpace())
        return kEof;
    Fill(kMaxNumberLength);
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
    if (i == digitsStart)
        return kNoMatch;
    long result;
    if (saturated)
        result = negative ? LONG_MIN : LONG_MAX;
    else
        result = negative ? -magnitude : magnitude;
    value = static_cast<int>(result);
    m_pos += i;
    return kOk;
}

ScanCursor::Status ScanCursor::ReadFloat(float& value) {
    return ScanFloat(&value);
}

ScanCursor::Status ScanCursor::SkipFloat() {
    return ScanFloat(nullptr);
}

ScanCursor::Status ScanCursor::ScanFloat(float* out) {
    if (!SkipSpace())
        return kEof;
    Fill(kMaxNumberLength);
    std::string_view text = Window();
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t afterSign = i;
    const bool negative = afterSign > 0 && text[0] == '-';

    // The words and hex floats: rare, converted by the C library itself.
    if (StartsWithNoCase(text, i, "inf")) {
        i += StartsWithNoCase(text, i, "infinity") ? 8 : 3;
        m_pos += i;
        if (out)
            *out = negative ? -INFINITY : INFINITY;
        return kOk;
    }
    if (StartsWithNoCase(text, i, "nan")) {
        i += 3;
        if (i < text.size() && text[i] == '(') {
            size_t j = i + 1;
            while (j < text.size() &&
                   (IsDigit(text[j]) || std::isalpha(static_cast<unsigned char>(text[j])) ||
                    text[j] == '_'))
                ++j;
            if (j < text.size() && text[j] == ')')
                i = j + 1;
        }
        m_pos += i;
        if (out)
            *out = negative ? -NAN : NAN;
        return kOk;
    }
    if (i + 1 < text.size() && text[i] == '0' && Lower(text[i + 1]) == 'x') {
        size_t j = i + 2;
        bool digits = false;
        while (j < text.size() && IsHexDigit(text[j]))
            ++j, digits = true;
        if (j < text.size() && text[j] == '.')
            for (++j; j < text.size() && IsHexDigit(text[j]); ++j)
                digits = true;
        if (!digits) // "0x" without a hex digit: the C library fails the conversion
            return kNoMatch;
        if (j < text.size() && Lower(text[j]) == 'p') {
            size_t k = j + 1;
            if (k < text.size() && (text[k] == '+' || text[k] == '-'))
                ++k;
            if (k < text.size() && IsDigit(text[k])) {
                while (k < text.size() && IsDigit(text[k]))
                    ++k;
                j = k;
            }
        }
        if (out)
            *out = StrtofC(text.substr(0, j));
        m_pos += j;
        return kOk;
    }

    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    const bool hasPoint = i < text.size() && text[i] == '.';
    if (hasPoint)
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return kNoMatch;
    const size_t mantissaEnd = i;
    size_t consumed = i;
    bool fortranExponent = false;
    if (i < text.size() && Lower(text[i]) == 'e') {
        size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-'))
            ++k;
        size_t expDigits = 0;
        while (k < text.size() && IsDigit(text[k]))
            ++k, ++expDigits;
        consumed = k; // a dangling "e" or "e+" is swallowed all the same
        if (expDigits > 0)
            i = k;
    } else if (hasPoint && i + 1 < text.size() && (text[i] == '+' || text[i] == '-') &&
               IsDigit(text[i + 1])) {
        // Only a run of digits that ends the field is an exponent: "1.5-2.5" stays two numbers
        // of touching fixed-width fields.
        size_t k = i + 1;
        while (k < text.size() && IsDigit(text[k]))
            ++k;
        if (k == text.size() || IsSpace(text[k]) || text[k] == '+' || text[k] == '-') {
            fortranExponent = true;
            consumed = i = k;
        }
    }

    // fast_float takes no leading '+'.
    const size_t from = (afterSign > 0 && text[0] == '+') ? 1 : 0;
    float result = 0;
    if (!out) {
        m_pos += consumed;
        return kOk;
    }
    if (fortranExponent) {
        std::string number(text.substr(from, mantissaEnd - from));
        number += 'e';
        number.append(text.substr(mantissaEnd, i - mantissaEnd));
        fast_float::from_chars(number.data(), number.data() + number.size(), result);
    } else {
        fast_float::from_chars(text.data() + from, text.data() + i, result);
    }
    m_pos += consumed;
    *out = result;
    return kOk;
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
    // (before white space or at the end of the file).
    const size_t len = token.size();
    for (;;) {
        if (!SkipSpace())
            return false;
        Fill(len + 1);
        const char* base = m_buf.get();
        const char* from = base + m_pos;
        const char* end = base + m_end;
        bool refill = false;
        for (const char* hit =
                 static_cast<const char*>(memmem(from, end - from, token.data(), len));
             hit;
             hit = static_cast<const char*>(memmem(hit + 1, end - hit - 1, token.data(), len))) {
            if (hit != from && !IsSpace(hit[-1]))
                continue;
            const char* after = hit + len;
            if (after == end && !m_bFileEnd) {
                // The token may go on in the next chunk: decide after a refill.
                m_pos = static_cast<size_t>(hit - base);
                refill = true;
                break;
            }
            if (after == end || IsSpace(*after)) {
                m_pos = static_cast<size_t>(after - base);
                return true;
            }
        }
        if (refill) {
            Fill(len + 1);
            continue;
        }
        if (m_bFileEnd) {
            m_pos = m_end;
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
        m_pos = keep;
        Fill(m_end - m_pos + 1);
    }
}

long long ScanCursor::BytesLeft() const {
    const long long consumed = BytesRead();
    return m_nFileSize > consumed ? m_nFileSize - consumed : 0;
}

long ScanCursor::Line() const {
    // Lines are counted only when a message needs one: counting them on every refill was most
    // of the time of skipping through a large library.
    return 1 + FeedsBefore(m_nBytesBefore) + CountLineFeeds(m_buf.get(), std::min(m_pos, m_end));
}

long ScanCursor::FeedsBefore(long long bytes) const {
    if (bytes <= 0)
        return 0;
    const int fd = m_fd >= 0 ? m_fd : ::open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    long feeds = 0;
    for (long long at = 0; at < bytes;) {
        const size_t want = static_cast<size_t>(std::min<long long>(kChunk, bytes - at));
        const ssize_t got = ::pread(fd, chunk.get(), want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        feeds += CountLineFeeds(chunk.get(), static_cast<size_t>(got));
        at += got;
    }
    if (fd != m_fd)
        ::close(fd);
    return feeds;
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
