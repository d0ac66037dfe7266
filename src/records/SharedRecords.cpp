#include "records/SharedRecords.h"

#include "records/ChannelStatistics.h"

#include <algorithm>
#include <cstring>

int DecodeDownloadBuffer(PackageDecoder decoder, int nBytes) {
    nBytes = std::clamp(nBytes, 0, DOWNLOAD_BUFFER_SIZE);
    if (decoder == PackageDecoder::ManualLogs && nBytes < 1) return 1;
    DecodeOptions options{gInfo.m_deviceType, gInfo.m_bShowDewPoint != 0};
    PackageProgress progress{gInfo.PGECUL, gInfo.PGETOTAL};
    uint32_t count = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    DecodePackages(decoder, std::span<const uint8_t>(gInfo.m_downloadBuf, size_t(nBytes)), options, progress,
                   SharedRecordTable(), count);
    gInfo.PGECUL = progress.current;
    gInfo.PGETOTAL = progress.total;
    gInfo.LOGNUM = count;
    return 1;
}

int GroupChannelsByUnit() {
    ChannelPages pages;
    const int groups =
        GroupChannelsByUnit(gInfo.CHNAME, int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS)), pages);
    std::memcpy(gInfo.PAGECHANNELS, pages.channels, sizeof pages.channels);
    std::copy(std::begin(pages.count), std::end(pages.count), gInfo.PAGECHNUM);
    return groups;
}

namespace {

template <typename T, size_t N> void CopyArray(const T (&from)[N], T (&to)[N]) {
    std::copy(std::begin(from), std::end(from), std::begin(to));
}

} // namespace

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
    f.channelCount = gInfo.CHNUM;
    f.shownCount = gInfo.CHSHOWNUM;
    CopyArray(gInfo.CHMAX, f.max);
    CopyArray(gInfo.CHMIN, f.min);
    CopyArray(gInfo.CHAVG, f.avg);
    f.diagramMode = gInfo.DIAGRAMMODE;
    f.axisMax = gInfo.AXISMAX;
    f.axisMin = gInfo.AXISMIN;
    f.axisStep = gInfo.AXISSTEP;
    f.axis2Max = gInfo.AXIS2MAX;
    f.axis2Min = gInfo.AXIS2MIN;
    f.rhAxisMax = gInfo.RHAXISMAX;
    f.rhAxisMin = gInfo.RHAXISMIN;
    f.rhAxisStep = gInfo.RHAXISSTEP;
    CopyArray(gInfo.CHAXISMAX, f.chAxisMax);
    CopyArray(gInfo.CHAXISMIN, f.chAxisMin);
    CopyArray(gInfo.CHAXISSTEP, f.chAxisStep);
    f.chartPages = gInfo.m_nChartPages;
    std::memcpy(f.pages.channels, gInfo.PAGECHANNELS, sizeof f.pages.channels);
    CopyArray(gInfo.PAGECHNUM, f.pages.count);
    CopyArray(gInfo.PAGEAXISMAX, f.pageAxisMax);
    CopyArray(gInfo.PAGEAXISMIN, f.pageAxisMin);
    CopyArray(gInfo.PAGEAXISSTEP, f.pageAxisStep);

    ComputeStatistics(in, f);

    gInfo.CHNUM = f.channelCount;
    gInfo.CHSHOWNUM = f.shownCount;
    CopyArray(f.max, gInfo.CHMAX);
    CopyArray(f.min, gInfo.CHMIN);
    CopyArray(f.avg, gInfo.CHAVG);
    gInfo.DIAGRAMMODE = f.diagramMode;
    gInfo.AXISMAX = f.axisMax;
    gInfo.AXISMIN = f.axisMin;
    gInfo.AXISSTEP = f.axisStep;
    gInfo.AXIS2MAX = f.axis2Max;
    gInfo.AXIS2MIN = f.axis2Min;
    gInfo.RHAXISMAX = f.rhAxisMax;
    gInfo.RHAXISMIN = f.rhAxisMin;
    gInfo.RHAXISSTEP = f.rhAxisStep;
    CopyArray(f.chAxisMax, gInfo.CHAXISMAX);
    CopyArray(f.chAxisMin, gInfo.CHAXISMIN);
    CopyArray(f.chAxisStep, gInfo.CHAXISSTEP);
    gInfo.m_nChartPages = f.chartPages;
    std::memcpy(gInfo.PAGECHANNELS, f.pages.channels, sizeof f.pages.channels);
    CopyArray(f.pages.count, gInfo.PAGECHNUM);
    CopyArray(f.pageAxisMax, gInfo.PAGEAXISMAX);
    CopyArray(f.pageAxisMin, gInfo.PAGEAXISMIN);
    CopyArray(f.pageAxisStep, gInfo.PAGEAXISSTEP);
}
