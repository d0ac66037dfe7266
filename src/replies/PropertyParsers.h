#pragma once
// Parsers of the property replies ('T'): one per reply layout. Each writes
// the fields of its layout into a DEVICE_SETTINGS and leaves every other
// field as it was; none checks the reply's length or code (the dispatch
// does). Channel kinds a layout sets are handed back, not written, so the
// parsers stay free of the shared record table.

#include "base/GlobalInfo.h"
#include "replies/ReplyView.h"
#include "replies/WireLayout.h"

#include <cstdint>
#include <vector>

// A channel kind that a reply sets. refreshTexts: the unit and title of the
// channel are set from the kind at once; otherwise the handler does that later.
struct ChannelKindChange {
    int channel = 0;
    uint8_t kind = 0;
    bool refreshTexts = false;
    bool operator==(const ChannelKindChange&) const = default;
};

struct PropertyParseContext {
    uint32_t chnum = 0;                   // channels of the connected logger
    std::vector<ChannelKindChange> kinds; // set by the parsers, in order
};

using PropertyParser = void (*)(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// Common head: serial (4, 10 bytes), device name (16, 24 bytes; cleared
// first when clearName), device code (40), model text (41, modelChars).
void ReadSerialAndName(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName);
void AdoptDeviceCode(const ReplyView& r, DEVICE_SETTINGS& s);
void ReadModelText(const ReplyView& r, DEVICE_SETTINGS& s, int modelChars);
void ReadCommonHead(const ReplyView& r, DEVICE_SETTINGS& s, bool clearName, int modelChars);
void ReadFirmware(const ReplyView& r, DEVICE_SETTINGS& s, int offset);

// Blocks several layouts share.
// count channel offsets from channel first: 16-bit values two bytes apart from at.
enum class OffsetScale { Whole, Tenths, Hundredths };
void ReadChannelOffsets(const ReplyView& r, DEVICE_SETTINGS& s, int at, OffsetScale scale, int count,
                        int first = 0);
// count channels' limits from channel first: 16-bit high and low, four bytes
// a channel, from at.
void ReadNarrowLimits(const ReplyView& r, DEVICE_SETTINGS& s, int at, int first, int count);
// Sample interval (base), log interval (base+1), record count (base+5), and
// the capacity at base+9 counted in bytes, recordBytes a record.
void ReadSampling(const ReplyView& r, DEVICE_SETTINGS& s, int base, double recordBytes);

// VR536 family (1, 9, 10, 12) and the K617 (13, in families/Family_K617.cpp).
void ParseConfigReply_VR536_99(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_VR536_101(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K617(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// K792 family (7, 25, 32) and the K375 (21).
void ParseConfigReply_K792(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K792_110(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K792_98(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K375(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// Gas loggers (19, 24) and the K931 (20, in families/Family_K931.cpp).
void ParseConfigReply_GAS(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_GAS_T(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_GAS_100(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K931(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// K468 loggers (16, 17).
void ParseConfigReply_K468T8_121(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K468T8_217(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K468T8_218(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K468T2(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// VR295 (2, 3), VR6291 (4) and VR263 (18), the last two in their descriptors.
void ParseConfigReply_VR295(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReplyT34(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_VR263(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);

// K247 (5, 6).
void ParseConfigReply_K247_30(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K247_10(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K247(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K247_40(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K247_20(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
void ParseConfigReply_K247_64(const ReplyView& r, DEVICE_SETTINGS& s, PropertyParseContext& ctx);
