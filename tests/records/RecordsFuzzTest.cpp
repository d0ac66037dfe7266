// Random and damaged input for the data-file reader and the package
// decoders: nothing may crash or write outside its table (the sanitizers
// watch), and what is accepted must be consistent.

#include "RecordsFixtures.h"
#include "records/DataFileFormat.h"
#include "records/PackageDecoder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The generator is taken by reference, so each call moves it on, and a fixed seed repeats the same
// inputs on each run of a build. Size 0 gives an empty array, which the tests use as input too.
QByteArray RandomBytes(std::mt19937& rng, int size) {
    QByteArray b(size, '\0');
    for (char& c : b)
        c = char(rng() & 0xFF);
    return b;
}

// The source points into the local table, so the encoding has to finish before this function
// returns. The table gets one row even when records is 0.
QByteArray ValidFile(int channels, int records, uint16_t type) {
    OwnedTable table{uint32_t(std::max(records, 1))};
    DataFileSource s;
    s.head.serial = "FUZZ000001";
    s.head.deviceType = type;
    s.channelCount = channels;
    for (int ch = 0; ch < channels; ++ch)
        s.channels[ch] = {uint8_t(ch), QString("ch%1").arg(ch), "oC", 1};
    s.times = table.times.get();
    s.values = table.values.get();
    s.recordCount = uint32_t(records);
    return EncodeDataFile(s, DataFileLayout::Marked);
}

// A refusal ends the check, since damaged bytes may be rejected. Accepted records are copied into
// a table with just as many rows, so a copy running past the count is caught by the sanitizers.
void CheckReader(const QByteArray& bytes) {
    const auto c = DecodeDataFile(bytes);
    if (!c) return;
    ASSERT_GE(c->channelCount, 1);
    ASSERT_LE(c->channelCount, MAX_CHANNELS);
    ASSERT_LE(c->recordCount, uint32_t(MAX_LOGS));
    OwnedTable table(std::max<uint32_t>(c->recordCount, 1));
    c->CopyRecords(table.Ref());
}

TEST(RecordsFuzz, ReaderTakesRandomAndDamagedFiles) {
    std::mt19937 rng(20240131);
    for (int i = 0; i < 3000; ++i)
        CheckReader(RandomBytes(rng, int(rng() % 300)));
    const QByteArray seeds[] = {ValidFile(1, 3, 6), ValidFile(8, 2, 97), ValidFile(17, 2, 39)};
    for (const QByteArray& seed : seeds) {
        for (int i = 0; i < 3000; ++i) {
            QByteArray b = seed;
            const int flips = 1 + int(rng() % 4);
            // The bytes are changed before any truncation, because the index is taken modulo the
            // size and an empty array would mean division by zero.
            for (int k = 0; k < flips; ++k)
                b[rng() % b.size()] = char(rng() & 0xFF);
            // The + 1 lets the new length be anything from 0 to the full size.
            if (rng() % 3 == 0) b.truncate(qsizetype(rng() % (b.size() + 1)));
            CheckReader(b);
        }
    }
}

TEST(RecordsFuzz, DecodersTakeRandomAndDamagedPackages) {
    std::mt19937 rng(7);
    const PackageDecoder decoders[] = {PackageDecoder::LogRecords, PackageDecoder::LogRecords2,
                                       PackageDecoder::DmpV5, PackageDecoder::ManualLogs};
    const uint16_t types[] = {2, 4, 6, 41, 50, 57, 64, 102, 104, 112, 114, 200};
    OwnedTable table(64);
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes;
        if (i % 2) {
            bytes = RandomBytes(rng, int(rng() % 200));
        } else {
            // Plausible packages with a damaged count, number or length.
            for (int p = 1; p <= 3; ++p) {
                // The count is drawn apart from the payload of 0 to 159 bytes, so a package can
                // claim 7 and carry nothing.
                const int count = int(rng() % 8);
                bytes += Package(3, p, count, RandomBytes(rng, int(rng() % 160)));
            }
            if (rng() % 2) bytes.truncate(qsizetype(rng() % (bytes.size() + 1)));
        }
        PackageProgress progress;
        progress.current = int32_t(rng() % 3);
        uint32_t count = rng() % 70; // sometimes already beyond the table
        const uint32_t before = count;
        DecodePackages(decoders[rng() % 4],
                       {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())},
                       {types[rng() % std::size(types)], bool(rng() % 2)}, progress, table.Ref(), count);
        // With 64 rows and a start of 69 both bounds are 69, so nothing may be added; a start of
        // 60 may grow to 64.
        ASSERT_GE(count, before);
        ASSERT_LE(count, std::max(before, table.capacity));
    }
}

} // namespace
