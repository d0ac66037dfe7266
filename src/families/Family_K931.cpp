// The K931 loggers: their requests carry a zero serial (but the download
// does not), a property reply counts only when the logger says it is ready,
// and a VR407AT model samples its first channel wider.
#include "families/FamilyTraits.h"

#include "app/ResourceIds.h"
#include "link/DownloadEnd.h"
#include "link/Requests.h"
#include "panes/PaneTables.h"
#include "replies/PagedReplies.h"
#include "replies/PropertyDispatch.h"
#include "replies/RealtimeSample.h"
#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"

namespace {

const WireField kPropertyFields[] = {
    {52, WireType::U8, 1, QUENDA_BIND(m_tempUnit), "m_tempUnit"},
    {53, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    {57, WireType::I32, 1, QUENDA_BIND(m_uploadInterval), "m_uploadInterval"},
    {61, WireType::U8, 1, QUENDA_BIND(m_stopMode), "m_stopMode"},
    {62, WireType::I32, 1, QUENDA_BIND(m_logCount), "m_logCount"},
    // The logger counts bytes; a record takes six.
    {66, WireType::I32, 6, QUENDA_BIND(m_logCapacity), "m_logCapacity"},
    {70, WireType::U8, 1, QUENDA_BIND(m_soundAlarm), "m_soundAlarm"},
    {71, WireType::U8, 1, QUENDA_BIND(m_lcdMode), "m_lcdMode"},
    {72, WireType::U8, 1, QUENDA_BIND(m_chargeThreshold), "m_chargeThreshold"},
    {73, WireType::I32, 100, QUENDA_BIND(m_chHighF[0]), "m_chHighF[0]"},
    {77, WireType::I32, 100, QUENDA_BIND(m_chLowF[0]), "m_chLowF[0]"},
    {81, WireType::I16, 10, QUENDA_BIND(m_chHighF[1]), "m_chHighF[1]"},
    {83, WireType::I16, 10, QUENDA_BIND(m_chLowF[1]), "m_chLowF[1]"},
    {85, WireType::I16, 10, QUENDA_BIND(m_chHighF[2]), "m_chHighF[2]"},
    {87, WireType::I16, 10, QUENDA_BIND(m_chLowF[2]), "m_chLowF[2]"},
    {89, WireType::I16, 100, QUENDA_BIND(m_chOffset[0]), "m_chOffset[0]"},
    {91, WireType::I16, 10, QUENDA_BIND(m_chOffset[1]), "m_chOffset[1]"},
    {93, WireType::I16, 10, QUENDA_BIND(m_chOffset[2]), "m_chOffset[2]"},
};

bool ReadyPropertyReply(PropertyChoice& c) {
    if (c.View().U8(15) == 1) return c.Parse(PropertyLayout::K931, IDP_SETUP_K931);
    return c.Fail();
}

bool Sample(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s) {
    if (n != 29) return false;
    const LeReader b(frame, n);
    s[0] = c.serial.substr(0, 7) == "VR407AT" ? float(b.I32(16) / 10.0) : float(b.U16(16) / 100.0);
    s[1] = float(b.I16(20) / 10.0);
    s[2] = float(b.I16(22) / 10.0);
    return true;
}

DownloadPlan Download(uint16_t) {
    // The download carries the serial, unlike the family's other requests.
    return MakeDownloadPlan(CMD_DOWNLOAD_PAGED, SerialRule::Device, REPLY_PAGED, DownloadReset::State,
                            kBeginDownloadText);
}

DownloadEndStep StreamEnd(int, int len, int) {
    return AfterHeader(len, DownloadCompletion::EndDownload_T20);
}

} // namespace

// Name and model text are code; the rest is the table.
void ParseConfigReply_K931(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext&) {
    ReadCommonHead(r, s, true, 6);
    ReadFirmware(r, s, 47);
    ReadWireLayout(r, kPropertyFields, s);
}

extern const FamilyTraits kFamily_K931 = {
    .family = LOGGER_K931,
    .name = "K931",
    .handler = ReplyHandlerId::T20,
    .known = true,
    .acknowledge = PagedFamilyAck,
    .manualRecords = true,
    .download = DownloadKind::Paged,
    .streamReply = REPLY_STREAM,
    .downloadPlan = Download,
    .deletePlan = GuardedDelete,
    .downloadEnd = StreamEnd,
    .zeroSerial = true,
    .propertyPane = IDP_SETUP_K931,
    .propertyVariant = ReadyPropertyReply,
    .realtime = Sample,
    .writer = &kConfigWriter_K931,
    .pane = &kPaneTable_K931,
};
