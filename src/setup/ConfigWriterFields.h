#pragma once
// Helpers the writers of fixed frames share: the frame's head, field tables
// written into a whole frame with a caption per field for the refusal
// texts, and the checks and texts the loggers have in common.

#include "setup/ConfigWriter.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// A field of a block and the caption that names it in a refusal.
struct LabeledField {
    WireField wire;
    TextRef caption;
    int channel = -1; // an offset's channel (caption gets " CH<n>"), -1: none
};

// Writes each field at its offset into frame; a value the field cannot
// carry is listed in refused under its caption and left out.
void WriteLabeledFields(const std::vector<LabeledField>& fields, const DEVICE_SETTINGS& s,
                        std::vector<uint8_t>& frame, std::vector<QString>& refused);

// Writes the layout into frame; a value a field cannot carry is refused
// under the caption captionOf gives its index in the layout, and left out.
void PutCaptionedFields(WireLayout layout, const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame,
                        const std::function<QString(size_t)>& captionOf, std::vector<QString>& refused);
// The same with one caption per field, in the layout's order.
void PutCaptionedFields(WireLayout layout, std::span<const TextRef> captions, const DEVICE_SETTINGS& s,
                        std::vector<uint8_t>& frame, std::vector<QString>& refused);

// A writer that shapes its own first violation: "1", the dot, the text.
QString FirstNumbered(const TextRef& t, const QString& dot = QStringLiteral(". "));

// The refusal of a value its field cannot carry, the value shown with up to
// twelve significant digits.
QString RefusedValueText(const QString& caption, double value);

// The 24 stored bytes of the device name at offset at.
void PutDeviceName(const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame, int at);

// The seven clock bytes of the local time at offset at.
void PutWriterClock(const QDateTime& now, std::vector<uint8_t>& frame, int at);

// n zero bytes with the head most blocks start with: the clock at 16, the
// stored name at 23 and the device code's low byte at 47.
std::vector<uint8_t> ClockNameCodeFrame(const WriterInput& in, int n);

// The bytes after 'U' 0x01 of a whole frame (check byte and tail excluded).
std::vector<uint8_t> BlockOfFrame(const std::vector<uint8_t>& frame);

// The offset of channel ch (0-based), times 10 on the wire.
LabeledField OffsetField(int at, int ch);
// The binding of channel ch's offset (0 to 7).
FieldBinding OffsetBinding(int ch);

// The interval checks as the loggers make them: unsigned, so a negative
// logging interval is out of every range and above every sampling interval.
inline bool LogIntervalIn(const DEVICE_SETTINGS& s, uint32_t lo, uint32_t hi) {
    const uint32_t v = uint32_t(s.m_logInterval);
    return v >= lo && v <= hi;
}
// The range most loggers keep, 2 to 86400 s.
inline bool LogIntervalOk(const DEVICE_SETTINGS& s) {
    return LogIntervalIn(s, 2, 86400);
}
inline bool SampleIntervalOk(const DEVICE_SETTINGS& s) {
    return s.m_sampleInterval >= 1 && s.m_sampleInterval <= 240;
}
inline bool SampleNotAboveLog(const DEVICE_SETTINGS& s) {
    return uint32_t(s.m_sampleInterval) <= uint32_t(s.m_logInterval);
}
inline bool SampleBelowLog(const DEVICE_SETTINGS& s) {
    return uint32_t(s.m_sampleInterval) < uint32_t(s.m_logInterval);
}

// Check texts more than one writer shows.
inline constexpr TextRef kLogRangeText = {"51370", "Log interval must be between 2 and 86400."};
inline constexpr TextRef kLogRangeBlankText = {"51351", " Log interval must be between 2 and 86400."};
inline constexpr TextRef kSampleRangeText = {
    "51369", "Sampling interval is invalid, and it must be between 1 and 240."};
inline constexpr TextRef kOrderText = {
    "51360", "Invalid configuration. The Log interval must be more than that of Sampling interval."};
inline constexpr TextRef kRefreshOrderText = {
    "51321", "Invalid configuration. The Log interval must be more than that of Sampling interval."};
inline constexpr TextRef kRecordRangeText = {"59151",
                                             "The Record interval is invalid, and it must be in [1,86400]."};

// Captions of fields most blocks carry.
inline constexpr TextRef kSampleCaption = {"54310", "Sampling Interval(s)"};
inline constexpr TextRef kLogCaption = {"54311", "Logging Interval(s)"};
inline constexpr TextRef kUnitCaption = {"54306", "Temperature Type"};
inline constexpr TextRef kStartModeCaption = {"54335", "Start Mode"};
inline constexpr TextRef kDelayCaption = {"54315", "Delay Time(s)"};
inline constexpr TextRef kHighCaptions[4] = {
    {"54341", "CH1 High"}, {"54343", "CH2 High"}, {"54345", "CH3 High"}, {"54347", "CH4 High"}};
inline constexpr TextRef kLowCaptions[4] = {
    {"54342", "CH1 Low"}, {"54344", "CH2 Low"}, {"54346", "CH3 Low"}, {"54348", "CH4 Low"}};
