#pragma once
// How loggers hand over their records: package frames (head, serial, code,
// status, uint16 total, uint16 number, uint8 count, records, check, tail),
// streams of them cut into blocks of any size, and block frames whose
// values follow a start time and an interval.

#include "SimFamilies.h"

#include <functional>

namespace sim {

// Little-endian value into bytes at offset.
void Put(Bytes& bytes, int offset, int size, int64_t value);

// A record of length bytes starting with its packed time.
Bytes TimedRecord(const SimRecord& r, int length);

Bytes PackageFrame(const SimProfile& p, uint8_t code, int total, int number,
                   const std::vector<Bytes>& records);

// The profile's records, each made by encode, in packages of
// p.recordsPerPackage; the first p.stopAfterPackages only when it is set.
std::vector<Bytes> Packages(const SimProfile& p, uint8_t code,
                            const std::function<Bytes(const SimRecord&)>& encode);

// The bytes of a stream in blocks of 5, 17 and then 64 bytes: a stream
// block may be of any length.
std::vector<Bytes> StreamBlocks(const Bytes& stream);

// The blocks with frame put in as a block of its own after the
// afterFrames-th frame they carry (0: before the first); frames end where a
// tail meets the next head or the end.
std::vector<Bytes> WithFrameBetween(const std::vector<Bytes>& blocks, const Bytes& frame, int afterFrames);

// A frame holding one value block: 24 10 A5 A5, two bytes, the start time,
// the interval in seconds and the values.
Bytes BlockFrame(const SimProfile& p, uint32_t start, uint32_t interval, const Bytes& values);

// The values of every record as int16, valuesPerRecord each.
Bytes BlockValues(const SimProfile& p, int valuesPerRecord, int bytesPerValue);

// 'h' of length bytes: the values at 16 on, each of the sizes given.
Bytes SampleReply(const SimProfile& p, int length, const std::vector<int>& sizes,
                  const std::vector<int32_t>& values);

} // namespace sim
