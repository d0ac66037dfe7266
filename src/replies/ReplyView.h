#pragma once
// Read access to one logger reply of n bytes. Only the bytes before the
// check byte (n - 5) count as data: a field that does not lie wholly inside
// them reads as zero, so nothing is ever read beyond the reply and a short
// reply cannot leave a stale value in a field.

#include <algorithm>
#include <cstdint>

class ReplyView {
  public:
    ReplyView(const uint8_t* bytes, int length)
        : m_bytes(bytes), m_end(bytes ? std::max(0, length - kTrailerSize) : 0) {}

    // Bytes that carry data: head, serial, code and parameters.
    int DataEnd() const { return m_end; }
    bool Has(int offset, int size) const { return offset >= 0 && size >= 0 && offset + size <= m_end; }

    uint8_t U8(int offset) const { return Has(offset, 1) ? m_bytes[offset] : 0; }
    uint16_t U16(int offset) const {
        return Has(offset, 2) ? uint16_t(m_bytes[offset] | m_bytes[offset + 1] << 8) : 0;
    }
    int16_t I16(int offset) const { return int16_t(U16(offset)); }
    uint32_t U32(int offset) const {
        if (!Has(offset, 4)) return 0;
        return uint32_t(m_bytes[offset]) | uint32_t(m_bytes[offset + 1]) << 8 |
               uint32_t(m_bytes[offset + 2]) << 16 | uint32_t(m_bytes[offset + 3]) << 24;
    }
    int32_t I32(int offset) const { return int32_t(U32(offset)); }

    // Copies size bytes from offset into out; the part beyond the data
    // reads as zero bytes.
    void CopyBytes(int offset, int size, char* out) const {
        for (int i = 0; i < size; ++i)
            out[i] = char(U8(offset + i));
    }

  private:
    static constexpr int kTrailerSize = 5; // check byte and tail
    const uint8_t* m_bytes;
    int m_end;
};
