/*
 * Turns a profile's records into the frames of a download. Records are encoded to bytes, then
 * either grouped into numbered packages or laid out as the values of one block frame. The stream
 * helpers work on finished bytes: one cuts them into uneven blocks, the other inserts a foreign
 * frame at a frame boundary. Nothing here sends anything or changes the profile.
 */
#include "Downloads.h"

#include <algorithm>

namespace sim {

// Six bits each for second and minute, five for hour and day, four for month, the rest for years
// from 2000. A time of 00:02:01 fills the low twelve bits with 2 * 64 + 1 = 129. Years must lie in
// 2000 to 2063.
uint32_t PackTime(int year, int month, int day, int hour, int minute, int second) {
    return uint32_t(second) | uint32_t(minute) << 6 | uint32_t(hour) << 12 | uint32_t(day) << 17 |
           uint32_t(month) << 22 | uint32_t(year - 2000) << 26;
}

// Negative values go out in two's complement: -2 in two bytes is FE FF. Writing past the end
// throws, because at() checks the offset.
void Put(Bytes& bytes, int offset, int size, int64_t value) {
    for (int i = 0; i < size; ++i)
        bytes.at(size_t(offset + i)) = uint8_t(uint64_t(value) >> (8 * i));
}

Bytes TimedRecord(const SimRecord& r, int length) {
    Bytes b(size_t(length), 0);
    Put(b, 0, 4, r.time);
    return b;
}

Bytes PackageFrame(const SimProfile& p, uint8_t code, int total, int number,
                   const std::vector<Bytes>& records) {
    size_t size = 0;
    for (const Bytes& r : records)
        size += r.size();
    // 21 bytes precede the records and 5 follow, so two records of 10 bytes make a frame of 46.
    ReplyFrame f(int(26 + size), code, p.serial);
    f.U8(15, 1).U16(16, uint16_t(total)).U16(18, uint16_t(number)).U8(20, uint8_t(records.size()));
    int at = 21;
    for (const Bytes& r : records) {
        for (uint8_t b : r)
            f.U8(at++, b);
    }
    return f.Finish();
}

std::vector<Bytes> Packages(const SimProfile& p, uint8_t code,
                            const std::function<Bytes(const SimRecord&)>& encode) {
    const int per = std::max(1, p.recordsPerPackage);
    // Rounds up: 7 records at 3 per package make 3 packages, the last with one record. No records
    // give no packages.
    const int total = int((p.records.size() + size_t(per) - 1) / size_t(per));
    std::vector<Bytes> out;
    for (int k = 0; k < total; ++k) {
        if (p.stopAfterPackages > 0 && k >= p.stopAfterPackages) break;
        // A missing package is left out but still counted in the total, so the receiver sees a gap
        // in the numbers.
        if (p.missingPackages.count(k + 1)) continue;
        std::vector<Bytes> records;
        for (size_t i = size_t(k * per); i < p.records.size() && i < size_t((k + 1) * per); ++i)
            records.push_back(encode(p.records[i]));
        out.push_back(PackageFrame(p, code, total, k + 1, records));
    }
    return out;
}

// A stream of 100 bytes is cut into 5, 17, 64 and 14.
std::vector<Bytes> StreamBlocks(const Bytes& stream) {
    std::vector<Bytes> out;
    size_t at = 0;
    for (size_t size : {size_t(5), size_t(17)}) {
        if (at >= stream.size()) break;
        const size_t take = std::min(size, stream.size() - at);
        out.emplace_back(stream.begin() + long(at), stream.begin() + long(at + take));
        at += take;
    }
    while (at < stream.size()) {
        const size_t take = std::min(size_t(64), stream.size() - at);
        out.emplace_back(stream.begin() + long(at), stream.begin() + long(at + take));
        at += take;
    }
    return out;
}

namespace {

bool MarkAt(const Bytes& b, size_t at, const uint8_t (&mark)[4]) {
    return at + 4 <= b.size() && std::equal(mark, mark + 4, b.begin() + long(at));
}

} // namespace

std::vector<Bytes> WithFrameBetween(const std::vector<Bytes>& blocks, const Bytes& frame, int afterFrames) {
    Bytes all;
    for (const Bytes& b : blocks)
        all.insert(all.end(), b.begin(), b.end());
    size_t at = 0;
    // Searches the joined bytes because a frame may straddle blocks. A tail counts only when a
    // head or the end follows, so the same four bytes among the records do not end a frame.
    // Afterwards `at` is just past the wanted frame.
    for (int seen = 0; seen < afterFrames && at < all.size();) {
        ++at;
        if (at >= 4 && MarkAt(all, at - 4, kTail) && (at == all.size() || MarkAt(all, at, kHead))) ++seen;
    }
    std::vector<Bytes> out;
    size_t start = 0;
    bool put = false;
    for (const Bytes& b : blocks) {
        const size_t end = start + b.size();
        // The block holding the position is split around the frame: position 25 in blocks of 5, 17
        // and 64 cuts the third into 3 and 61 bytes.
        if (!put && at >= start && at < end) {
            if (at > start) out.emplace_back(b.begin(), b.begin() + long(at - start));
            out.push_back(frame);
            out.emplace_back(b.begin() + long(at - start), b.end());
            put = true;
        } else
            out.push_back(b);
        start = end;
    }
    // A position at the very end lies inside no block, so the frame goes last.
    if (!put) out.push_back(frame);
    return out;
}

Bytes BlockFrame(const SimProfile& p, uint32_t start, uint32_t interval, const Bytes& values) {
    ReplyFrame f(int(15 + 14 + values.size() + 5), 'X', p.serial);
    f.U8(15, 0x24).U8(16, 0x10).U8(17, 0xA5).U8(18, 0xA5).U32(21, start).U32(25, interval);
    for (size_t i = 0; i < values.size(); ++i)
        f.U8(int(29 + i), values[i]);
    return f.Finish();
}

Bytes BlockValues(const SimProfile& p, int valuesPerRecord, int bytesPerValue) {
    Bytes out;
    for (const SimRecord& r : p.records) {
        // Zero filling keeps records equally long: missing values read as 0 and surplus ones are
        // dropped.
        Bytes rec(size_t(valuesPerRecord * bytesPerValue), 0);
        for (int i = 0; i < valuesPerRecord && i < int(r.values.size()); ++i)
            Put(rec, i * bytesPerValue, bytesPerValue, r.values[size_t(i)]);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

// Sizes must be 2 or 4. Sizes 2, 4, 2 put values at 16, 18 and 22; a size without a value gets 0.
Bytes SampleReply(const SimProfile& p, int length, const std::vector<int>& sizes,
                  const std::vector<int32_t>& values) {
    ReplyFrame f(length, 'h', p.serial);
    int at = 16;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int32_t v = i < values.size() ? values[i] : 0;
        if (sizes[i] == 2)
            f.U16(at, uint16_t(v));
        else
            f.U32(at, uint32_t(v));
        at += sizes[i];
    }
    return f.Finish();
}

} // namespace sim
