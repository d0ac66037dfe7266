// The VR6291 writer (family 4, the infrared logger): name, intervals, CH1
// offset (twice, in two codings), fire rate, unit and start setting.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterFields.h"

namespace {

const TextRef kHeading = {"51341", "Configuration is invalid."};

std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!SampleIntervalOk(s))
        return {WriterText(kHeading) +
                FirstNumbered({"51349", " Sampling interval is invalid, and it must be between 1 and 240."})};
    if (!LogIntervalOk(s)) return {FirstNumbered(kLogRangeBlankText)};
    if (!SampleNotAboveLog(s)) return {FirstNumbered(kOrderText)};
    if (s.m_fireRate < 1 || s.m_fireRate > 100)
        return {FirstNumbered({"51445", "Invalid configuration. Firerate must be in [1,100]"})};
    return {};
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame(61, 0);
    PutDeviceName(in.settings, frame, 16);
    const std::vector<LabeledField> fields = {
        {{40, WireType::U8, 1, QUENDA_BIND(m_sampleInterval)}, kSampleCaption},
        {{41, WireType::I32, 1, QUENDA_BIND(m_logInterval)}, kLogCaption},
        OffsetField(45, 0),
        {{47, WireType::U8, 1, QUENDA_BIND(m_fireRate)}, {nullptr, "Firerate"}},
        {{48, WireType::U8, 1, QUENDA_BIND(m_tempUnit)}, kUnitCaption},
        {{51, WireType::U8, 1, QUENDA_BIND(m_startOption)}, kStartModeCaption},
        {{52, WireType::I32, 1, QUENDA_BIND(m_startValue)}, kDelayCaption},
    };
    WriteLabeledFields(fields, in.settings, frame, refused);
    // The same offset again as the remainder and quotient of v by 256,
    // each with the sign of v, one byte each.
    const int16_t v = int16_t(frame[45] | (frame[46] << 8));
    frame[49] = uint8_t(int8_t(v % 256));
    frame[50] = uint8_t(int8_t(v / 256));
    return BlockOfFrame(frame);
}

} // namespace

const ConfigWriter kConfigWriter_VR6291 = {
    "SetNewConfig_VR6291",
    {"51340", "Are you sure to set new configuration to the logger?"},
    ViolationStyle::FirstAsIs,
    {nullptr, nullptr},
    true,
    2600,
    uint8_t('V'),
    {"51356", "Begin to set new configuration to the logger..."},
    Validate,
    Block,
};
