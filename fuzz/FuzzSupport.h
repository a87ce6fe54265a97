#pragma once
// What every fuzz target shares: a Messages that stays silent, a scratch folder of the process,
// a check that aborts (so that libFuzzer saves the input), and a little reader of the input's
// bytes that never runs past its end.

#include "core/model/GraphRecord.h"
#include "core/util/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qelvar::fuzz {

class SilentMessages : public Messages {
public:
    MessageAnswer Show(const std::string&, const std::string&, MessageIcon,
                       MessageButtons) override {
        ++m_nShown;
        return MessageAnswer::kOk;
    }
    int m_nShown = 0;
};

// A folder of this process under the temporary directory, created on first use.
const std::string& ScratchFolder();

// Writes `bytes` to `path` (created or truncated).
void WriteBytes(const std::string& path, std::string_view bytes);

// Aborts with `what` on standard error when `condition` is false.
void Check(bool condition, const char* what);

// A slot after a read: loaded, every array it holds has one entry per group of the library
// (the boundaries one more, a scattering row as many values as its count); not loaded, it holds
// no array.
void CheckSlot(const GraphRecord& slot, bool loaded);

// Consumes the input from the front: numbers take what is left (zeros past the end).
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    std::uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    std::uint32_t Dword() { return static_cast<std::uint32_t>(Word() | (Word() << 16)); }
    // A value in lo..hi (both included).
    int Range(int lo, int hi) {
        const std::uint32_t span = static_cast<std::uint32_t>(hi - lo) + 1u;
        return lo + static_cast<int>(span == 0 ? Dword() : Dword() % span);
    }
    bool Flag() { return (Byte() & 1) != 0; }
    // Any float bit pattern: NaN, infinities, subnormals included.
    float AnyFloat() {
        const std::uint32_t bits = Dword();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Mostly plausible numbers, sometimes any bit pattern.
    float Number() {
        const std::uint8_t kind = Byte();
        if (kind < 200)
            return static_cast<float>(static_cast<std::int16_t>(Word())) *
                   (kind < 100 ? 0.01f : 1.0f);
        return AnyFloat();
    }
    std::string_view Rest() {
        const size_t from = m_nPos < m_nSize ? m_nPos : m_nSize;
        m_nPos = m_nSize;
        return {reinterpret_cast<const char*>(m_pData + from), m_nSize - from};
    }
    bool Done() const { return m_nPos >= m_nSize; }

private:
    const std::uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

} // namespace qelvar::fuzz
