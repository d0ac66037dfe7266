// Configuration writes of the gas loggers (families 19 and 24) as the
// logger takes them: the block's shape follows the device code, and the
// settings it carries replace the logger's.
#include "GasConfig.h"
#include "../Acknowledgements.h"
#include "StoredSettings.h"

#include <algorithm>
#include <initializer_list>

namespace sim {

namespace {

bool Is(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// How many channel offsets the block ends with, by family and code.
int OffsetCount(int family, int code) {
    if (Is(code, {133, 134})) return 3;
    if (Is(code, {70, 71, 72})) return 5;
    if (Is(code, {65, 66, 128, 57, 98, 101, 102, 103, 64, 129, 114, 115, 116})) return 4;
    if (family == 19 && Is(code, {52, 55, 56})) return 4;
    return 0;
}

std::optional<Bytes> Take(SimProfile& p, const Bytes& request) {
    if (request.size() < 20 || request[14] != 'U') return std::nullopt;
    const int code = p.deviceCode;
    // Settings block from 48; where the limits start.
    int limitsAt = 53;
    int sampleAt = 48, logAt = 49;
    if (Is(code, {133, 134})) {
        sampleAt = 49, logAt = 50, limitsAt = 62;
    } else if (Is(code, {102, 103})) {
        limitsAt = 54;
    } else if (Is(code, {114, 115, 116})) {
        limitsAt = 55;
    }
    std::vector<int> limitSizes;
    if (Is(code, {133, 134}))
        limitSizes = {4, 4, 2, 2, 2, 2};
    else if (Is(code, {70, 71, 72}))
        limitSizes.assign(10, 2);
    else
        limitSizes = {4, 4, 2, 2, 2, 2, 2, 2};
    int offsetsAt = limitsAt;
    for (int s : limitSizes)
        offsetsAt += s;
    const int offsets = OffsetCount(p.family, code);
    const size_t length = size_t(offsetsAt + 2 * offsets + 5);

    if (request.size() != length || request[15] != 0x01) return WriteAnswer(p, false);
    if (!ValidClock(&request[16]) || request[47] != uint8_t(code)) return WriteAnswer(p, false);
    const int sample = request[size_t(sampleAt)];
    const int32_t log = SignedAt(request, logAt, 4);
    if (sample < 1 || sample > 240 || log <= sample || log > 86400) return WriteAnswer(p, false);

    std::string name;
    for (int i = 0; i < 24 && request[size_t(23 + i)] != 0; ++i)
        name.push_back(char(request[size_t(23 + i)]));
    p.deviceName = name;
    p.sampleInterval = uint8_t(sample);
    p.logInterval = uint32_t(log);
    if (Is(code, {133, 134})) p.tempUnit = request[48];
    if (Is(code, {114, 115, 116})) p.tempUnit = request[54];
    int at = limitsAt;
    for (size_t i = 0; i < limitSizes.size(); ++i) {
        const int32_t v = SignedAt(request, at, limitSizes[i]);
        at += limitSizes[i];
        if (i / 2 >= 4) continue;
        if (i % 2)
            p.chLow[i / 2] = v;
        else
            p.chHigh[i / 2] = v;
    }
    for (int i = 0; i < offsets; ++i)
        p.offsets[i] = SignedAt(request, offsetsAt + 2 * i, 2);
    // The settings block as sent, for replies that carry its flags.
    p.areas[kGasSettingsArea] = Bytes(request.begin() + 48, request.begin() + limitsAt);
    std::copy(request.begin() + 16, request.begin() + 23, p.configClock);
    ++p.configWrites;
    return WriteAnswer(p, true);
}

// Where a property reply keeps the limits (CH1 high and low as int32, the
// next channels' pairs as int16) and the offsets (int16 each).
struct ReplySpots {
    int limits = 0;
    int pairs16 = 0; // int16 pairs after CH1
    int offsets = 0;
    int offsetCount = 0;
};

ReplySpots SpotsOf(const SimProfile& p, int n) {
    const int code = p.deviceCode;
    if (n == 102) return {69, 3, 89, 4}; // GAS-T
    if (n == 100 || (n == 101 && Is(code, {102, 103}))) {
        const int b = Is(code, {102, 103}) ? 60 : 59; // GAS-100, after the flag byte if any
        return {b + 8, 3, b + 28, 4};
    }
    if (Is(code, {70, 71, 72})) return {67, 1, 91, 5}; // CH1 in tenths, CH2
    return {68, 3, 88, 4};
}

} // namespace

Bytes GasStoredSettings(const SimProfile& p, Bytes reply) {
    if (!p.areas.count(kGasSettingsArea)) return reply;
    const int n = int(reply.size());
    const ReplySpots at = SpotsOf(p, n);
    // Nothing is laid over the check byte and the tail.
    const auto put = [&](int offset, int32_t v, int size) {
        if (offset + size <= n - 5) PutLe(reply, offset, v, size);
    };
    put(at.limits, p.chHigh[0], 4);
    put(at.limits + 4, p.chLow[0], 4);
    for (int i = 0; i < at.pairs16; ++i) {
        put(at.limits + 8 + 4 * i, p.chHigh[i + 1], 2);
        put(at.limits + 10 + 4 * i, p.chLow[i + 1], 2);
    }
    for (int i = 0; i < at.offsetCount; ++i)
        put(at.offsets + 2 * i, p.offsets[i], 2);
    // The flag byte of 102 and 103 and the sound alarm of 114 to 116 sit at
    // 59 in both the write's settings block and the reply.
    const Bytes& block = p.areas.at(kGasSettingsArea);
    const bool flags = Is(p.deviceCode, {102, 103}) && block.size() == 6;
    const bool sound = Is(p.deviceCode, {114, 115, 116}) && n == 102 && block.size() == 7;
    if (flags || sound) put(59, block[5], 1);
    return Refinish(reply);
}

std::optional<Bytes> GasConfigWrite(SimProfile& p, const Bytes& request) {
    return Take(p, request);
}

} // namespace sim
