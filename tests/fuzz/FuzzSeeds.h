#pragma once
// Every fuzz target names its seeds; run with QUENDA_FUZZ_SEEDS=<folder> a
// target writes them there and ends (tools/run-fuzz does this first).

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<QByteArray> FuzzSeeds();

// Reads the fuzzer's bytes front to back; past the end everything is zero.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    const uint8_t* Rest() const { return m_data + m_at; }
    size_t RestSize() const { return m_size - m_at; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

inline QByteArray Bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}
