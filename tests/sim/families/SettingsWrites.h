#pragma once
// What the K247, K468T8, VR263 and VR6291 loggers do with a configuration
// write, from the layouts of their write blocks: decode, check, keep the
// settings, and hand them back in later property replies.

#include "../BlockFields.h"
#include "../SimFamilies.h"

#include <optional>

namespace sim {

// The 21-byte answer with status 1 (taken) or 0 at byte 15.
Bytes StatusAnswer(const SimProfile& p, uint8_t code, bool taken);

// Writes the area name (if kept) into reply at offset and fixes its check.
void PatchArea(const SimProfile& p, const char* name, Bytes& reply, int at);
// Writes a little-endian value into the reply (when it has room).
void PatchValue(Bytes& reply, int at, int size, int64_t value);
// The check byte after patches.
void FixCheck(Bytes& reply);

// A property read ('S') answered with reply(p): the settings a write left
// are handed back whatever the model's reply length.
std::optional<SimReply> PropertyRead(const SimProfile& p, const Bytes& request,
                                     Bytes (*reply)(const SimProfile&));

std::optional<Bytes> K247ConfigWrite(SimProfile& p, const Bytes& request);
std::optional<SimReply> K247Respond(SimProfile& p, const Bytes& request);
Bytes K247Property(const SimProfile& p);

std::optional<Bytes> K468T8ConfigWrite(SimProfile& p, const Bytes& request);
Bytes K468T8Property(const SimProfile& p);
std::optional<SimReply> K468T8Respond(SimProfile& p, const Bytes& request);

std::optional<Bytes> VR263ConfigWrite(SimProfile& p, const Bytes& request);
Bytes VR263Property(const SimProfile& p);
std::optional<SimReply> VR263Respond(SimProfile& p, const Bytes& request);

std::optional<Bytes> VR6291ConfigWrite(SimProfile& p, const Bytes& request);
Bytes VR6291Property(const SimProfile& p);
std::optional<SimReply> VR6291Respond(SimProfile& p, const Bytes& request);

} // namespace sim
