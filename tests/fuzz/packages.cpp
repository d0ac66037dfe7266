// Download packages of every record layout: the first bytes choose the
// decoder, the device type and the dew-point option; the rest are packages.
#include "FuzzFamilies.h"
#include "records/PackageDecoder.h"

#include <memory>

namespace {

// Runs DecodePackages over arbitrary bytes and aborts if it reports more rows than the table
// holds. The seed builder and the fuzz entry share a four-byte head (decoder index, two bytes of
// device type, dew-point flag), so a change to one needs the same change in the other. Whatever
// follows the head goes to the decoder as one unbroken run of packages.
constexpr PackageDecoder kDecoders[] = {PackageDecoder::LogRecords, PackageDecoder::LogRecords2,
                                        PackageDecoder::DmpV5, PackageDecoder::ManualLogs};
constexpr uint32_t kRows = 64; // small, so a full table is met too

} // namespace

std::vector<QByteArray> FuzzSeeds() {
    std::vector<QByteArray> out;
    for (const sim::SimProfile& p : FuzzProfiles()) {
        for (int length : {8, 10, 12, 16, 20}) {
            std::vector<sim::Bytes> packages =
                sim::Packages(p, 'W', [&](const sim::SimRecord& r) { return sim::TimedRecord(r, length); });
            QByteArray seed;
            // The decoder follows from the family number, so the five record lengths of a profile
            // share one decoder: family 6 gives index 2, DmpV5.
            seed += char(p.family % 4);
            seed += char(p.deviceCode);
            seed += char(0);
            seed += char(p.family & 1);
            for (const sim::Bytes& b : packages)
                seed += Bytes(b);
            out.push_back(seed);
        }
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const PackageDecoder decoder = kDecoders[in.Byte() % 4];
    DecodeOptions options;
    options.deviceType = uint16_t(in.Byte() | in.Byte() << 8);
    options.showDewPoint = in.Byte() & 1;
    // Both tables are allocated once and not cleared between inputs; count and progress start
    // afresh each time.
    static std::unique_ptr<RecordTime[]> times(new RecordTime[kRows]);
    static std::unique_ptr<RecordValues[]> values(new RecordValues[kRows]);
    PackageProgress progress;
    uint32_t count = 0;
    DecodePackages(decoder, std::span<const uint8_t>(in.Rest(), in.RestSize()), options, progress,
                   RecordTableRef{times.get(), values.get(), kRows}, count);
    if (count > kRows) std::abort();
    return 0;
}
