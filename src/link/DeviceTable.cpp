/*
 * Turns an identify reply into a logger family, a channel count, and a kind and decimals per
 * channel. IdentifyLogger runs its checks in a fixed order and stops at the first that fails. Only
 * a reply that passes them all reaches ApplyDeviceTable, which gets a row from RowFor and lays it
 * over a copy of the previous channels. Whatever the row does not name therefore survives from the
 * logger before. All input comes through the arguments, and the result is returned for the caller
 * to apply.
 */
#include "link/DeviceTable.h"

#include "link/FrameCodec.h"
#include "replies/SecondChannel.h"
#include "replies/WireLayout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int kKeep = -1; // the decimals of the previous logger stay

// One row: the channel count, the kinds of the first channels, and the
// decimals (one value for every channel, or one per channel).
struct Row {
    int count = 1;
    std::array<int, 8> kinds{};
    // May be smaller than count; the channels past it keep their previous kinds.
    int kindCount = 0;
    std::array<int, 8> decimals{};
    int decimalCount = 0;
    int family = LOGGER_NONE;
};

// Neither list may hold more than eight values, the size of the arrays in Row.
Row R(int count, std::initializer_list<int> kinds, std::initializer_list<int> decimals, int family) {
    Row r;
    r.count = count;
    for (int k : kinds)
        r.kinds[size_t(r.kindCount++)] = k;
    for (int d : decimals)
        r.decimals[size_t(r.decimalCount++)] = d;
    r.family = family;
    return r;
}

// Index 6 and any index outside the list, including the default 0, take the last row. All rows
// have four channels, but index 1 names a single kind, so channels 2 to 4 keep the kinds they had.
Row K792IndexRow(int index) {
    switch (index) {
    case 1:
        return R(4, {0}, {1}, LOGGER_K792);
    case 2:
        return R(4, {0, 1}, {1}, LOGGER_K792);
    case 3:
        return R(4, {0, 0}, {1}, LOGGER_K792);
    case 4:
        return R(4, {0, 1, 0}, {1}, LOGGER_K792);
    case 5:
        return R(4, {0, 0, 0}, {1}, LOGGER_K792);
    case 7:
        return R(4, {0, 0, 0, 0}, {1}, LOGGER_K792);
    default:
        return R(4, {0, 1, 0, 1}, {1}, LOGGER_K792);
    }
}

// The code picks the row; for some codes the reply length, the serial or an option decides
// further.
Row RowFor(uint16_t code, int length, std::string_view serial, const IdentifyOptions& o) {
    const int byLength = DefaultFamilyForLength(length);
    switch (code) {
    case 1:
        // Code 1 means different loggers by length: three channels at 23 or 47 bytes, one channel
        // otherwise. At 22 bytes the family is VR536, not the GAS default of that length.
        if (length == 23) return R(3, {0, 1, 7}, {1}, LOGGER_K792);
        if (length == 47) return R(3, {0, 1, 7}, {1}, LOGGER_K247);
        return R(1, {0}, {1}, length == 22 ? LOGGER_VR536 : byLength);
    case 2:
        if (length == 22) return R(2, {0, 0}, {1}, LOGGER_VR536);
        if (length == 23) return R(1, {0}, {1}, LOGGER_K792);
        if (length == 47) return R(1, {0}, {1}, LOGGER_K247);
        return R(1, {0}, {1}, length == 51 ? LOGGER_VR295 : byLength);
    case 3:
    case 144:
    case 147:
        return R(2, {0, 0}, {1}, LOGGER_K792);
    case 4:
    case 67:
        return R(4, {0, 0, 0, 0}, {1}, LOGGER_VR536);
    case 5:
        return R(3, {0, 1, 7}, {1}, LOGGER_VR536);
    case 6:
        // The option adds kind 7 after each pair of kinds 0 and 1, which raises the count from
        // four to six.
        if (o.showDewPoint) return R(6, {0, 1, 7, 0, 1, 7}, {1}, LOGGER_VR536);
        return R(4, {0, 1, 0, 1}, {1}, LOGGER_VR536);
    case 8:
        return R(3, {3, 0, 1}, {1}, LOGGER_K792);
    case 10:
        return R(1, {11}, {1}, LOGGER_K792);
    case 13:
        return R(3, {0, 1, 7}, {1}, byLength);
    case 21:
        return R(3, {17, 18, 19}, {1, 1, 0}, LOGGER_K375);
    case 22:
        return R(1, {4}, {kKeep}, LOGGER_VR263);
    case 23:
        return R(1, {0}, {1}, LOGGER_VR6291);
    case 25:
        return R(1, {0}, {1}, LOGGER_K247_B);
    case 32:
        return R(3, {0, 1, 7}, {1}, LOGGER_K247_B);
    case 37:
        return R(3, {0, 1, 7}, {1}, LOGGER_VR295_B);
    case 38:
        return R(1, {0}, {1}, LOGGER_VR295_B);
    case 39:
        return R(2, {0, 0}, {1}, LOGGER_K468T2);
    case 40:
        return R(4, {0, 0, 0, 10}, {2}, LOGGER_VR536_C);
    case 41:
        return R(4, {0, 0, 0, 0}, {2}, LOGGER_VR536_B);
    case 50:
    case 80:
    case 81:
        return R(8, {0, 0, 0, 0, 0, 0, 0, 0}, {1}, LOGGER_K468T8);
    case 51:
    case 53:
        return R(4, {8, 8, 8, 8}, {1}, LOGGER_K468VA);
    case 52:
    case 103:
        return R(2, {0, 1}, {1}, LOGGER_GAS);
    case 54:
        // The same code covers two families here, and only the serial text tells them apart.
        if (serial.find("K617") != std::string_view::npos) return R(1, {11}, {1}, LOGGER_K792);
        return R(4, {8, 8, 8, 8}, {3}, LOGGER_K468VA);
    case 55:
        return R(3, {55, 0, 1}, {1}, LOGGER_GAS);
    case 56:
        return R(3, {9, 0, 1}, {0, 1, 1}, LOGGER_GAS);
    case 57:
        if (o.controls39 == 1) return R(2, {0, 1}, {1}, LOGGER_GAS);
        return R(4, {4, 9, 0, 1}, {1}, LOGGER_GAS);
    case 64:
        return R(3, {14, 0, 1}, {0, 1, 1}, LOGGER_GAS);
    case 65:
        return R(3, {65, 0, 1}, {2, 1, 1}, LOGGER_GAS);
    case 66:
        if (length == 22) return R(3, {66, 0, 1}, {3, 1, 1}, LOGGER_GAS);
        return R(3, {0, 0, 0}, {1}, LOGGER_K792);
    case 69:
        return K792IndexRow(o.k792DeviceIndex);
    case 70:
        return R(3, {14, 14, 14}, {0}, LOGGER_GAS);
    case 71:
        return R(3, {15, 0, 1}, {3, 1, 1}, LOGGER_GAS);
    case 72:
        return R(3, {16, 0, 1}, {3, 1, 1}, LOGGER_GAS);
    case 73:
    case 77:
    case 99:
    case 146:
        return R(1, {0}, {1}, LOGGER_K792);
    case 74:
    case 76:
    case 78:
    case 79:
    case 100:
    case 107:
    case 145:
        return R(2, {0, 1}, {1}, LOGGER_K792);
    case 75:
        // The first channel gets one decimal, while the second keeps what it had.
        return R(2, {0, 0}, {1, kKeep}, LOGGER_K792);
    case 96:
        return R(4, {0, 1, 12, 12}, {1}, LOGGER_K792);
    case 97:
        return R(8, {0, 1, 0, 1, 0, 1, 0, 1}, {1}, LOGGER_K792);
    case 98:
        return R(4, {0, 1, 0, 1}, {1}, LOGGER_DMP_V5);
    case 101:
        return R(4, {20, 21, 0, 1}, {2}, LOGGER_GAS);
    case 102:
        return R(1, {0}, {1}, LOGGER_GAS);
    case 104:
        return R(3, {12, 12, 12}, {3}, LOGGER_GAS);
    case 112:
        return R(2, {0, 0}, {1}, LOGGER_K468T8);
    case 114:
        return R(2, {0, 22}, {1, 2}, LOGGER_GAS);
    case 115:
        return R(3, {0, 1, 22}, {1, 1, 2}, LOGGER_GAS);
    case 128:
        return R(1, {12}, {2}, LOGGER_GAS);
    case 129:
        return R(4, {13, 13, 0, 1}, {0, 0, 1, 1}, LOGGER_GAS);
    case 133:
    case 160:
        return R(2, {0, 1}, {1}, LOGGER_K931);
    case 134:
        return R(1, {0}, {1}, LOGGER_K931);
    case 135:
        return R(2, {0, 0}, {1}, LOGGER_K931);
    case 136:
        return R(2, {14, 0}, {1}, LOGGER_K931);
    case 137:
        return R(3, {14, 0, 1}, {1}, LOGGER_K931);
    case 138:
        return R(1, {11}, {1}, LOGGER_K931);
    default:
        // An unlisted code is no error: the logger counts as one channel of kind 0, with its
        // previous decimals and the family of its reply length.
        return R(1, {0}, {kKeep}, byLength);
    }
}

} // namespace

int DefaultFamilyForLength(int length) {
    switch (length) {
    case 22:
        return LOGGER_GAS;
    case 23:
        return LOGGER_K792;
    case 47:
        return LOGGER_K247;
    case 51:
        return LOGGER_VR295;
    default:
        return LOGGER_NONE;
    }
}

// The row's kinds must be written before MarkSecondChannel runs, or they would overwrite its mark.
// Entries past the row's count are not cleared.
int ApplyDeviceTable(uint16_t code, int length, std::string_view serial, const IdentifyOptions& options,
                     ChannelSet& c) {
    const Row row = RowFor(code, length, serial, options);
    c.count = uint32_t(row.count);
    for (int i = 0; i < row.kindCount; ++i)
        c.kinds[i] = uint8_t(row.kinds[size_t(i)]);
    for (int i = 0; i < row.count; ++i) {
        // A single value goes to every channel, as code 40's 2 does to all four. A longer list is
        // matched by position: code 21 gives 1, 1 and 0.
        if (row.decimalCount != 1 && i >= row.decimalCount) continue;
        const int d = row.decimals[size_t(row.decimalCount == 1 ? 0 : i)];
        if (d != kKeep) c.decimals[i] = d;
    }
    // The same humidity mark the property replies use: codes whose second
    // channel carries something else keep the row's kind.
    MarkSecondChannel(code, c.kinds);
    return row.family;
}

// The result starts with the previous channels, so a failed check hands them back untouched.
IdentifyResult IdentifyLogger(const uint8_t* reply, int n, const ChannelSet& previous,
                              const IdentifyOptions& options) {
    IdentifyResult r;
    r.channels = previous;
    r.length = n;
    // The outcome is still TooShort from its initializer. This test must come first, because the
    // check byte and the serial are read from the reply next.
    if (n < FRAME_MIN_SIZE) return r;
    if (!IsReplyChecksumValid(reply, n)) {
        r.outcome = IdentifyOutcome::BadCheck;
        return r;
    }
    // All ten bytes may be in use, so r.serial need not end in a zero byte and must not be read as
    // a C string.
    std::memcpy(r.serial, reply + FRAME_SERIAL_OFFSET, sizeof r.serial);
    // Only lengths of 22, 23, 47 and 51 pass, which also keeps the reads of bytes 15 and 16 below
    // inside the reply.
    r.family = DefaultFamilyForLength(n);
    if (r.family == LOGGER_NONE) {
        r.outcome = IdentifyOutcome::WrongLength;
        return r;
    }
    if (reply[FRAME_CODE_OFFSET] != REPLY_IDENTIFY) {
        r.outcome = IdentifyOutcome::NotIdentify;
        return r;
    }
    if (reply[15] != 1) {
        r.outcome = IdentifyOutcome::Refused;
        return r;
    }
    r.outcome = IdentifyOutcome::Identified;
    r.deviceType = reply[16];
    // The search stops at the array's end, so a serial without a zero byte yields all ten
    // characters.
    const std::string_view serial(r.serial, std::find(r.serial, r.serial + sizeof r.serial, '\0') - r.serial);
    // Replaces the family guessed from the length: a 22-byte reply starts as GAS, but code 41
    // makes it VR536_B.
    r.family = ApplyDeviceTable(r.deviceType, n, serial, options, r.channels);
    if (n == 51) {
        r.hasLimits = true;
        for (int i = 0; i < 4; ++i)
            r.limits[i] = LimitByteValue(reply[42 + i]);
    }
    return r;
}
