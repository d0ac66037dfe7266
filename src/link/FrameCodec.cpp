/*
 * Builds the request frames sent to a logger and judges the frames that come back by check byte,
 * code and length. A request takes its serial field from SerialField and is sealed by
 * FrameCheckByte; a received frame is tested with the same XOR. Of the two ReplyAnswersRequest
 * overloads, the family-aware one settles the codes that several requests share and leaves the
 * rest to the plain code table. EndedRequests keeps the first bytes of finished requests and puts
 * them through that family-aware overload to recognise late replies.
 */
#include "link/FrameCodec.h"

#include "families/FamilyTraits.h"

#include <QString>

#include <algorithm>
#include <cstring>

// The field starts as zeros, so a short serial is zero-padded and a long one is cut at ten bytes;
// "VR407AT" leaves three zero bytes behind it.
std::array<uint8_t, FRAME_SERIAL_SIZE> SerialField(SerialRule rule, int family, std::string_view serial) {
    std::array<uint8_t, FRAME_SERIAL_SIZE> field{};
    bool zero = false;
    switch (rule) {
    case SerialRule::Device:
        break;
    case SerialRule::Zero:
        zero = true;
        break;
    case SerialRule::ZeroForK931:
        zero = TraitsOf(family).zeroSerial;
        break;
    case SerialRule::ZeroForK931UnlessVR407AT:
        zero = TraitsOf(family).zeroSerial && !serial.starts_with("VR407AT");
        break;
    }
    if (!zero) {
        size_t n = std::min(serial.size(), field.size());
        std::memcpy(field.data(), serial.data(), n);
    }
    return field;
}

// The last five bytes are the check byte and the tail, hence the stop at n - 6: a 20-byte frame is
// XORed over bytes 4 to 14 and carries the result at 15. Below 10 bytes the loop does not run and
// the result is 0.
uint8_t FrameCheckByte(const uint8_t* frame, int n) {
    uint8_t x = 0;
    for (int i = FRAME_SERIAL_OFFSET; i <= n - 6; ++i)
        x ^= frame[i];
    return x;
}

int BuildLoggerFrame(const LoggerRequest& request, int family, std::string_view serial,
                     std::span<uint8_t> out) {
    const int n = FrameLength(int(request.params.size()));
    if (size_t(n) > out.size()) return n;
    uint8_t* f = out.data();
    std::memcpy(f, FRAME_HEAD, 4);
    // The replacement is chosen before the rule is applied, so the "VR407AT" test looks at the new
    // serial, and a rule that sends zeros still blanks it.
    const std::string_view sent = request.newSerial.empty() ? serial : std::string_view(request.newSerial);
    auto field = SerialField(request.serial, family, sent);
    std::memcpy(f + FRAME_SERIAL_OFFSET, field.data(), field.size());
    f[FRAME_CODE_OFFSET] = request.code;
    if (!request.params.empty())
        std::memcpy(f + FRAME_PARAM_OFFSET, request.params.data(), request.params.size());
    const bool fixedCheck = request.code == CMD_REALTIME && TraitsOf(family).fixedRealtimeCheck;
    // This has to follow the copies above, because the XOR reads the serial, code and parameters
    // back from the output buffer.
    f[n - 5] = fixedCheck ? K792_REALTIME_CHECK : FrameCheckByte(f, n);
    std::memcpy(f + n - 4, FRAME_TAIL, 4);
    return n;
}

bool IsReplyChecksumValid(const uint8_t* frame, int n) {
    if (n < FRAME_MIN_SIZE) return false;
    if (FrameCheckByte(frame, n) == frame[n - 5]) return true;
    // With a wrong check byte, 200 bytes fail and 201 pass.
    return n > UNCHECKED_REPLY_LENGTH;
}

bool IsReplyChecksumValid() {
    // The clamp keeps the read inside m_rxFrame; a negative length becomes 0 and fails the minimum
    // size.
    int n = std::clamp(gInfo.m_rxLen, 0, int(sizeof gInfo.m_rxFrame));
    return IsReplyChecksumValid(gInfo.m_rxFrame, n);
}

// Packs two decimal digits into one byte: 47 becomes 0x47. A hundreds digit is lost, so ClockBcd
// splits the year, 2024 giving 0x20 and 0x24.
static uint8_t Bcd(int value) {
    return uint8_t(((value / 10) % 10) << 4 | (value % 10));
}

std::array<uint8_t, 7> ClockBcd(int year, int month, int day, int hour, int minute, int second) {
    return {Bcd(second), Bcd(minute), Bcd(hour), Bcd(day), Bcd(month), Bcd(year / 100), Bcd(year % 100)};
}

uint8_t StreamReplyCode(int family) {
    return TraitsOf(family).streamReply;
}

bool IsStreamCollecting(int family, uint8_t expectedReply) {
    // Without the zero test, a family that has no stream code would match a request that expects
    // no particular code, 0 against 0.
    return expectedReply != 0 && expectedReply == StreamReplyCode(family);
}

QString FrameHexText(const uint8_t* bytes, int n) {
    QString text;
    text.reserve(n * 3);
    for (int i = 0; i < n; ++i)
        text += QString::asprintf("%02x ", bytes[i]);
    return text;
}

QString MaskedFrameHexText(const uint8_t* bytes, int n) {
    if (n <= FRAME_PARAM_OFFSET) return FrameHexText(bytes, n);
    const uint8_t code = bytes[FRAME_CODE_OFFSET];
    // 0x8D and 0x8F are one above CMD_NET_WRITE and CMD_NET_READ, so they are the matching reply
    // codes.
    const bool network = code == CMD_NET_WRITE || code == 0x8D || code == 0x8F;
    if (!network) return FrameHexText(bytes, n);
    QString text = FrameHexText(bytes, FRAME_PARAM_OFFSET);
    // The mask runs to the end of the frame, check byte and tail included, and keeps three
    // characters per byte.
    for (int i = FRAME_PARAM_OFFSET; i < n; ++i)
        text += QStringLiteral("** ");
    return text;
}

bool ReplyAnswersRequest(uint8_t request, uint8_t reply) {
    if (reply == uint8_t(request + 1)) return true;
    switch (request) {
    case CMD_DOWNLOAD:
        return reply == REPLY_PAGED || reply == REPLY_STREAM;
    case CMD_DELETE_LOGS:
        return reply == REPLY_PAGED;
    case CMD_DOWNLOAD_PAGED: // also the delete of some families
        return reply == REPLY_DELETE;
    case CMD_GPRS_PRINT_WRITE_2:
    case CMD_GPRS_PRINT_WRITE_3:
        return reply == REPLY_GPRS_PRINT_WRITE;
    case CMD_GPRS_PRINT_READ_2:
    case CMD_GPRS_PRINT_READ_3:
        return reply == REPLY_GPRS_PRINT_READ;
    case CMD_NET_WRITE:
        return reply == REPLY_NET_READ;
    default:
        return false;
    }
}

namespace {

// The exact length separates requests that share a code value.
bool IsFrame(const uint8_t* f, int n, uint8_t code, int length) {
    return n == length && f[FRAME_CODE_OFFSET] == code;
}

bool AnswersUnderClockCode(const FamilyTraits& t, const uint8_t* request, int requestLength,
                           int replyLength) {
    const bool clock =
        IsFrame(request, requestLength, CMD_SET_TIME, FrameLength(8)) && request[FRAME_PARAM_OFFSET] == 0x01;
    if (t.packagesUnderClockCode) {
        if (clock) return replyLength == FrameLength(1);
        return IsFrame(request, requestLength, CMD_DOWNLOAD, FRAME_MIN_SIZE) ||
               IsFrame(request, requestLength, CMD_MANUAL_LOGS, FrameLength(3));
    }
    // Only a reply of 26 bytes or more is tied to the manual read; a shorter one falls through to
    // the clock test, and a long one never answers the clock here.
    if (t.manualRecords && replyLength >= MANUAL_LOGS_REPLY_MIN)
        return IsFrame(request, requestLength, CMD_MANUAL_LOGS, FRAME_MIN_SIZE);
    return clock;
}

} // namespace

bool ReplyAnswersRequest(int family, const uint8_t* request, int requestLength, uint8_t replyCode,
                         int replyLength) {
    if (!request || requestLength < FRAME_MIN_SIZE) return false;
    const FamilyTraits& t = TraitsOf(family);
    // This must come before the plain table: its code-plus-one rule would let 0x5C answer any 0x5B
    // request, whether clock or manual read.
    if (replyCode == REPLY_CLOCK) return AnswersUnderClockCode(t, request, requestLength, replyLength);
    // '^' after ']': the manual delete of 20 bytes only where the family
    // keeps manual records; the interval set and the next package always.
    if (replyCode == REPLY_STREAM && IsFrame(request, requestLength, CMD_DELETE_MANUAL, FRAME_MIN_SIZE))
        return t.manualRecords;
    return ReplyAnswersRequest(request[FRAME_CODE_OFFSET], replyCode);
}

// Requests that differ only after the first parameter count as the same. In a 20-byte frame, byte
// 15 is the check byte, so a different serial usually tells two of them apart.
bool EndedRequests::Request::Same(const uint8_t* request, int n) const {
    return n == length && request[FRAME_CODE_OFFSET] == head[FRAME_CODE_OFFSET] &&
           (n <= FRAME_PARAM_OFFSET || request[FRAME_PARAM_OFFSET] == head[FRAME_PARAM_OFFSET]);
}

void EndedRequests::Ended(const uint8_t* request, int length) {
    if (!request || length < FRAME_MIN_SIZE) return;
    // Removing an equal entry first avoids duplicates and makes the repeated request the newest.
    Forget(request, length);
    if (m_count == kKept) {
        // The oldest goes: its answers are the least likely to come now.
        std::move(m_requests.begin() + 1, m_requests.end(), m_requests.begin());
        --m_count;
    }
    Request& r = m_requests[size_t(m_count++)];
    std::copy_n(request, r.head.size(), r.head.begin());
    r.length = length;
}

void EndedRequests::Forget(const uint8_t* request, int length) {
    if (!request || length < FRAME_MIN_SIZE) return;
    const auto end = m_requests.begin() + m_count;
    // remove_if keeps the order of the survivors, so index 0 remains the oldest, which Ended
    // relies on when it makes room.
    const auto kept =
        std::remove_if(m_requests.begin(), end, [&](const Request& r) { return r.Same(request, length); });
    m_count = int(kept - m_requests.begin());
}

// A match is not removed, so a second late reply to the same request is recognised too.
bool EndedRequests::Answered(int family, uint8_t replyCode, int replyLength) const {
    for (int i = 0; i < m_count; ++i) {
        const Request& r = m_requests[size_t(i)];
        if (ReplyAnswersRequest(family, r.head.data(), r.length, replyCode, replyLength)) return true;
    }
    return false;
}
