// The data-file reader: whatever a file holds, it is read whole and
// consistent or refused.
#include "FuzzSeeds.h"
#include "records/DataFileFormat.h"

#include <QString>

#include <cstdlib>
#include <memory>

namespace {

// Encodes a valid file. The source only points at the two arrays, so they must live until
// EncodeDataFile has returned.
QByteArray File(int channels, int records, uint16_t type, DataFileLayout layout) {
    std::unique_ptr<RecordTime[]> times(new RecordTime[size_t(records)]);
    std::unique_ptr<RecordValues[]> values(new RecordValues[size_t(records)]);
    for (int r = 0; r < records; ++r) {
        std::memcpy(times[size_t(r)], "20240305100000", 14);
        // Fills all MAX_CHANNELS values, not just the used ones, so none stays uninitialised.
        // Record 2 gets 0.6 in channel 3.
        for (int ch = 0; ch < MAX_CHANNELS; ++ch)
            values[size_t(r)][ch] = float(r * ch) / 10.0f;
    }
    DataFileSource s;
    s.head.deviceName = QByteArray("Fuzzed logger").leftJustified(24, '\0');
    s.head.firmware = "V1.00";
    s.head.diagramMode = 4;
    s.head.deviceType = type;
    s.head.serial = "FUZZ000001";
    s.channelCount = channels;
    for (int ch = 0; ch < channels; ++ch)
        s.channels[ch] = {uint8_t(ch % 8), QStringLiteral("Kanal %1").arg(ch), QStringLiteral("%RH"), ch % 3};
    s.times = times.get();
    s.values = values.get();
    s.recordCount = uint32_t(records);
    return EncodeDataFile(s, layout);
}

} // namespace

// Covers both layouts, from 1 to 17 channels, and a file with no records.
std::vector<QByteArray> FuzzSeeds() {
    return {File(1, 3, 6, DataFileLayout::Marked),   File(2, 2, 6, DataFileLayout::Plain),
            File(8, 2, 97, DataFileLayout::Marked),  File(16, 1, 5, DataFileLayout::Marked),
            File(17, 2, 39, DataFileLayout::Marked), File(3, 0, 21, DataFileLayout::Marked)};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto c = DecodeDataFile(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A refusal is a valid outcome. An accepted file must keep its counts within the limits;
    // abort() is what the fuzzer reports as a finding.
    if (!c) return 0;
    if (c->channelCount < 1 || c->channelCount > MAX_CHANNELS || c->recordCount > uint32_t(MAX_LOGS))
        std::abort();
    // A file without records still gets one row, so the copy has real arrays to point at.
    const uint32_t rows = std::max<uint32_t>(c->recordCount, 1);
    std::unique_ptr<RecordTime[]> times(new RecordTime[rows]);
    std::unique_ptr<RecordValues[]> values(new RecordValues[rows]);
    c->CopyRecords(RecordTableRef{times.get(), values.get(), rows});
    return 0;
}
