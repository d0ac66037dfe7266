// Data files of the largest table (140,000 records x 17 channels) written
// and read, and the statistics over that table.

#include "base/AtomicFile.h"
#include "records/ChannelStatistics.h"
#include "records/Completions.h"
#include "records/DataFileFormat.h"
#include "records/SharedRecords.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

// Times the data file's encode, save, read and open, then the channel statistics and the decoding
// of a logger's download stream. The data file and statistics benchmarks share one table in gInfo,
// which is filled by the first call and left alone by later ones, so each starts from whatever the
// previous ones left there. What a benchmark varies, such as the channel types, it must therefore
// set itself after the fill. The stream benchmark builds its own input and decodes it into
// SharedRecordTable().
void FillLargestTable() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::memcpy(gInfo.m_deviceSN, "BENCH00001", 10);
    gInfo.m_deviceType = 6;
    gInfo.CHNUM = MAX_CHANNELS;
    for (int ch = 0; ch < MAX_CHANNELS; ++ch) {
        // Types alternate and the unit follows them: even channels get type 0 with oC, odd ones
        // type 1 with %RH.
        gInfo.CHTYPES[ch] = uint8_t(ch % 2);
        gInfo.CHUNIT[ch] = ch % 2 ? "%RH" : "oC";
        gInfo.CHSHOW[ch] = 1;
    }
    for (int r = 0; r < MAX_LOGS; ++r) {
        std::memcpy(gInfo.LOGTIME[r], "20240131235959", 14);
        // Values run from 0.0 to 99.9 in tenths; r = 100, ch = 2 gives 726 / 10 = 72.6.
        for (int ch = 0; ch < MAX_CHANNELS; ++ch)
            gInfo.LOGDATA[r][ch] = float((r * 7 + ch * 13) % 1000) / 10.0f;
    }
    gInfo.LOGNUM = MAX_LOGS;
}

// The bytes alone; the write adds the disk's time for the durable,
// atomic save.
void BM_EncodeDataFile(benchmark::State& state) {
    FillLargestTable();
    for (auto _ : state) {
        QByteArray bytes = EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked);
        // Keeps the compiler from treating the encoded bytes as unused. They are freed at the end
        // of each pass, so allocating them is part of the time.
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeDataFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataFile(benchmark::State& state) {
    FillLargestTable();
    QTemporaryDir dir;
    // One path for all passes, so every save after the first replaces an existing file.
    const QString path = dir.filePath("bench.qnda");
    for (auto _ : state) {
        const bool ok =
            WriteFileAtomically(path, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_WriteDataFile)->Unit(benchmark::kMillisecond);

void BM_ReadDataFile(benchmark::State& state) {
    FillLargestTable();
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.qnda");
    // Saved once before the loop, so that only reading is timed.
    WriteFileAtomically(path, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));
    for (auto _ : state) {
        const auto content = ReadDataFile(path);
        if (!content) state.SkipWithError("file did not read");
        // The copy into the table is timed together with the read.
        content->CopyRecords(SharedRecordTable());
    }
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// The whole open: read, replace the shown data, statistics.
void BM_OpenDataFile(benchmark::State& state) {
    FillLargestTable();
    QTemporaryDir dir;
    // OpenSharedDataFile takes no path, so the file to open is named here, before the loop.
    gInfo.m_strFilePath = dir.filePath("bench.qnda");
    WriteFileAtomically(gInfo.m_strFilePath, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));
    for (auto _ : state)
        if (!OpenSharedDataFile()) state.SkipWithError("file did not open");
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond);

// Argument 0 gives every channel type 0, argument 1 alternates types 0 and 1. The types are
// written on each run because an earlier run leaves its own behind and the fill does not restore
// them.
void BM_Statistics(benchmark::State& state) {
    FillLargestTable();
    // 0: one kind (common axis), 1: mixed kinds (one strip per channel).
    for (int ch = 0; ch < MAX_CHANNELS; ++ch)
        gInfo.CHTYPES[ch] = uint8_t(state.range(0) ? ch % 2 : 0);
    for (auto _ : state) {
        // Set on every pass, so each one starts from the full channel count whatever the call
        // before it left.
        gInfo.CHNUM = MAX_CHANNELS;
        ComputeChannelStatistics();
        benchmark::DoNotOptimize(gInfo.CHAVG[0]);
    }
}
BENCHMARK(BM_Statistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A K792 download of the largest table: 2,800 packages of 50 records under
// '^', with a late property reply among them (1: another in the middle of
// a package), decoded as the completion does.
std::vector<uint8_t> LargestK792Stream(bool replyInside) {
    // Wraps a reply as four lead bytes, the ten serial characters, the code, the parameters, a
    // check byte and four closing bytes.
    const auto frame = [](uint8_t code, const std::vector<uint8_t>& params) {
        std::vector<uint8_t> f = {0x01, 0x16, 0x7B, 0x28};
        const char* serial = "KB79000001";
        f.insert(f.end(), serial, serial + 10);
        f.push_back(code);
        f.insert(f.end(), params.begin(), params.end());
        // The XOR starts at index 4, so it covers the serial, code and parameters but not the lead
        // bytes, and it is taken before the check byte itself is added.
        uint8_t check = 0;
        for (size_t i = 4; i < f.size(); ++i)
            check ^= f[i];
        f.push_back(check);
        f.insert(f.end(), {0x29, 0x7D, 0x7E, 0x04});
        return f;
    };
    constexpr int kPerPackage = 50;
    constexpr int kPackages = MAX_LOGS / kPerPackage;
    std::vector<uint8_t> stream;
    for (int p = 1; p <= kPackages; ++p) {
        // Package total and number go low byte first: 2800 is sent as F0 0A, and package 300 as 2C
        // 01. The last of the six bytes is the record count.
        std::vector<uint8_t> params = {1,          uint8_t(kPackages), uint8_t(kPackages >> 8),
                                       uint8_t(p), uint8_t(p >> 8),    kPerPackage};
        for (int r = 0; r < kPerPackage; ++r) {
            const uint32_t time = 0x60CAA000u + uint32_t(r % 60);
            // Low byte first again: 0x60CAA001 goes out as 01 A0 CA 60.
            for (int b = 0; b < 4; ++b)
                params.push_back(uint8_t(time >> (8 * b)));
            // With the four time bytes this makes 12 bytes a record, so a package carries 6 + 50 *
            // 12 = 606 parameter bytes.
            params.insert(params.end(), {0xD7, 0x00, 0x00, 0x00, 0xC8, 0x01, 0x00, 0x00});
        }
        const std::vector<uint8_t> package = frame('^', params);
        stream.insert(stream.end(), package.begin(), package.end());
    }
    const std::vector<uint8_t> late = frame('T', std::vector<uint8_t>(83, 0x11));
    const size_t middle = stream.size() / 2;
    size_t at = middle;
    while (!replyInside && !(stream[at - 4] == 0x29 && stream[at - 1] == 0x04 && stream[at] == 0x01))
        ++at;
    stream.insert(stream.begin() + long(at), late.begin(), late.end());
    return stream;
}

void BM_DecodeK792Stream(benchmark::State& state) {
    // Built once before the loop, so putting the stream together is not timed.
    const std::vector<uint8_t> stream = LargestK792Stream(state.range(0) != 0);
    CompletionContext context;
    context.deviceType = 79;
    context.family = LOGGER_K792;
    context.channelCount = 2;
    for (auto _ : state) {
        const StreamDecodeResult r =
            DecodeDownloadStream(Completion::T7, stream, context, SharedRecordTable());
        // A decode that lost packages would look fast, so the result is checked: 2,800 * 50 =
        // 140,000 records, and exactly one dropped piece, as the stream holds a single frame that
        // is not a record package.
        if (r.count != uint32_t(MAX_LOGS) || r.dropped.size() != 1) state.SkipWithError("not every record");
        benchmark::DoNotOptimize(r.count);
    }
}
BENCHMARK(BM_DecodeK792Stream)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
