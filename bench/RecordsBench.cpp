// Data files of the largest table (140,000 records x 17 channels) written
// and read, and the statistics over that table.

#include "base/AtomicFile.h"
#include "records/ChannelStatistics.h"
#include "records/DataFileFormat.h"
#include "records/SharedRecords.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

void FillLargestTable() {
    static bool filled = false;
    if (filled) return;
    filled = true;
    std::memcpy(gInfo.m_deviceSN, "BENCH00001", 10);
    gInfo.m_deviceType = 6;
    gInfo.CHNUM = MAX_CHANNELS;
    for (int ch = 0; ch < MAX_CHANNELS; ++ch) {
        gInfo.CHTYPES[ch] = uint8_t(ch % 2);
        gInfo.CHUNIT[ch] = ch % 2 ? "%RH" : "oC";
        gInfo.CHSHOW[ch] = 1;
    }
    for (int r = 0; r < MAX_LOGS; ++r) {
        std::memcpy(gInfo.LOGTIME[r], "20240131235959", 14);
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
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeDataFile)->Unit(benchmark::kMillisecond);

void BM_WriteDataFile(benchmark::State& state) {
    FillLargestTable();
    QTemporaryDir dir;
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
    WriteFileAtomically(path, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));
    for (auto _ : state) {
        const auto content = ReadDataFile(path);
        if (!content) state.SkipWithError("file did not read");
        content->CopyRecords(SharedRecordTable());
    }
}
BENCHMARK(BM_ReadDataFile)->Unit(benchmark::kMillisecond);

// The whole open: read, replace the shown data, statistics.
void BM_OpenDataFile(benchmark::State& state) {
    FillLargestTable();
    QTemporaryDir dir;
    gInfo.m_strFilePath = dir.filePath("bench.qnda");
    WriteFileAtomically(gInfo.m_strFilePath, EncodeDataFile(SharedDataFileSource(), DataFileLayout::Marked));
    for (auto _ : state)
        if (!OpenSharedDataFile()) state.SkipWithError("file did not open");
}
BENCHMARK(BM_OpenDataFile)->Unit(benchmark::kMillisecond);

void BM_Statistics(benchmark::State& state) {
    FillLargestTable();
    // 0: one kind (common axis), 1: mixed kinds (one strip per channel).
    for (int ch = 0; ch < MAX_CHANNELS; ++ch)
        gInfo.CHTYPES[ch] = uint8_t(state.range(0) ? ch % 2 : 0);
    for (auto _ : state) {
        gInfo.CHNUM = MAX_CHANNELS;
        ComputeChannelStatistics();
        benchmark::DoNotOptimize(gInfo.CHAVG[0]);
    }
}
BENCHMARK(BM_Statistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
