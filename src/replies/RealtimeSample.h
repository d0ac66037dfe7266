#pragma once
// Real-time samples ('h' replies): the values a reply carries, by family,
// reply length and device code, and the rules of storing them one record
// per sample. Pure: the main frame binds them to the shared record table.

#include "base/GlobalInfo.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class QDateTime;

// What the decoding reads of the connected logger.
struct RealtimeContext {
    int family = 0;            // PROP_PANE_TYPE
    uint16_t deviceType = 0;   // m_deviceType
    uint32_t channelCount = 0; // CHNUM
    std::array<uint8_t, MAX_CHANNELS> channelTypes{};
    std::string_view serial; // m_deviceSN
};

// One record's value slots. Slots the layout does not write are 0: a new
// sample never shows a value left in the table by earlier data.
using RealtimeSlots = std::array<float, MAX_CHANNELS>;

// The slots of an 'h' reply of n bytes, or nothing when the family ignores
// a reply of that length (or has no real-time reply at all).
std::optional<RealtimeSlots> DecodeRealtimeSample(const uint8_t* frame, int n, const RealtimeContext& c);

// The decoders the family descriptors point to: false when the family
// ignores a reply of that length.
bool RealtimeVR536(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);
bool RealtimeK468VA(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);
bool RealtimeK468T8(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);
bool RealtimeK375(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);
bool RealtimeGas(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);
bool RealtimeK792(const uint8_t* frame, int n, const RealtimeContext& c, RealtimeSlots& s);

// Families whose reply handler takes 'h' replies.
bool HandlesRealtimeSamples(int family);

// A 37-byte sample of family 12 starts real-time sampling by itself.
bool StartsRealtimeByItself(int family, int n);

// The 14-character time text of a record: year, month, day, hour, minute,
// second.
QString RealtimeTimeText(const QDateTime& now);

// Step 4 of storing a sample: with records of another day in the table,
// the table is saved and a new one begins with this sample.
struct RealtimeDayStep {
    bool saveAndRestart = false;
    int realtimeDay = 0; // the new m_nRealtimeDay
    bool operator==(const RealtimeDayStep&) const = default;
};
RealtimeDayStep DecideRealtimeDay(uint32_t logCount, int realtimeDay, int today);

// The family-17 read-out of one sample: the status bar texts, the text that
// tells a repeat, and the diagnostic line.
struct Family17Readout {
    QString timeText;             // status bar pane 2
    std::vector<QString> channel; // panes 3 + i
    QString comparison;           // time text and channel texts joined
    QString diagnostic;           // without its ending
};
Family17Readout MakeFamily17Readout(const QDateTime& now, const RealtimeSlots& values, uint32_t channelCount,
                                    const QString* units, const int32_t* decimals);
