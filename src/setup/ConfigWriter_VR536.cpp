// The writer of the VR536 and K617 panes: clock, name, device code,
// intervals, four pairs of alarm limits and the channel offsets.

#include "replies/WireLayout.h"
#include "setup/ConfigWriter.h"
#include "setup/ConfigWriterBytes.h"
#include "setup/ConfigWriterFields.h"

namespace {

// The offset tables decide the two sizes: the four-channel offsets end at byte 80, while the
// eight-channel ones run from 85 to 100 and would not fit in 86 bytes.
constexpr int kFrameSize = 86;
constexpr int kFrameSizeK468T8 = 106; // the layout's eight-channel form

} // namespace

// Rows pair by position with kLimitLabels, so a row added, removed or moved here needs the same
// change there. Channel 1 has 32-bit limits and channels 2 to 4 have 16-bit ones.
const WireField kConfigLayout_VR536[10] = {
    {48, WireType::U8, 1, QUENDA_BIND(m_sampleInterval), "m_sampleInterval"},
    {49, WireType::I32, 1, QUENDA_BIND(m_logInterval), "m_logInterval"},
    {53, WireType::I32, 1, QUENDA_BIND(m_chHigh[0]), "m_chHigh[0]"},
    {57, WireType::I32, 1, QUENDA_BIND(m_chLow[0]), "m_chLow[0]"},
    {61, WireType::I16, 1, QUENDA_BIND(m_chHigh[1]), "m_chHigh[1]"},
    {63, WireType::I16, 1, QUENDA_BIND(m_chLow[1]), "m_chLow[1]"},
    {65, WireType::I16, 1, QUENDA_BIND(m_chHigh[2]), "m_chHigh[2]"},
    {67, WireType::I16, 1, QUENDA_BIND(m_chLow[2]), "m_chLow[2]"},
    {69, WireType::I16, 1, QUENDA_BIND(m_chHigh[3]), "m_chHigh[3]"},
    {71, WireType::I16, 1, QUENDA_BIND(m_chLow[3]), "m_chLow[3]"},
};

namespace {

const TextRef kLimitLabels[] = {
    kSampleCaption,  kLogCaption,      kHighCaptions[0], kLowCaptions[0],  kHighCaptions[1],
    kLowCaptions[1], kHighCaptions[2], kLowCaptions[2],  kHighCaptions[3], kLowCaptions[3],
};

// This table and kOffsetsHundredths fill the same bytes, 73 to 80, and differ only in scale, so a
// frame takes one or the other.
const WireField kOffsetsTenths[] = {QUENDA_OFFSET_FIELD(73, 0, 10), QUENDA_OFFSET_FIELD(75, 1, 10),
                                    QUENDA_OFFSET_FIELD(77, 2, 10), QUENDA_OFFSET_FIELD(79, 3, 10)};
const WireField kOffsetsHundredths[] = {QUENDA_OFFSET_FIELD(73, 0, 100), QUENDA_OFFSET_FIELD(75, 1, 100),
                                        QUENDA_OFFSET_FIELD(77, 2, 100), QUENDA_OFFSET_FIELD(79, 3, 100)};
const WireField kOffsetsEight[] = {QUENDA_OFFSET_FIELD(85, 0, 10), QUENDA_OFFSET_FIELD(87, 1, 10),
                                   QUENDA_OFFSET_FIELD(89, 2, 10), QUENDA_OFFSET_FIELD(91, 3, 10),
                                   QUENDA_OFFSET_FIELD(93, 4, 10), QUENDA_OFFSET_FIELD(95, 5, 10),
                                   QUENDA_OFFSET_FIELD(97, 6, 10), QUENDA_OFFSET_FIELD(99, 7, 10)};

// The VR536 pane shows hundredths for device code 54; the K617 pane and its
// property reply keep tenths whatever the code.
bool HundredthOffsets(const DEVICE_SETTINGS& s) {
    return s.m_deviceType == 54 && s.PROP_PANE_TYPE != LOGGER_K617;
}

// The K468T8 test comes first: its offsets lie elsewhere in the frame, so it must win even when
// the device code is 54. Block picks the long frame by the same test, and the two must stay in
// step.
WireLayout OffsetLayout(const DEVICE_SETTINGS& s) {
    if (s.PROP_PANE_TYPE == LOGGER_K468T8) return kOffsetsEight;
    if (HundredthOffsets(s)) return kOffsetsHundredths;
    return kOffsetsTenths;
}

QString OffsetLabel(size_t channel) {
    return WriterText({"52064", "D.Offset"}) + QStringLiteral(" CH") + QString::number(channel + 1);
}

// Collects each broken rule instead of stopping at the first. With sampling at 10, a logging
// interval of 5 breaks only the order rule, -1 breaks both the range and the order rule, and 10
// passes because equal intervals are allowed.
std::vector<QString> Validate(const WriterInput& in) {
    const DEVICE_SETTINGS& s = in.settings;
    std::vector<QString> v;
    if (!SampleIntervalOk(s))
        v.push_back(WriterText({"51320", "The refresh interval is invalid, and it must be in [1,240]"}));
    if (!LogIntervalIn(s, 1, 86400)) v.push_back(WriterText(kRecordRangeText));
    // Signed: a negative logging interval is also below the sampling interval.
    if (s.m_logInterval < s.m_sampleInterval) v.push_back(WriterText(kRefreshOrderText));
    return v;
}

std::vector<uint8_t> Block(const WriterInput& in, std::vector<QString>& refused) {
    const DEVICE_SETTINGS& s = in.settings;
    const bool eight = s.PROP_PANE_TYPE == LOGGER_K468T8;
    std::vector<uint8_t> frame = ClockNameCodeFrame(in, eight ? kFrameSizeK468T8 : kFrameSize);
    PutCaptionedFields(kConfigLayout_VR536, kLimitLabels, s, frame, refused);
    // Sets bytes 73, 77 and 81, which are free of offsets only in the eight-channel form. In the
    // shorter form 73 and 77 start the offsets of channels 1 and 3, so this must stay behind the
    // test.
    if (eight)
        for (int i = 0; i < 3; ++i)
            frame[size_t(73 + 4 * i)] = 100;
    PutCaptionedFields(OffsetLayout(s), s, frame, OffsetLabel, refused);
    return BlockOfFrame(frame);
}

} // namespace

const ConfigWriter kConfigWriter_VR536 = {
    "SyncConfig_VR536",
    {"51318", "Synchronize the configuration to the logger?"},
    ViolationStyle::FirstViolation,
    {nullptr, nullptr},
    true,
    2600,
    std::nullopt,
    {nullptr, "Synchronizing the configuration to the logger..."},
    Validate,
    Block,
};
