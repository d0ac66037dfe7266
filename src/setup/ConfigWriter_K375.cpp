// The writer of the K375 pane (family 21): clock, name, device code,
// intervals, modes, then the alarm limits and offsets in the layout of the
// device code the logger reported.

#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

#include <cstring>

namespace {

// Turns the checked settings into one frame by walking tables of fields. The bytes from 48 to 62
// come from kHead whatever the device code, and from byte 63 on one of four limit tables applies.
// Validate collects its violations from the settings alone; Block asks LayoutOf for the table and
// the frame size, fills the frame in two passes and hands it to BlockOfFrame. The field names in
// the tables matter beyond reading, because Caption and HeadCaption derive the label of a field
// from them.
#define LIMIT(at, type, member, ch)                                                                          \
    { at, WireType::type, 1, QUENDA_BIND(member[ch]), #member "[" #ch "]" }

const WireField kHead[] = {
    {48, WireType::U8, 1, QUENDA_BIND(m_sampleInterval), "m_sampleInterval"},
    {49, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    {53, WireType::U8, 1, QUENDA_BIND(m_downMode), "m_downMode"},
    {54, WireType::U8, 1, QUENDA_BIND(m_startMode), "m_startMode"},
    {55, WireType::U8, 1, QUENDA_BIND(m_stopMode), "m_stopMode"},
    {56, WireType::I32, 1, QUENDA_BIND(m_delayTime), "m_delayTime"},
    {60, WireType::U8, 1, QUENDA_BIND(m_soundAlarm), "m_soundAlarm"},
    {61, WireType::U8, 1, QUENDA_BIND(m_displayMode), "m_displayMode"},
    {62, WireType::U8, 1, QUENDA_BIND(m_powerMode), "m_powerMode"},
};

// Offsets are kept in tenths, the logger's own unit.
const WireField kCode69[] = {
    LIMIT(63, I32, m_chHigh, 0), LIMIT(67, I32, m_chLow, 0),    LIMIT(71, I16, m_chHigh, 1),
    LIMIT(73, I16, m_chLow, 1),  LIMIT(75, I16, m_chOffset, 0), LIMIT(77, I16, m_chOffset, 1),
    LIMIT(79, I16, m_chHigh, 2), LIMIT(81, I16, m_chLow, 2),    LIMIT(83, I16, m_chHigh, 3),
    LIMIT(85, I16, m_chLow, 3),  LIMIT(87, I16, m_chOffset, 2), LIMIT(89, I16, m_chOffset, 3),
};
const WireField kCode66[] = {
    LIMIT(63, I32, m_chHigh, 0),   LIMIT(67, I32, m_chLow, 0),    LIMIT(71, I16, m_chHigh, 1),
    LIMIT(73, I16, m_chLow, 1),    LIMIT(75, I16, m_chHigh, 2),   LIMIT(77, I16, m_chLow, 2),
    LIMIT(79, I16, m_chOffset, 0), LIMIT(81, I16, m_chOffset, 1), LIMIT(83, I16, m_chOffset, 2),
};
// The offsets are one byte wide here, at 75, 76 and 77, so a stored offset outside -128 to 127
// does not fit, though the two-byte offsets of the other tables would carry it.
const WireField kCode48[] = {
    LIMIT(63, I16, m_chHigh, 0),  LIMIT(65, I16, m_chLow, 0),   LIMIT(67, I16, m_chHigh, 1),
    LIMIT(69, I16, m_chLow, 1),   LIMIT(71, I16, m_chHigh, 2),  LIMIT(73, I16, m_chLow, 2),
    LIMIT(75, I8, m_chOffset, 0), LIMIT(76, I8, m_chOffset, 1), LIMIT(77, I8, m_chOffset, 2),
};
const WireField kDefault[] = {
    LIMIT(63, I32, m_chHigh, 0), LIMIT(67, I32, m_chLow, 0),    LIMIT(71, I16, m_chHigh, 1),
    LIMIT(73, I16, m_chLow, 1),  LIMIT(75, I16, m_chOffset, 0), LIMIT(77, I16, m_chOffset, 1),
};
#undef LIMIT

// A table and its size belong together: the size must reach past the table's last field. For code
// 69 the last offset fills bytes 89 and 90, and the frame of 96 leaves five bytes after it.
struct Layout {
    WireLayout limits;
    int frameSize;
};

// A code-8 logger with three channels shows CH3 in the pane, so it takes
// the three-channel layout of code 66 and its CH3 settings reach the logger.
Layout LayoutOf(uint16_t code) {
    switch (code) {
    case 69:
        return {kCode69, 96};
    case 66:
    case 8:
        return {kCode66, 90};
    case 48:
        return {kCode48, 84};
    // An unlisted code is not an error; it gets the two-channel table.
    default:
        return {kDefault, 84};
    }
}

// Reads the channel out of the name that LIMIT built: "m_chOffset[1]" gives the digit 1, hence
// CH2. One digit is taken, so the scheme holds for indexes 0 to 9, and a name that starts with
// neither m_chOffset nor m_chHigh is labelled Low.
QString Caption(const WireField& f) {
    const QString name = QString::fromLatin1(f.name);
    const int ch = name.mid(name.indexOf('[') + 1, 1).toInt() + 1;
    if (name.startsWith(QLatin1String("m_chOffset")))
        return WriterText({"52072", "G.Offset"}) + QStringLiteral(" CH") + QString::number(ch);
    const bool high = name.startsWith(QLatin1String("m_chHigh"));
    return QStringLiteral("CH%1 %2").arg(ch).arg(high ? QStringLiteral("High") : QStringLiteral("Low"));
}

QString HeadCaption(const WireField& f) {
    static const std::pair<const char*, TextRef> captions[] = {
        {"m_sampleInterval", kSampleCaption},
        {"m_logInterval", kLogCaption},
        {"m_delayTime", {nullptr, "Delay Time(s)"}},
    };
    // The names are compared as text, since equal literals need not share an address. A field
    // without an entry falls through to its member name.
    for (const auto& [name, text] : captions)
        if (std::strcmp(name, f.name) == 0) return WriterText(text);
    return QString::fromLatin1(f.name);
}

// Gathers the violations instead of stopping at the first, so one pass can report several. An
// empty list means the settings passed.
std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    if (!SampleIntervalOk(s))
        v.push_back(WriterText({"51320", "The refresh interval is invalid, and it must be in [1,240]."}));
    if (!SampleBelowLog(s)) v.push_back(WriterText(kRefreshOrderText));
    if (!LogIntervalOk(s)) v.push_back(WriterText(kLogRangeBlankText));
    if (s.m_delayTime < 0 || s.m_delayTime > 43200)
        v.push_back(WriterText({"51371", "Delay time must be between 0 and 43200."}));
    return v;
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    const Layout layout = LayoutOf(s.m_deviceType);
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, layout.frameSize);
    // The index handed to the caption function counts within the table of that call, so kHead and
    // the limit table each need their own function.
    PutCaptionedFields(
        kHead, s, frame, [](size_t i) { return HeadCaption(kHead[i]); }, refused);
    PutCaptionedFields(
        layout.limits, s, frame, [&layout](size_t i) { return Caption(layout.limits[i]); }, refused);
    return BlockOfFrame(frame);
}

} // namespace

constinit const ConfigWriter kConfigWriter_K375 =
    SyncListWriter("SyncConfig_K375", Validate, Block, {"51341", "Configuration is invalid."});
