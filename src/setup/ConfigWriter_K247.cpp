// The K247 writers (families 5 and 6), one per kind of logger as the last
// property reply told it (the sub-code): the settings block with or without
// its sampling byte and start fields, or the clock block of the short kind.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterFields.h"
#include "setup/ConfigWriterKinds.h"

namespace {

const TextRef kSample10 = {"51381", "The sampling interval is invalid, and it must be in [1,240]."};

// Checks S, L and R in this order, every violation listed.
std::vector<QString> ListChecks(const DEVICE_SETTINGS& s, const TextRef& sample) {
    std::vector<QString> v;
    if (!SampleIntervalOk(s)) v.push_back(WriterText(sample));
    if (!LogIntervalOk(s)) v.push_back(WriterText(kLogRangeText));
    if (!SampleNotAboveLog(s)) v.push_back(WriterText(kOrderText));
    return v;
}

std::vector<QString> Validate10(const WriterInput& in) {
    return ListChecks(in.settings, kSample10);
}
std::vector<QString> Validate40(const WriterInput& in) {
    return ListChecks(in.settings, kSampleRangeText);
}

// Sub-codes 20 and 30 send no sampling interval, so only the logging
// interval can stop them.
std::vector<QString> Validate20(const WriterInput& in) {
    if (!LogIntervalOk(in.settings)) return {WriterText(kLogRangeBlankText)};
    return {};
}

// The sampling byte goes out only when the logger's reply carried one; then
// it must not exceed the logging interval.
std::vector<QString> ValidateDefault(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!LogIntervalOk(s)) return {WriterText(kLogRangeText)};
    if (s.m_bK247Reply72 && !SampleNotAboveLog(s)) return {WriterText(kOrderText)};
    return {};
}

std::vector<uint8_t> SettingsBlock(const DEVICE_SETTINGS& s, bool sampling, bool start,
                                   std::vector<QString>& refused) {
    const int n = 16 + 24 + (sampling ? 1 : 0) + 4 + 6 + 1 + (start ? 5 : 0) + 5;
    std::vector<uint8_t> frame(size_t(n), 0);
    PutDeviceName(s, frame, 16);
    int at = 40;
    std::vector<LabeledField> fields;
    if (sampling) fields.push_back({{at++, WireType::U8, 1, QUENDA_BIND(m_sampleInterval)}, kSampleCaption});
    fields.push_back({{at, WireType::I32, 1, QUENDA_BIND(m_logInterval)}, kLogCaption});
    at += 4;
    for (int ch = 0; ch < 3; ++ch, at += 2)
        fields.push_back(OffsetField(at, ch));
    fields.push_back({{at++, WireType::U8, 1, QUENDA_BIND(m_tempUnit)}, kUnitCaption});
    if (start) {
        fields.push_back({{at++, WireType::U8, 1, QUENDA_BIND(m_startOption)}, kStartModeCaption});
        fields.push_back({{at, WireType::I32, 1, QUENDA_BIND(m_startValue)}, kDelayCaption});
    }
    WriteLabeledFields(fields, s, frame, refused);
    return BlockOfFrame(frame);
}

std::vector<uint8_t> Block10(const WriterInput& in, std::vector<QString>& refused) {
    return SettingsBlock(in.settings, true, false, refused);
}
std::vector<uint8_t> Block20(const WriterInput& in, std::vector<QString>& refused) {
    return SettingsBlock(in.settings, false, true, refused);
}
std::vector<uint8_t> Block40(const WriterInput& in, std::vector<QString>& refused) {
    return SettingsBlock(in.settings, true, true, refused);
}
std::vector<uint8_t> BlockDefault(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    return SettingsBlock(s, s.m_bK247Reply72 != 0, s.PROP_PANE_TYPE != LOGGER_K247_B, refused);
}

std::vector<uint8_t> Block50(const WriterInput& in, std::vector<QString>& refused) {
    std::vector<uint8_t> frame(32, 0);
    PutWriterClock(in.now, frame, 16);
    WriteLabeledFields({{{23, WireType::I32, 1, QUENDA_BIND(m_logInterval)}, kLogCaption}}, in.settings,
                       frame, refused);
    return BlockOfFrame(frame);
}

} // namespace

constinit const ConfigWriter kConfigWriter_K247_10 =
    SyncListWriter("SyncConfig_K247_10", Validate10, Block10, kInvalidHeading, kSyncQuestionFirst);
constinit const ConfigWriter kConfigWriter_K247_20 = SyncWriter("SyncConfig_K247_20", Validate20, Block20);
constinit const ConfigWriter kConfigWriter_K247_40 =
    SyncListWriter("SyncConfig_K247_40", Validate40, Block40);
constinit const ConfigWriter kConfigWriter_K247_50 = SyncWriter("SyncConfig_K247_50", nullptr, Block50);
constinit const ConfigWriter kConfigWriter_K247 =
    SyncWriter("SyncConfig_K247", ValidateDefault, BlockDefault);

const ConfigWriter& ConfigWriter_K247ForSubCode(int subCode) {
    switch (subCode) {
    case 10:
        return kConfigWriter_K247_10;
    case 20:
    case 30:
        return kConfigWriter_K247_20;
    case 40:
        return kConfigWriter_K247_40;
    case 50:
        return kConfigWriter_K247_50;
    default:
        return kConfigWriter_K247;
    }
}
