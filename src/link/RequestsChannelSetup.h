#pragma once
// The counter/rate channel setup of the K375 loggers: its read request and
// its write, which carries the unit symbols of channels 1 and 2 as the
// segments that light them on the logger's 14-segment display. Pure.

#include "base/GlobalInfo.h"
#include "link/Requests.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int CHANNEL_SETUP_WRITE_SIZE = 66;
inline constexpr int CHANNEL_UNIT_BYTES = 3;

// The 14 segments (digit i = segment i) that show a character; blank for
// characters the display cannot show.
const char* LcdSegmentPattern(char character);

// The 84 segment bits of six characters packed into the 11 bytes the
// write carries.
std::array<uint8_t, 11> PackSegmentBits(const char (&units)[6]);

// 'i' with the logger's serial.
OperationRequest ChannelSetupReadRequest();

struct ChannelSetupWrite {
    std::vector<QString> refused; // values the layout cannot carry; nothing is sent
    OperationRequest op;
};
// 'm' 0x01 from the channel setup fields; unitText is the six characters of
// the padded unit symbols of channels 1 and 2. A unit text of another
// length is refused.
ChannelSetupWrite ChannelSetupWriteRequest(const DEVICE_SETTINGS& s, const QString& unitText);

// A unit symbol as the wire's three bytes: padded with blanks; false when
// its UTF-8 takes more than three bytes.
bool UnitSymbolBytes(const QString& unit, char (&out)[CHANNEL_UNIT_BYTES]);
