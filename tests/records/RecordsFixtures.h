#pragma once
// Small builders for record tables and logger packages, written from the
// byte layouts so the tests do not borrow the code under test.

#include "records/RecordTable.h"

#include <QByteArray>
#include <cstring>
#include <memory>

// A record table of its own, every value preset to a marker so untouched
// slots can be seen.
struct OwnedTable {
    explicit OwnedTable(uint32_t capacity, float fill = 99.0f)
        : times(new RecordTime[capacity]), values(new RecordValues[capacity]), capacity(capacity) {
        std::memset(times.get(), '?', sizeof(RecordTime) * capacity);
        for (uint32_t r = 0; r < capacity; ++r)
            for (float& v : values[r])
                v = fill;
    }
    RecordTableRef Ref() { return {times.get(), values.get(), capacity}; }
    QByteArray Time(uint32_t r) const { return QByteArray(times[r], 14); }

    std::unique_ptr<RecordTime[]> times;
    std::unique_ptr<RecordValues[]> values;
    uint32_t capacity;
};

inline void PutLE(QByteArray& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

inline void PutFloat(QByteArray& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutLE(out, bits, 4);
}

inline uint32_t PackTime(int year, int month, int day, int hour, int minute, int second) {
    return uint32_t(second) | uint32_t(minute) << 6 | uint32_t(hour) << 12 | uint32_t(day) << 17 |
           uint32_t(month) << 22 | uint32_t(year - 2000) << 26;
}

// The frame's check byte (XOR from byte 4) and tail after its bytes.
inline QByteArray Closed(QByteArray open) {
    char check = 0;
    for (int i = 4; i < open.size(); ++i)
        check ^= open[i];
    open.append(check);
    open.append(QByteArray::fromHex("297D7E04"));
    return open;
}

// One package frame: head, serial, code ('X' unless given), sub-code,
// total, number, R, the records as given, check byte (XOR from byte 4), tail.
inline QByteArray Package(int total, int number, int count, const QByteArray& records, char code = 'X') {
    QByteArray p = QByteArray::fromHex("01167B28") + QByteArray("VR41000007") + code + char(1);
    PutLE(p, uint16_t(total), 2);
    PutLE(p, uint16_t(number), 2);
    p.append(char(count));
    p.append(records);
    return Closed(p);
}
