/*
 * Answers operation requests with short status frames, picking the reply by the code byte at 14
 * and, for several codes, by the request's length. Acknowledge() reads the profile without
 * changing it, so deleting records or setting the clock leaves the simulated logger as it was. The
 * clock check and the paged-download rule stand apart so that other code can apply the same rules.
 * Reading the delete confirmation from a settings file is independent of the replies.
 */
#include "Acknowledgements.h"

#include <cctype>
#include <cstring>
#include <fstream>

namespace sim {

namespace {

// A 21-byte acknowledgement: status at 15.
Bytes Ack(const SimProfile& p, uint8_t code, bool ok) {
    return ReplyFrame(21, code, p.serial).U8(15, ok ? 1 : 0).Finish();
}

// 0x59 gives 5 * 10 + 9 = 59. Digits above 9 are not caught here, so ValidClock() tests them
// first: 0x1A would otherwise pass as 20.
int Bcd(uint8_t b) {
    return (b >> 4) * 10 + (b & 0x0F);
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks must stop here, since substr() throws when it starts at npos.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

} // namespace

bool PagedDownload(const SimProfile& p) {
    switch (p.family) {
    case 7:
    case 8:
    case 20:
    case 21:
    case 25:
    case 32:
        return true;
    case 19:
        return (p.deviceCode >= 70 && p.deviceCode <= 72) || p.deviceCode == 133 || p.deviceCode == 134;
    default:
        return false;
    }
}

bool ValidClock(const uint8_t* bcd) {
    for (int i = 0; i < 7; ++i)
        if ((bcd[i] >> 4) > 9 || (bcd[i] & 0x0F) > 9) return false;
    const int second = Bcd(bcd[0]), minute = Bcd(bcd[1]), hour = Bcd(bcd[2]), day = Bcd(bcd[3]),
              month = Bcd(bcd[4]);
    // Byte 5 is the century and must be 0x20; the last byte may hold any two decimal digits.
    return second < 60 && minute < 60 && hour < 24 && day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
           bcd[5] == 0x20;
}

// The request must hold at least 15 bytes, as its code is read before any length is compared.
std::optional<Bytes> Acknowledge(const SimProfile& p, const Bytes& request) {
    const int n = int(request.size());
    switch (request[14]) {
    case 'U':
        // Every family takes a configuration write.
        return Ack(p, 'V', true);
    case 'W':
        // Working mode, or the download of an empty logger.
        if (n == 21) return Ack(p, 'X', true);
        // For a 'W' of another length, family 13 stays silent where the others answer with status
        // 0.
        if (p.family == 13) return std::nullopt;
        return Ack(p, 'X', false);
    case 'Y':
        // 'Z' 1: records follow (paged download) or the records are deleted.
        return Ack(p, 'Z', PagedDownload(p) ? p.logCount > 0 : true);
    case 'r': {
        bool ok = true;
        // Just the 23-byte form carries the three confirmation bytes, at 15 to 17; other lengths
        // are accepted without a comparison.
        if (n == 23) ok = std::memcmp(&request[15], p.deleteConfirm, 3) == 0;
        const bool zReply = p.family == 19 || p.family == 20 || p.family == 21 || p.family == 24;
        return Ack(p, zReply ? 'Z' : 's', ok);
    }
    case '[':
        // A refused clock is still answered, with status 0; a wrong length gets no answer at all.
        if (n == 28) return Ack(p, '\\', request[15] == 1 && ValidClock(&request[16]));
        // Manual records: one package that holds none.
        if (n == 20) return ReplyFrame(26, '\\', p.serial).U8(15, 1).U16(16, 1).U16(18, 1).U8(20, 0).Finish();
        return std::nullopt;
    case ']':
        if (n == 20) return Ack(p, '^', true); // manual records deleted
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// The first matching key in the section decides: a malformed value ends the search even if a good
// one follows.
bool ReadDeleteConfirmSetting(const std::string& sysConfigPath, uint8_t out[3]) {
    std::ifstream in(sysConfigPath);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[Quenda]";
            continue;
        }
        const size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos || Trim(line.substr(0, eq)) != "DeleteConfirmValue")
            continue;
        const std::string value = Trim(line.substr(eq + 1));
        if (value.size() != 6) return false;
        for (char c : value)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        // Runs after all six digits are checked, so out is never half written: "0A1B2C" gives
        // 0x0A, 0x1B, 0x2C.
        for (int i = 0; i < 3; ++i)
            out[i] = uint8_t(std::stoi(value.substr(size_t(2 * i), 2), nullptr, 16));
        return true;
    }
    return false;
}

} // namespace sim
