/*
 * Fills the global gInfo record table with repeatable data for the chart tests. FillRecords sets
 * the stamps, values and counts; SetChannelStats then derives its results from those, so it has to
 * run afterwards. MakeThreeChannelChart shows the full order, ending with the axis.
 */
#include "ChartFixture.h"

#include "base/DateTimeText.h"
#include "base/GlobalInfo.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>

// Slow swings, noise, steps and spikes, as loggers record them.
float Wavy(uint32_t r, int c) {
    // Unsigned multiplication wraps, so this mixing gives the same noise in every run. The noise
    // stays between 0 and 0.32.
    uint32_t h = r * 2654435761u ^ uint32_t(c) * 40503u;
    h ^= h >> 13;
    const float noise = float(h % 97) / 300.0f;
    float v = 20 + 1.3f * float(c) + 6 * std::sin(float(r) / (700.0f + 90 * float(c)) + float(c)) + noise;
    if (r % 5003 == 17) v += 25;                              // spikes off the axis
    // Records 9000 to 17999 are the first such stretch, on even channels. Rounding comes after the
    // spike, so spikes are flattened too.
    if ((r / 9000) % 3 == 1 && c % 2 == 0) v = std::floor(v); // flat stretches
    return v;
}

void FillRecords(int channels, uint32_t records, int stepSeconds,
                 const std::function<float(uint32_t, int)>& value, uint32_t gapAfter, int gapSeconds) {
    CTime t = MakeLocalTime(2024, 3, 1, 10, 0, 0);
    for (uint32_t r = 0; r < records; ++r) {
        QDateTime at = QDateTime::fromSecsSinceEpoch(t, Qt::LocalTime);
        QByteArray stamp = at.toString("yyyyMMddHHmmss").toLatin1();
        // Exactly 14 characters without a terminating zero; readers must not treat a stamp as a C
        // string.
        std::memcpy(gInfo.LOGTIME[r], stamp.constData(), 14);
        for (int c = 0; c < channels; ++c)
            gInfo.LOGDATA[r][c] = value(r, c);
        // With a step of 60 and a gap of 3600 after record 1, the records fall at 10:00, 10:01 and
        // 11:02. The default gapAfter never equals a valid r.
        t += stepSeconds + (r == gapAfter ? gapSeconds : 0);
    }
    gInfo.LOGNUM = records;
    gInfo.CHNUM = channels;
    gInfo.CHSHOWNUM = channels;
    // Runs over all channels to clear flags left by a larger fixture.
    for (int c = 0; c < MAX_CHANNELS; ++c)
        gInfo.CHSHOW[c] = c < channels;
    gInfo.m_nLoadedMark = records + 1;
}

void SetChannel(int c, const FixtureChannel& channel) {
    gInfo.CHTYPES[c] = channel.type;
    gInfo.CHUNIT[c] = channel.unit;
    gInfo.CHTITLE[c] = channel.title;
    gInfo.CHDECIMAL[c] = channel.decimals;
}

// Needs at least one record, as record 0 seeds both extremes and LOGNUM is the divisor. The sum is
// a double to limit rounding over long tables.
void SetChannelStats() {
    for (uint32_t c = 0; c < gInfo.CHNUM; ++c) {
        double sum = 0;
        float hi = gInfo.LOGDATA[0][c], lo = hi;
        for (uint32_t r = 0; r < gInfo.LOGNUM; ++r) {
            hi = std::max(hi, gInfo.LOGDATA[r][c]);
            lo = std::min(lo, gInfo.LOGDATA[r][c]);
            sum += gInfo.LOGDATA[r][c];
        }
        gInfo.CHMAX[c] = hi;
        gInfo.CHMIN[c] = lo;
        gInfo.CHAVG[c] = float(sum / gInfo.LOGNUM);
    }
}

void SetIdentity() {
    std::memset(gInfo.m_deviceName, 0, sizeof gInfo.m_deviceName);
    std::memcpy(gInfo.m_deviceName, "TH Logger", 9);
    // Copies 11 bytes: ten characters and the terminating zero.
    std::memcpy(gInfo.m_deviceSN, "ABCDEFGHIJ", 11);
    gInfo.m_deviceType = 1;
    for (QString& name : gInfo.CHNAME)
        name.clear();
}

void MakeThreeChannelChart() {
    SetIdentity();
    // Three temperatures low on a 10..30 axis, so the upper bands stay clear.
    FillRecords(3, 100, 60,
                [](uint32_t r, int c) { return float(12 + 3 * c + std::sin(r / 10.0) + 0.25 * c); });
    for (int c = 0; c < 3; ++c)
        SetChannel(c, {0, "oC", "Temp(oC)", 1});
    SetChannelStats();
    gInfo.DIAGRAMMODE = 3;
    gInfo.AXISMAX = 30;
    gInfo.AXISMIN = 10;
    gInfo.AXISSTEP = 2;
}
