#pragma once
// Identification of a logger from its identify reply: the reply's checks and
// the device table that turns a device code into channels, kinds, decimals
// and the logger family. Pure: the main frame binds the result to gInfo.

#include "base/GlobalInfo.h"

#include <cstdint>
#include <string_view>

// The channels of the connected logger as the table leaves them. Rows that
// name fewer kinds or decimals than channels keep the previous values.
struct ChannelSet {
    uint32_t count = 0;
    uint8_t kinds[MAX_CHANNELS] = {};
    int32_t decimals[MAX_CHANNELS] = {};
    bool operator==(const ChannelSet&) const = default;
};

// Settings that choose between rows of the table.
struct IdentifyOptions {
    bool showDewPoint = false; // the "Show Dew Point" option (code 6)
    int controls39 = 0;        // the "0x39Controls" system setting (code 57)
    int k792DeviceIndex = 0;   // the K792 pane's device-type choice (code 69)
};

enum class IdentifyOutcome {
    TooShort,    // under 20 bytes: taken as no answer
    BadCheck,    // wrong check byte
    WrongLength, // not 22, 23, 47 or 51 bytes
    NotIdentify, // a reply code other than 'R': taken as no answer
    Refused,     // the logger does not accept the connection (byte 15 not 1)
    Identified,
};

struct IdentifyResult {
    IdentifyOutcome outcome = IdentifyOutcome::TooShort;
    char serial[10] = {}; // bytes 4..13, from WrongLength on
    int length = 0;
    int family = LOGGER_NONE; // the default of the length from NotIdentify on
    uint16_t deviceType = 0;
    ChannelSet channels; // the previous set unless Identified
    // CH1 high, CH1 low, CH2 high, CH2 low of a 51-byte reply.
    bool hasLimits = false;
    int16_t limits[4] = {};
};

// The family a reply length stands for (22 GAS, 23 K792, 47 K247, 51
// VR295), LOGGER_NONE for any other length.
int DefaultFamilyForLength(int length);

// Applies the row of deviceCode to channels and returns the family.
// serialText is the serial up to its first zero byte.
int ApplyDeviceTable(uint16_t deviceCode, int replyLength, std::string_view serialText,
                     const IdentifyOptions& options, ChannelSet& channels);

// Checks the identify reply and, when the logger accepts, applies the table
// to the previous channel set.
IdentifyResult IdentifyLogger(const uint8_t* reply, int n, const ChannelSet& previous,
                              const IdentifyOptions& options);
