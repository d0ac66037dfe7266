// The writer of the K468T2 pane: model text, name, intervals, offsets,
// unit, start settings, the alarm limits the logger reported and the two
// channel names, checked up to the first violation.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterBytes.h"
#include "setup/ConfigWriterFields.h"

#include <cstring>

const WireField kConfigLayout_K468T2[12] = {
    {48, WireType::U8, 1, QUENDA_BIND(m_sampleInterval), "m_sampleInterval"},
    {49, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    QUENDA_OFFSET_TENTHS(53, 0),
    QUENDA_OFFSET_TENTHS(55, 1),
    QUENDA_OFFSET_TENTHS(57, 2),
    {59, WireType::U8, 1, QUENDA_BIND(m_tempUnit), "m_tempUnit"},
    {60, WireType::U8, 1, QUENDA_BIND(m_startOption), "m_startOption"},
    {61, WireType::I32, 1, QUENDA_BIND(m_startValue), "m_startValue"},
    // The limits the logger reported, as the signed bytes it reads back.
    QUENDA_LIMIT_BYTE(65, m_chHigh[0]),
    QUENDA_LIMIT_BYTE(66, m_chLow[0]),
    QUENDA_LIMIT_BYTE(67, m_chHigh[1]),
    QUENDA_LIMIT_BYTE(68, m_chLow[1]),
};

namespace {

constexpr int kFrameSize = 106;
constexpr int kNameBytes = 16;
// A name leaves room for its terminator in the 16-byte field.
constexpr int kNameLongest = 15;

const TextRef kLabels[] = {
    kSampleCaption, // in the layout's order
    kLogCaption,     {nullptr, "CH1 offset"}, {nullptr, "CH2 offset"}, {nullptr, "CH3 offset"},
    kUnitCaption,    kStartModeCaption,       kDelayCaption,           kHighCaptions[0],
    kLowCaptions[0], kHighCaptions[1],        kLowCaptions[1],
};

std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!SampleIntervalOk(s))
        return {FirstNumbered({"51358", "The refresh interval is invalid, and it must be in [1,240]."})};
    if (!LogIntervalOk(s))
        return {FirstNumbered({"51359", "The Record interval is invalid, and it must be in [2,86400]."})};
    if (!SampleNotAboveLog(s)) return {FirstNumbered(kOrderText)};
    for (int ch = 0; ch < 2; ++ch) {
        // Counted in characters and in the bytes the logger stores.
        const QString& name = s.CHNAME[ch];
        if (name.size() > kNameLongest || name.toUtf8().size() > kNameLongest)
            return {
                WriterText({"51361", "channel"}) + QStringLiteral("-%1. ").arg(ch + 1) +
                WriterText({"51362", "Invalid configuration.The channel name  is invalid, and it must be in "
                                     "[1,16] Byte"})};
    }
    return {};
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<uint8_t> frame(size_t(kFrameSize), 0);
    std::memcpy(frame.data() + 16, s.m_modelText, 8);
    PutDeviceName(s, frame, 24);
    PutCaptionedFields(kConfigLayout_K468T2, kLabels, s, frame, refused);
    PutTextField(s.CHNAME[0].toUtf8(), WriterText({nullptr, "CH1 name"}), frame.data() + 69, kNameBytes,
                 refused);
    PutTextField(s.CHNAME[1].toUtf8(), WriterText({nullptr, "CH2 name"}), frame.data() + 85, kNameBytes,
                 refused);
    return BlockOfFrame(frame);
}

} // namespace

const ConfigWriter kConfigWriter_K468T2 = {
    "SetNewConfig_K468T2",
    {"51357", "Are you sure to set new configuration to the logger?"},
    ViolationStyle::FirstAsIs,
    {nullptr, nullptr},
    true,
    3900,
    uint8_t('V'),
    {"51356", "Begin to set new configuration to the logger..."},
    Validate,
    Block,
};
