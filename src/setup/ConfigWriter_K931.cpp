// The writer of the K931 pane (family 20, WIFI loggers): clock, name,
// device code, unit, intervals, modes and the thresholds and offsets of
// channels 1 to 3, channel 1 in hundredths and the others in tenths.

#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterBytes.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

namespace {

// Writes one fixed layout for this pane: Validate checks the two intervals, then Block starts a
// frame with clock, name and code and lets PutCaptionedFields fill bytes 48 to 82 from kFields.
// The last offset ends at 82, so five of the 88 bytes remain behind it. kFields and kCaptions are
// tied by index, and Caption looks into both.
constexpr int kFrameSize = 88;

// The values are rounded to the wire's unit, so what was read is written
// back unchanged.
const WireField kFields[] = {
    {48, WireType::U8, 1, QUENDA_BIND(m_tempUnit), "m_tempUnit"},
    {49, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    {53, WireType::I32, 1, QUENDA_BIND(m_uploadInterval), "m_uploadInterval"},
    {57, WireType::U8, 1, QUENDA_BIND(m_stopMode), "m_stopMode"},
    {58, WireType::U8, 1, QUENDA_BIND(m_soundAlarm), "m_soundAlarm"},
    {59, WireType::U8, 1, QUENDA_BIND(m_lcdMode), "m_lcdMode"},
    {60, WireType::U8, 1, QUENDA_BIND(m_chargeThreshold), "m_chargeThreshold"},
    {61, WireType::I32, 100, QUENDA_BIND(m_chHighF[0]), "m_chHighF[0]"},
    {65, WireType::I32, 100, QUENDA_BIND(m_chLowF[0]), "m_chLowF[0]"},
    {69, WireType::I16, 10, QUENDA_BIND(m_chHighF[1]), "m_chHighF[1]"},
    {71, WireType::I16, 10, QUENDA_BIND(m_chLowF[1]), "m_chLowF[1]"},
    {73, WireType::I16, 10, QUENDA_BIND(m_chHighF[2]), "m_chHighF[2]"},
    {75, WireType::I16, 10, QUENDA_BIND(m_chLowF[2]), "m_chLowF[2]"},
    QUENDA_OFFSET_FIELD(77, 0, 100),
    QUENDA_OFFSET_FIELD(79, 1, 10),
    QUENDA_OFFSET_FIELD(81, 2, 10),
};
// Entry i labels kFields[i], so a field inserted there needs its caption at the same place here.
const TextRef kCaptions[] = {
    kUnitCaption,
    kLogCaption,
    {"54312", "Uploading Interval(s)"},
    {"54323", "Stop Mode"},
    {"54331", "Sound Alarm"},
    {"54332", "LCD"},
    {nullptr, "Charging threshold"},
    kHighCaptions[0],
    kLowCaptions[0],
    kHighCaptions[1],
    kLowCaptions[1],
    kHighCaptions[2],
    kLowCaptions[2],
    {"54371", "CH1"},
    {"54372", "CH2"},
    {"54373", "CH3"},
};
// Catches a missing or extra caption, but not two that are swapped.
static_assert(std::size(kFields) == std::size(kCaptions));

QString Caption(size_t i) {
    QString caption = WriterText(kCaptions[i]);
    // The offsets' captions name only the channel.
    if (kFields[i].offset >= 77) caption = WriterText({"52075", "F.Offset"}) + QStringLiteral(" ") + caption;
    return caption;
}

std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    // As unsigned values, negative intervals become huge: -1 turns into 4294967295 and fails the
    // upper bound. Both limits are themselves allowed, and the two intervals are not compared with
    // each other.
    const uint32_t log = uint32_t(s.m_logInterval);
    const uint32_t upload = uint32_t(s.m_uploadInterval);
    if (log < 10 || log > 86400)
        v.push_back(WriterText({"51378", "Log interval must be between 10 and 86400."}));
    if (upload < 10 || upload > 86400)
        v.push_back(WriterText({"51379", "Upload interval must be between 10 and 86400."}));
    return v;
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, kFrameSize);
    // Settings are scaled on the way out: a channel 1 limit of 25.34 goes out as 2534, the same
    // limit on channel 2 as 253.
    PutCaptionedFields(kFields, in.settings, frame, Caption, refused);
    return BlockOfFrame(frame);
}

} // namespace

constinit const ConfigWriter kConfigWriter_K931 = SyncListWriter("SyncConfig_K931", Validate, Block);
