// The K247 writers (families 5 and 6), one per kind of logger as the last
// property reply told it (the sub-code): the settings block with or without
// its sampling byte and start fields, or the clock block of the short kind.

#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterFields.h"

namespace {

const TextRef kQuestion10 = {"51367", "\r\nAre you sure to synchronize the configuration to the logger?"};
const TextRef kQuestion = {"51373", "\r\nAre you sure to synchronize the configuration to the logger?"};
const TextRef kHeading = {"51368", "Configuration is invalid."};
const TextRef kProgress = {"51372", "Synchronizing the configuration to the logger..."};

const TextRef kSample10 = {"51381", "The sampling interval is invalid, and it must be in [1,240]."};
const TextRef kSample40 = {"51369", "Sampling interval is invalid, and it must be between 1 and 240."};
const TextRef kLog = {"51370", "Log interval must be between 2 and 86400."};
const TextRef kLogBlank = {"51351", " Log interval must be between 2 and 86400."};
const TextRef kOrder = {
    "51360", "Invalid configuration. The Log interval must be more than that of Sampling interval."};

const TextRef kSampleCaption = {"54310", "Sampling Interval(s)"};
const TextRef kLogCaption = {"54311", "Logging Interval(s)"};

bool SampleOk(const DEVICE_SETTINGS& s) {
    return s.m_sampleInterval >= 1 && s.m_sampleInterval <= 240;
}
bool LogOk(const DEVICE_SETTINGS& s) {
    return LogIntervalIn(s, 2, 86400);
}
bool OrderOk(const DEVICE_SETTINGS& s) {
    return uint32_t(s.m_sampleInterval) <= uint32_t(s.m_logInterval);
}

// Checks S, L and R in this order, every violation listed.
std::vector<QString> ListChecks(const DEVICE_SETTINGS& s, const TextRef& sample) {
    std::vector<QString> v;
    if (!SampleOk(s)) v.push_back(WriterText(sample));
    if (!LogOk(s)) v.push_back(WriterText(kLog));
    if (!OrderOk(s)) v.push_back(WriterText(kOrder));
    return v;
}

std::vector<QString> Validate10(const WriterInput& in) {
    return ListChecks(in.settings, kSample10);
}
std::vector<QString> Validate40(const WriterInput& in) {
    return ListChecks(in.settings, kSample40);
}

// Sub-codes 20 and 30 send no sampling interval, so only the logging
// interval can stop them.
std::vector<QString> Validate20(const WriterInput& in) {
    if (!LogOk(in.settings)) return {WriterText(kLogBlank)};
    return {};
}

// The sampling byte goes out only when the logger's reply carried one; then
// it must not exceed the logging interval.
std::vector<QString> ValidateDefault(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    if (!LogOk(s)) return {WriterText(kLog)};
    if (s.m_bK247Reply72 && !OrderOk(s)) return {WriterText(kOrder)};
    return {};
}

// The short kind checks nothing else, but a logging interval the logger
// cannot keep is never sent.
std::vector<QString> Validate50(const WriterInput& in) {
    if (!LogOk(in.settings)) return {WriterText(kLog)};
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
    fields.push_back({{at++, WireType::U8, 1, QUENDA_BIND(m_tempUnit)}, {"54306", "Temperature Type"}});
    if (start) {
        fields.push_back({{at++, WireType::U8, 1, QUENDA_BIND(m_startOption)}, {"54335", "Start Mode"}});
        fields.push_back({{at, WireType::I32, 1, QUENDA_BIND(m_startValue)}, {"54315", "Delay Time(s)"}});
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

const ConfigWriter kConfigWriter_K247_10 = {
    "SyncConfig_K247_10", kQuestion10, ViolationStyle::List, kHeading, true, 2600,
    uint8_t(0),           kProgress,   Validate10,           Block10,
};
const ConfigWriter kConfigWriter_K247_20 = {
    "SyncConfig_K247_20",
    kQuestion,
    ViolationStyle::FirstViolation,
    {nullptr, nullptr},
    true,
    2600,
    uint8_t(0),
    kProgress,
    Validate20,
    Block20,
};
const ConfigWriter kConfigWriter_K247_40 = {
    "SyncConfig_K247_40", kQuestion, ViolationStyle::List, kHeading, true, 2600,
    uint8_t(0),           kProgress, Validate40,           Block40,
};
const ConfigWriter kConfigWriter_K247_50 = {
    "SyncConfig_K247_50",
    kQuestion,
    ViolationStyle::FirstViolation,
    {nullptr, nullptr},
    true,
    2600,
    uint8_t(0),
    kProgress,
    Validate50,
    Block50,
};
const ConfigWriter kConfigWriter_K247 = {
    "SyncConfig_K247",  kQuestion, ViolationStyle::FirstViolation,
    {nullptr, nullptr}, true,      2600,
    uint8_t(0),         kProgress, ValidateDefault,
    BlockDefault,
};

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
