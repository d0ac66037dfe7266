/*
 * Gathers what a chart drawing needs into one value: clamped counts, channel descriptors,
 * statistics, axis ranges, captions and device identity. Times and records stay pointers into
 * gInfo, so a snapshot can be used only while that table stands unchanged. The captions are looked
 * up before the title repair, which runs last because it works on the copied slots.
 */
#include "display/ChartSnapshot.h"

#include "base/ChannelKinds.h"
#include "base/Diagnostics.h"
#include "base/TextCodec.h"
#include "base/TextLookup.h"

#include <algorithm>
#include <cstring>

namespace {

QString DeviceNameText() {
    char name[24];
    std::memcpy(name, gInfo.m_deviceName, sizeof name);
    // The bytes are changed in the local copy, so the name in gInfo keeps its 0xFF bytes.
    for (char& c : name)
        if (uint8_t(c) == 0xFF) c = 0;
    return DecodeFixedField(name, sizeof name);
}

} // namespace

ChartSnapshot TakeChartSnapshot() {
    ChartSnapshot s;
    // The clamped counts bound later loops over the tables: a LOGNUM above MAX_LOGS is cut to
    // MAX_LOGS, and a negative CHSHOWNUM becomes 0.
    s.logCount = std::min<uint32_t>(gInfo.LOGNUM, MAX_LOGS);
    s.chNum = int(std::min<uint32_t>(gInfo.CHNUM, MAX_CHANNELS));
    s.logTime = gInfo.LOGTIME;
    s.logData = gInfo.LOGDATA;
    s.chShowNum = std::clamp(gInfo.CHSHOWNUM, 0, MAX_CHANNELS);
    // All slots are copied, not just the shown ones, since the repair below may read slot 7 when
    // fewer rows are shown.
    for (int c = 0; c < MAX_CHANNELS; ++c) {
        s.chTypes[c] = gInfo.CHTYPES[c];
        s.chShow[c] = gInfo.CHSHOW[c];
        s.chName[c] = gInfo.CHNAME[c];
        s.chTitle[c] = gInfo.CHTITLE[c];
        s.chUnit[c] = gInfo.CHUNIT[c];
        s.chDecimal[c] = gInfo.CHDECIMAL[c];
        s.chMax[c] = gInfo.CHMAX[c];
        s.chMin[c] = gInfo.CHMIN[c];
        s.chAvg[c] = gInfo.CHAVG[c];
        s.chAxisMax[c] = gInfo.CHAXISMAX[c];
        s.chAxisMin[c] = gInfo.CHAXISMIN[c];
        s.chAxisStep[c] = gInfo.CHAXISSTEP[c];
    }
    s.diagramMode = gInfo.DIAGRAMMODE;
    s.axisMax = gInfo.AXISMAX;
    s.axisMin = gInfo.AXISMIN;
    s.axisStep = gInfo.AXISSTEP;
    s.axis2Max = gInfo.AXIS2MAX;
    s.axis2Min = gInfo.AXIS2MIN;
    s.rhAxisMax = gInfo.RHAXISMAX;
    s.rhAxisMin = gInfo.RHAXISMIN;
    s.rhAxisStep = gInfo.RHAXISSTEP;
    ChartSnapshot::Captions& t = s.text;
    t.logsGraph = GetMsgBoxText("51024", "Logs Graph");
    t.channels = GetMsgBoxText("51025", "channels");
    t.logs = GetMsgBoxText("51026", "logs");
    t.begin = GetMsgBoxText("51027", "Begin:");
    t.end = GetMsgBoxText("51028", "End:");
    t.sensor = GetMsgBoxText("51029", "Sensor ");
    t.maximum = GetMsgBoxText("51030", "Maximum");
    t.minimum = GetMsgBoxText("51031", "Minimum");
    t.average = GetMsgBoxText("51032", "Average");
    t.time = GetMsgBoxText("51034", "Time");
    t.temperatureDP = GetMsgBoxText("51101", "Temperature/DP");
    // The text carries a doubled percent sign meant for a format; it is
    // shown as text, never used as a format.
    t.humidity = GetMsgBoxText("51102", "Humidity(%%RH)").replace("%%", "%");
    s.deviceName = DeviceNameText();
    s.serial = DecodeFixedField(gInfo.m_deviceSN, 10);
    s.deviceType = gInfo.m_deviceType;

    // The header lists chShowNum rows; each needs a title.
    for (int c = 0; c < s.chShowNum; ++c) {
        if (!s.chTitle[c].isEmpty()) continue;
        // The type is stored unsigned and passed on signed, so 0xFF arrives as -1. The unit is
        // replaced along with the title, even if one was stored, so both come from the same
        // source.
        ChannelTexts texts = ChannelTextsForType(int8_t(s.chTypes[c]));
        s.chUnit[c] = texts.unit;
        s.chTitle[c] = texts.title;
        if (s.chTitle[c].isEmpty() && s.chShowNum >= 5) {
            // Slots below 7 get slot 7 as it was copied, because the loop has not reached it yet;
            // later slots get it after its own repair. If slot 7 has no title, the row's title
            // stays empty.
            s.chUnit[c] = s.chUnit[7];
            s.chTitle[c] = s.chTitle[7];
            QDIAG << "DrawDiagram_Final:RC DWLong is null,DeviceType: " << s.deviceType << " CH: " << c + 1
                  << " CHType: " << int(s.chTypes[c]);
        }
    }
    return s;
}
