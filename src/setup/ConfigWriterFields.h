#pragma once
// Helpers the writers of fixed frames share: a field table written into a
// whole frame with a caption per field for the refusal texts, the device
// name, and the texts a writer puts together.

#include "setup/ConfigWriter.h"

#include <cstdint>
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

// The 24 stored bytes of the device name at offset at.
void PutDeviceName(const DEVICE_SETTINGS& s, std::vector<uint8_t>& frame, int at);

// The bytes after 'U' 0x01 of a whole frame (check byte and tail excluded).
std::vector<uint8_t> BlockOfFrame(const std::vector<uint8_t>& frame);

// The offset of channel ch (0-based), times 10 on the wire.
LabeledField OffsetField(int at, int ch);

// The logging interval as the logger compares it: unsigned, so a negative
// value is out of every range.
inline bool LogIntervalIn(const DEVICE_SETTINGS& s, uint32_t lo, uint32_t hi) {
    const uint32_t v = uint32_t(s.m_logInterval);
    return v >= lo && v <= hi;
}
