/*
 * Picks the reply to a request by the code at its byte 14. RespondPaged tries the two steps of the
 * paged download first and then hands the request to SetupDialog; std::nullopt means neither has
 * an answer to it. Setup writes put their payload into the profile's areas, and most reads build
 * their reply from those areas, so what is kept between requests lives in the profile the caller
 * passes in.
 */
#include "PagedFamilies.h"

#include "Acknowledgements.h"
#include "Downloads.h"

#include <algorithm>

namespace sim {

namespace {

Bytes Ack(const SimProfile& p, uint8_t code, bool ok) {
    return ReplyFrame(21, code, p.serial).U8(15, ok ? 1 : 0).Finish();
}

// The settings part of a write request (from byte 16 to the check byte).
Bytes Payload(const Bytes& request) {
    return Bytes(request.begin() + 16, request.end() - 5);
}

// A read answered from a kept area: status 1 at 15, the area from 16.
Bytes AreaReply(const SimProfile& p, uint8_t code, const Bytes& area, int length) {
    ReplyFrame r(length, code, p.serial);
    r.U8(15, 1);
    // An area too long for the frame is cut before the check byte. The default "gsm" area just
    // fits: 63 bytes from 16 end at 79, which is 84 - 5.
    for (size_t i = 0; i < area.size() && int(16 + i) < length - 5; ++i)
        r.U8(int(16 + i), area[i]);
    return r.Finish();
}

Bytes Text(const std::string& s, size_t width) {
    Bytes b(width, 0);
    std::copy_n(s.begin(), std::min(width, s.size()), b.begin());
    return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& b : parts)
        out.insert(out.end(), b.begin(), b.end());
    return out;
}

bool Wifi(const SimProfile& p) {
    return p.family == 20 || p.deviceCode == 133 || p.deviceCode == 134;
}

// What the logger keeps before any write.
Bytes DefaultArea(const SimProfile& p, const std::string& name) {
    if (name == "gsm") // interval 300 s, two numbers
        return Join({{0x2C, 0x01, 2}, Text("13800138000", 20), Text("+8613900139000", 20), Text("", 20)});
    if (name == "net") {
        if (Wifi(p)) return Join({{1, 0}, Text("LabNet", 32), Text("secret", 32)});
        return Join({Text("192.168.1.20", 32), Text("9000", 4), Text("cmnet", 28)});
    }
    if (name == "channels") {
        // 4-20 mA to 0..1000 and 0..500, rate mode, units "m3", "L", "kg", x1.5.
        Bytes b = {4, 20, 0, 0, 0, 0, 0xE8, 0x03, 0, 0, 4, 20, 0, 0, 0, 0, 0xF4, 0x01, 0, 0, 1};
        const Bytes units = Join({Text("m3", 3), Text("L", 3), Text("kg", 3)});
        b.insert(b.end(), units.begin(), units.end());
        // The factor 1.5 is kept as 15000, low byte first: 98 3A 00 00.
        for (int i = 0; i < 4; ++i)
            b.push_back(uint8_t(15000 >> (8 * i)));
        return b;
    }
    return {};
}

const Bytes& Area(SimProfile& p, const std::string& name) {
    auto it = p.areas.find(name);
    // The first read stores the default in the profile, so later reads and Profile() see the same
    // area until a write replaces it.
    if (it == p.areas.end()) it = p.areas.emplace(name, DefaultArea(p, name)).first;
    return it->second;
}

std::optional<Bytes> SetupDialog(SimProfile& p, const Bytes& request) {
    const int n = int(request.size());
    // Family 21 answers just 0x69 and 0x6D here, the other families just the remaining codes.
    const bool k375 = p.family == 21;
    switch (request[14]) {
    case 0x10: { // calibration read: the value at 31, the last one written
        if (k375) return std::nullopt;
        auto co2 = p.areas.find("co2");
        const uint16_t value =
            co2 != p.areas.end() ? uint16_t(co2->second[0] | co2->second[1] << 8) : kSimCaliValue;
        return ReplyFrame(40, 0x11, p.serial).U8(15, 1).U16(31, value).Finish();
    }
    case 0x12:
        if (k375) return std::nullopt;
        // A request of another length is acknowledged too, but leaves the kept value as it was.
        if (n == 39) p.areas["co2"] = {request[31], request[32]};
        return Ack(p, 0x13, true);
    case 0x80:
        if (k375) return std::nullopt;
        p.areas["gsm"] = Payload(request);
        return Ack(p, 0x81, true);
    case 0x8A:
        if (k375) return std::nullopt;
        return AreaReply(p, 0x8B, Area(p, "gsm"), 84);
    case 0x8C:
        if (k375) return std::nullopt;
        p.areas["net"] = Payload(request);
        // The next read replies with as many bytes as this request had, so the payload fits
        // exactly: n - 21 bytes from 16 end at n - 5. One byte holds lengths up to 255.
        p.areas["netLength"] = {uint8_t(n)};
        return Ack(p, 0x8D, true);
    case 0x8E: {
        if (k375) return std::nullopt;
        const Bytes& net = Area(p, "net");
        auto length = p.areas.find("netLength");
        const int replyLength = length != p.areas.end() ? length->second[0] : (Wifi(p) ? 204 : 85);
        return AreaReply(p, 0x8F, net, replyLength);
    }
    case 0x96:
        if (k375) return std::nullopt;
        return AreaReply(p, 0x97, Join({{2}, Text("LabNet", 32), Text("Guest", 32)}), 86);
    case 0x69:
        if (!k375) return std::nullopt;
        return AreaReply(p, 'j', Area(p, "channels"), 55);
    case 0x6D:
        if (!k375) return std::nullopt;
        // Kept under a name of its own: a later 0x69 read still answers from "channels".
        p.areas["channelsWritten"] = Payload(request);
        return Ack(p, 'n', true);
    default:
        return std::nullopt;
    }
}

} // namespace

Bytes Int32Record(const SimRecord& r, int valueCount) {
    Bytes b = TimedRecord(r, 4 + 4 * valueCount);
    // Surplus values are dropped; missing ones leave their bytes as TimedRecord made them.
    for (int i = 0; i < valueCount && i < int(r.values.size()); ++i)
        Put(b, 4 + 4 * i, 4, r.values[size_t(i)]);
    return b;
}

Bytes ThreeValueSample(const SimProfile& p, int firstSize, const std::vector<int32_t>& values) {
    ReplyFrame f(29, 'h', p.serial);
    const auto v = [&](size_t i) { return i < values.size() ? values[i] : 0; };
    // With 2 bytes the first value leaves 18 and 19 unwritten, so the second stays at 20 in both
    // forms.
    if (firstSize == 4)
        f.U32(16, uint32_t(v(0)));
    else
        f.U16(16, uint16_t(v(0)));
    f.U16(20, uint16_t(v(1))).U16(22, uint16_t(v(2)));
    return f.Finish();
}

std::vector<Bytes> PackageStream(const SimProfile& p, const RecordEncoder& encode) {
    Bytes stream;
    // The packages are joined before StreamBlocks cuts them, so a block need not begin where a
    // package does.
    for (const Bytes& package : Packages(p, '^', encode))
        stream.insert(stream.end(), package.begin(), package.end());
    return StreamBlocks(stream);
}

std::optional<SimReply> RespondPaged(SimProfile& p, const Bytes& request,
                                     std::vector<Bytes> (*stream)(const SimProfile&)) {
    const int n = int(request.size());
    if (request[14] == 'Y' && n == 20 && PagedDownload(p))
        return SimReply{{Ack(p, 'Z', !p.records.empty())}, 0};
    if (request[14] == ']' && n == 21 && request[15] == 1 && PagedDownload(p)) {
        // An empty SimReply takes the request without sending anything, unlike std::nullopt, which
        // leaves it to the caller.
        if (p.records.empty() || !stream) return SimReply{};
        return SimReply{stream(p), kSimPackageGapMs};
    }
    // A 'Y' or ']' that failed its conditions above also comes here and gets std::nullopt, as
    // SetupDialog knows neither code.
    if (std::optional<Bytes> reply = SetupDialog(p, request)) return SimReply{{*reply}, 0};
    return std::nullopt;
}

} // namespace sim
