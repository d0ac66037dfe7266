// What the loggers answer to the setup dialogs' reads and writes where no
// family file answers them itself: the GSM alarm numbers, the GPRS server
// and the three GPRS printer groups of the K792 families (7, 25, 32) and of
// families 19, 20 and 24 (each group answered with its own code), the
// channel calibration points (every family but the K247 ones, whose 0x12 is
// their adjustment) and the K468 VA analog inputs (family 12). A write is
// checked field by field against its layout and kept in SimProfile::areas;
// a read hands it back.
#include "../SimFamilies.h"

#include <algorithm>

namespace sim {

namespace {

bool OneOf(int family, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), family) != list.end();
}

bool K792Like(int family) {
    return OneOf(family, {7, 25, 32});
}

Bytes Ack(const SimProfile& p, uint8_t code, bool ok) {
    return ReplyFrame(21, code, p.serial).U8(15, ok ? 1 : 0).Finish();
}

Bytes Slice(const Bytes& f, int from, int to) {
    return Bytes(f.begin() + from, f.begin() + to);
}

// A text field: its bytes up to the first zero; false when a non-zero byte
// follows a zero (a field the program did not pad).
bool Field(const Bytes& f, int at, int width, std::string& out) {
    out.clear();
    bool ended = false;
    for (int i = at; i < at + width; ++i) {
        if (f[size_t(i)] == 0) {
            ended = true;
        } else {
            if (ended) return false;
            out += char(f[size_t(i)]);
        }
    }
    return true;
}

// ---- GSM -----------------------------------------------------------------------

Bytes GsmArea(const SimProfile& p) {
    auto it = p.areas.find("gsm");
    if (it != p.areas.end()) return it->second;
    // interval 300 s, one number
    Bytes a(63, 0);
    a[0] = 300 & 0xFF;
    a[1] = 300 >> 8;
    a[2] = 1;
    const std::string first = "13800138000";
    std::copy(first.begin(), first.end(), a.begin() + 3);
    return a;
}

std::optional<SimReply> Gsm(SimProfile& p, const Bytes& r) {
    if (r[14] == 0x8A) {
        ReplyFrame f(84, 0x8B, p.serial);
        f.U8(15, 1);
        const Bytes a = GsmArea(p);
        for (size_t i = 0; i < a.size(); ++i)
            f.U8(16 + int(i), a[i]);
        return SimReply{{f.Finish()}, 0};
    }
    // 0x80 0x01: interval >= 60, the count of non-empty numbers, three
    // padded 20-byte numbers.
    const int interval = r[16] | r[17] << 8;
    int filled = 0;
    bool ok = r[15] == 0x01 && interval >= 60;
    for (int i = 0; i < 3; ++i) {
        std::string number;
        ok = ok && Field(r, 19 + 20 * i, 20, number);
        if (!number.empty()) ++filled;
    }
    ok = ok && r[18] == filled && filled > 0;
    if (ok) p.areas["gsm"] = Slice(r, 16, 79);
    return SimReply{{Ack(p, 0x81, ok)}, 0};
}

// ---- GPRS server -----------------------------------------------------------------

struct Net {
    std::string ip = "10.0.0.1", port = "8080", apn = "internet";
};

Net NetOf(const SimProfile& p) {
    Net n;
    auto it = p.areas.find("gprs");
    if (it == p.areas.end()) return n;
    const Bytes& a = it->second; // ip \0 port \0 apn
    auto next = [&a](size_t& at) {
        std::string s;
        while (at < a.size() && a[at])
            s += char(a[at++]);
        ++at;
        return s;
    };
    size_t at = 0;
    n.ip = next(at);
    n.port = next(at);
    n.apn = next(at);
    return n;
}

std::optional<SimReply> Gprs(SimProfile& p, const Bytes& r) {
    const bool layout85 = p.propertyLength == 85;
    if (r[14] == 0x8E) {
        const Net n = NetOf(p);
        if (layout85) {
            ReplyFrame f(85, 0x8F, p.serial);
            f.U8(15, 1).Text(16, 32, n.ip).Text(48, 4, n.port).Text(52, 28, n.apn);
            return SimReply{{f.Finish()}, 0};
        }
        // The port as wide as it was last written.
        const int w = std::max<int>(4, int(n.port.size()));
        ReplyFrame f(85 + w, 0x8F, p.serial);
        f.U8(15, 1).Text(16, 32, n.ip).Text(48, w, n.port).Text(48 + w, 32, n.apn);
        return SimReply{{f.Finish()}, 0};
    }
    // 0x8C 0x01: IP, a port of 4 or 5 characters, APN, by layout.
    const int n = int(r.size());
    const int ipWidth = 32;
    const int apnWidth = layout85 ? 28 : 32;
    const int portWidth = n - 21 - ipWidth - apnWidth;
    Net got;
    bool ok = r[15] == 0x01 && (portWidth == 4 || portWidth == 5) && Field(r, 16, ipWidth, got.ip) &&
              Field(r, 16 + ipWidth, portWidth, got.port) &&
              Field(r, 16 + ipWidth + portWidth, apnWidth, got.apn);
    if (ok) {
        Bytes a;
        for (const std::string* s : {&got.ip, &got.port, &got.apn}) {
            a.insert(a.end(), s->begin(), s->end());
            a.push_back(0);
        }
        p.areas["gprs"] = a;
    }
    return SimReply{{Ack(p, 0x8D, ok)}, 0};
}

// ---- GPRS printer ------------------------------------------------------------------

struct PrintGroup {
    uint8_t write, read, reply;
    const char* area;
    std::vector<int> widths; // after the flag byte of group 1
    bool flag;
};
const PrintGroup kPrintGroups[3] = {{0x82, 0x84, 0x85, "print1", {50, 50, 20}, true},
                                    {0x86, 0x88, 0x89, "print2", {50}, false},
                                    {0x92, 0x94, 0x95, "print3", {50, 20, 20}, false}};

int PrintSize(const PrintGroup& g) {
    int n = g.flag ? 1 : 0;
    for (int w : g.widths)
        n += w;
    return n;
}

std::optional<SimReply> Printer(SimProfile& p, const Bytes& r) {
    for (const PrintGroup& g : kPrintGroups) {
        const int size = PrintSize(g);
        if (r[14] == g.read) {
            ReplyFrame f(16 + size + 5, g.reply, p.serial);
            f.U8(15, 1);
            auto it = p.areas.find(g.area);
            if (it == p.areas.end()) {
                f.U8(16, 1); // group 1: flag 1, the box clear
            } else {
                for (size_t i = 0; i < it->second.size(); ++i)
                    f.U8(16 + int(i), it->second[i]);
            }
            return SimReply{{f.Finish()}, 0};
        }
        if (r[14] == g.write) {
            bool ok = r[15] == 0x01 && int(r.size()) == 16 + size + 5;
            int at = 16;
            if (ok && g.flag) ok = r[at++] <= 1;
            std::string text;
            for (int w : g.widths) {
                ok = ok && Field(r, at, w, text);
                at += w;
            }
            if (ok) p.areas[g.area] = Slice(r, 16, 16 + size);
            // The K792 loggers answer each write with its code plus one;
            // families 19, 20 and 24 answer all three with 0x83.
            const uint8_t answer = K792Like(p.family) ? uint8_t(g.write + 1) : uint8_t(0x83);
            return SimReply{{Ack(p, answer, ok)}, 0};
        }
    }
    return std::nullopt;
}

// ---- Calibration ---------------------------------------------------------------------

std::optional<SimReply> Calibration(SimProfile& p, const Bytes& r) {
    if (r[14] == 0x10) return SimReply{{Ack(p, 0x11, true)}, 0};
    // 0x12 0x01, channels 1..4, points 2..6, 20 bytes per channel.
    const int channels = r[16];
    const bool ok = r[15] == 0x01 && channels >= 1 && channels <= 4 && r[17] >= 2 && r[17] <= 6 &&
                    int(r.size()) == 23 + 20 * channels;
    if (ok) p.areas["cali"] = Slice(r, 16, int(r.size()) - 5);
    return SimReply{{Ack(p, 0x13, ok)}, 0};
}

// ---- K468 VA ---------------------------------------------------------------------------

std::optional<SimReply> Va(SimProfile& p, const Bytes& r) {
    if (r[14] == 0xA4) {
        const bool ok = r.size() == 81 && r[15] == 0x01;
        if (ok) p.areas["va"] = Slice(r, 16, 76);
        return SimReply{{Ack(p, 0xA5, ok)}, 0};
    }
    auto it = p.areas.find("va");
    if (it == p.areas.end()) return std::nullopt; // the family's own answer
    // The read layout of what was written: units, then types, ranges.
    const Bytes& a = it->second;
    ReplyFrame f(81, 0xA7, p.serial);
    f.U8(15, 1);
    for (int i = 0; i < 12; ++i)
        f.U8(16 + i, a[size_t(i)]);
    for (int i = 0; i < 4; ++i) {
        const int b = 12 + 12 * i;
        f.U8(28 + i, a[size_t(b)]).U8(32 + i, a[size_t(b + 1)]);
        f.U8(36 + 4 * i, a[size_t(b + 2)]).U8(37 + 4 * i, a[size_t(b + 3)]);
        f.U8(38 + 4 * i, a[size_t(b + 4)]).U8(39 + 4 * i, a[size_t(b + 5)]);
        f.U8(52 + 6 * i, a[size_t(b + 6)]).U8(53 + 6 * i, a[size_t(b + 7)]);
        for (int k = 0; k < 4; ++k)
            f.U8(54 + 6 * i + k, a[size_t(b + 8 + k)]);
    }
    return SimReply{{f.Finish()}, 0};
}

} // namespace

std::optional<SimReply> SetupDialogAnswer(SimProfile& p, const Bytes& r) {
    const int family = p.family;
    const uint8_t code = r[14];
    const int n = int(r.size());
    if (K792Like(family)) {
        if (code == 0x8A || code == 0x80) return Gsm(p, r);
        if (code == 0x8E || (code == 0x8C && n < 200)) return Gprs(p, r);
    }
    if ((K792Like(family) || OneOf(family, {19, 20, 24})) &&
        OneOf(code, {0x82, 0x84, 0x86, 0x88, 0x92, 0x94}))
        return Printer(p, r);
    if (!OneOf(family, {5, 6}) && ((code == 0x10 && n == 20) || code == 0x12)) return Calibration(p, r);
    if (family == 12 && (code == 0xA4 || code == 0xA6)) return Va(p, r);
    return std::nullopt;
}

} // namespace sim
