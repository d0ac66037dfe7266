/*
 * Binds the pure decoding, grouping and statistics functions to gInfo. Inputs go in as views of
 * the shared arrays or as local copies, and the results are written back afterwards. Decoding
 * appends at LOGNUM, so the packages of one download add up over several calls.
 */
#include "records/SharedRecords.h"

#include "records/ChannelStatistics.h"

#include <algorithm>

namespace {

// A field, or an array of any rank, copied element by element.
template <typename To, typename From> void CopyField(To& to, const From& from) {
    to = from;
}
// Removes one array dimension per call until plain elements reach the assignment above. Both
// arrays need the same N: a mismatch falls to that assignment, which does not compile for arrays.
template <typename To, typename From, size_t N> void CopyField(To (&to)[N], const From (&from)[N]) {
    for (size_t i = 0; i < N; ++i)
        CopyField(to[i], from[i]);
}

// Each global field beside the statistics field that carries it: one list
// for both directions, so none can be read without being written back.
template <typename Visit> void PairStatisticsFields(StatisticsFields& f, Visit visit) {
    visit(gInfo.CHNUM, f.channelCount);
    visit(gInfo.CHSHOWNUM, f.shownCount);
    visit(gInfo.CHMAX, f.max);
    visit(gInfo.CHMIN, f.min);
    visit(gInfo.CHAVG, f.avg);
    visit(gInfo.DIAGRAMMODE, f.diagramMode);
    visit(gInfo.AXISMAX, f.axisMax);
    visit(gInfo.AXISMIN, f.axisMin);
    visit(gInfo.AXISSTEP, f.axisStep);
    visit(gInfo.AXIS2MAX, f.axis2Max);
    visit(gInfo.AXIS2MIN, f.axis2Min);
    visit(gInfo.RHAXISMAX, f.rhAxisMax);
    visit(gInfo.RHAXISMIN, f.rhAxisMin);
    visit(gInfo.RHAXISSTEP, f.rhAxisStep);
    visit(gInfo.CHAXISMAX, f.chAxisMax);
    visit(gInfo.CHAXISMIN, f.chAxisMin);
    visit(gInfo.CHAXISSTEP, f.chAxisStep);
    visit(gInfo.m_nChartPages, f.chartPages);
    visit(gInfo.PAGECHANNELS, f.pages.channels);
    visit(gInfo.PAGECHNUM, f.pages.count);
    visit(gInfo.PAGEAXISMAX, f.pageAxisMax);
    visit(gInfo.PAGEAXISMIN, f.pageAxisMin);
    visit(gInfo.PAGEAXISSTEP, f.pageAxisStep);
}

} // namespace

int DecodeDownloadBuffer(PackageDecoder decoder, int nBytes, PackageProgress& progress) {
    // A negative count becomes an empty span, and a large one ends with the buffer.
    nBytes = std::clamp(nBytes, 0, DOWNLOAD_BUFFER_SIZE);
    // An empty manual-records reply counts as no loss and leaves gInfo alone; the other decoders
    // still run and publish their progress.
    if (decoder == PackageDecoder::ManualLogs && nBytes < 1) return 1;
    DecodeOptions options{gInfo.m_deviceType, gInfo.m_bShowDewPoint != 0};
    // LOGNUM is both the row to append at and the result, which carries the fill level from call
    // to call.
    uint32_t count = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    DecodePackages(decoder, std::span<const uint8_t>(gInfo.m_downloadBuf, size_t(nBytes)), options, progress,
                   SharedRecordTable(), count);
    gInfo.PGECUL = progress.current;
    gInfo.PGETOTAL = progress.total;
    gInfo.LOGNUM = count;
    return progress.missing ? 0 : 1;
}

int GroupChannelsByUnit() {
    ChannelPages pages;
    const int groups =
        GroupChannelsByUnit(gInfo.CHNAME, int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS)), pages);
    // Only the page tables are stored; the number of groups goes to the caller and m_nChartPages
    // is not set here.
    CopyField(gInfo.PAGECHANNELS, pages.channels);
    CopyField(gInfo.PAGECHNUM, pages.count);
    return groups;
}

void ComputeChannelStatistics() {
    StatisticsInput in;
    in.recordCount = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    in.values = gInfo.LOGDATA;
    in.types = gInfo.CHTYPES;
    in.shown = gInfo.CHSHOW;
    in.names = gInfo.CHNAME;
    in.deviceType = gInfo.m_deviceType;
    in.programMode = gInfo.m_nLoggType;
    in.showDewPoint = gInfo.m_bShowDewPoint != 0;
    in.showTHCombined = gInfo.m_bShowTHCombined != 0;

    StatisticsFields f;
    // The globals are loaded before computing, so a field that ComputeStatistics does not set is
    // written back unchanged.
    PairStatisticsFields(f, [](const auto& global, auto& field) { CopyField(field, global); });
    ComputeStatistics(in, f);
    PairStatisticsFields(f, [](auto& global, const auto& field) { CopyField(global, field); });
}
