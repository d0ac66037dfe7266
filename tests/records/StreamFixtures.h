#pragma once
// Builders of download streams, written from the byte layouts: records,
// packages' neighbours (block frames and the one frame of family 16) and
// the logger a completion decodes for.

#include "RecordsFixtures.h"
#include "records/Completions.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <span>
#include <vector>

struct Field {
    int offset;
    int size; // 2 or 4
    int64_t value;
};

inline QByteArray Record(uint32_t time, int length, const std::vector<Field>& fields) {
    QByteArray r;
    PutLE(r, time, 4);
    r.append(length - 4, char(0x77)); // bytes no field names
    for (const Field& f : fields) {
        QByteArray v;
        PutLE(v, uint64_t(f.value), f.size);
        r.replace(f.offset, f.size, v);
    }
    return r;
}

inline CompletionContext Logger(uint16_t deviceType, int family, uint32_t channels,
                                std::vector<uint8_t> kinds = {}) {
    CompletionContext c;
    c.deviceType = deviceType;
    c.family = family;
    c.channelCount = channels;
    for (size_t i = 0; i < kinds.size(); ++i)
        c.channelTypes[i] = kinds[i];
    return c;
}

inline std::span<const uint8_t> Bytes(const QByteArray& b) {
    return {reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())};
}

// Family 16: one frame, 16 bytes of head, serial, code and status, then
// 8-byte records, check byte and tail.
inline QByteArray PackedFrame(const QByteArray& records) {
    return Closed(QByteArray::fromHex("01167B28") + QByteArray("K468T20001") + 'X' + char(1) + records);
}

// A block: marker, two bytes, start time, interval, values.
inline QByteArray Block(uint32_t start, uint32_t interval, const QByteArray& values) {
    QByteArray b = QByteArray::fromHex("2410A5A5") + QByteArray(2, '\0');
    PutLE(b, start, 4);
    PutLE(b, interval, 4);
    return b + values;
}

// One frame around blocks: head, serial, code, the blocks, check, tail.
inline QByteArray BlockFrame(const QByteArray& body) {
    return Closed(QByteArray::fromHex("01167B28") + QByteArray("VR62910001") + 'X' + body);
}

inline QByteArray Int16s(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values)
        PutLE(b, uint64_t(int64_t(v)), 2);
    return b;
}

// What the end mark 08 12 5A 5A closes: 8 bytes before it are no values.
inline QByteArray EndMarked(const QByteArray& block) {
    return block + QByteArray(8, char(0x33)) + QByteArray::fromHex("08125A5A");
}

// Block times are local; the tests read them in a zone without daylight saving.
class UtcZone : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
inline const auto* const kUtcZone = ::testing::AddGlobalTestEnvironment(new UtcZone);
